/*
 * Turns the bytes of a precompiled chunk into a tree of `Prototype` objects. The header comes
 * first, because it sets the byte order and the width of string sizes that later reads depend on.
 * `readFunction` then reads one function field by field and calls itself for the nested ones, so
 * inner functions are renumbered, verified and sealed before the one around them. The reads share
 * one position in the input, which makes their order the file format itself. Any failure leaves
 * through `raiseError`.
 */
#include "lua/chunk/loader.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <numeric>
#include <string>

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/numbers.h"
#include "lua/chunk/format.h"
#include "lua/chunk/verifier.h"
#include "lua/core/errors.h"
#include "lua/core/universe.h"

namespace kestrel::lua {
namespace {

constexpr int kMaxNesting = 200;
constexpr int kNarrowSize = 4;
constexpr int kWordSize = 4;
/// The games' numbering has a gap of this size where POW is in ours.
constexpr int kForeignOpcodes = 4;

// For messages: "@main.lua" becomes "main.lua", a name that starts like a binary chunk becomes
// "binary string", and other names stay whole.
std::string displayName(std::string_view chunkName) {
    if (chunkName.starts_with('@') || chunkName.starts_with('=')) return std::string(chunkName.substr(1));
    return std::string(chunkName.starts_with(chunk::kSignature.front()) ? "binary string" : chunkName);
}

/// No count is trusted: lists grow one element at a time, so memory only follows the bytes that are really there.
class Loader {
public:
    Loader(lua_State* L, std::string_view bytes, std::string_view chunkName)
        : L_(L), in_(asBytes(bytes)), name_(displayName(chunkName)) {}

    Prototype* load() {
        readHeader();
        Prototype* main = readFunction(L_->universe.intern("=?"), 1);
        // No function encloses the main one, so there is nothing its upvalues could be captured
        // from.
        if (main->upvalueCount != 0) failIn("bad code");
        return main;
    }

private:
    [[noreturn]] void fail(const std::string& message) const { raiseError(L_, message); }
    [[noreturn]] void failIn(const std::string& what) const { fail(what + " in " + name_); }

    ByteView readBytes(std::uint64_t count) {
        const ByteView bytes = in_.bytes(count);
        // Tested before the bytes are used, since the callers take the full count for granted.
        if (!in_.ok()) failIn("unexpected end of file");
        return bytes;
    }

    std::uint8_t readByte() { return readBytes(1).front(); }

    std::uint64_t readUnsigned(int width) {
        const ByteView bytes = readBytes(width);
        const auto append = [](std::uint64_t value, std::uint8_t byte) { return value << 8 | byte; };
        // The fold wants the most significant byte first, so little-endian input is walked
        // backwards: 01 02 00 00 gives 0x0201 = 513, but 0x01020000 when big-endian.
        return bigEndian_ ? std::accumulate(bytes.begin(), bytes.end(), std::uint64_t{0}, append)
                          : std::accumulate(bytes.rbegin(), bytes.rend(), std::uint64_t{0}, append);
    }

    int readNatural(int width = kWordSize) {
        const std::uint64_t value = readUnsigned(width);
        // Larger values would turn negative in the cast and pass for small counts or sizes.
        if (value > std::numeric_limits<int>::max()) failIn("bad integer");
        return static_cast<int>(value);
    }

    double readNumber() { return std::bit_cast<double>(readUnsigned(sizeof(double))); }

    /// Null when absent.
    String* readString() {
        const int size = readNatural(sizeWidth_);
        // The size includes a closing zero byte, which is read but not kept: size 5 stands for
        // four characters. Size 1 is therefore an empty string, while 0 means there is none.
        return size == 0 ? nullptr : L_->universe.intern(asText(readBytes(size).first(size - 1)));
    }

    String* readName() {
        String* name = readString();
        return name ? name : L_->universe.intern("?");
    }

    template <typename T, typename Read>
    void readList(std::vector<T>& list, int count, Read readElement) {
        while (std::ssize(list) < count) list.push_back(readElement());
    }

    void readHeader() {
        for (const char expected : chunk::kSignature) {
            if (static_cast<char>(readByte()) != expected) failIn("bad signature");
        }
        checkVersion(readByte());
        // Must be known before the test number below, the first value wider than a byte. Reading
        // that number in the wrong order would fail the comparison.
        bigEndian_ = readByte() != chunk::kLittleEndian;
        for (const chunk::SizeField& field : chunk::kSizeFields) checkSize(field, readByte());
        if (saturate(readNumber()) != saturate(chunk::kTestNumber)) failIn("unknown number format");
    }

    void checkVersion(int version) const {
        if (version == chunk::kVersion) return;
        const bool isNewer = version > chunk::kVersion;
        // A version byte of 0x51 is 81, so 81 / 16 and 81 % 16 print as 5.1, "too new" with 5.0
        // expected "at most".
        fail(format("%s too %s: read version %d.%d; expected at %s %d.%d", name_.c_str(), isNewer ? "new" : "old",
                    version / 16, version % 16, isNewer ? "most" : "least", chunk::kVersion / 16,
                    chunk::kVersion % 16));
    }

    // Only `size_t` may differ from the table, as 4 instead of 8, and its width then governs each
    // string size that follows.
    void checkSize(const chunk::SizeField& field, int size) {
        const bool isStringSize = std::string_view(field.name) == "size_t";
        if (size != field.size && !(isStringSize && size == kNarrowSize)) {
            fail(format("virtual machine mismatch in %s: size of %s is %d but read %d", name_.c_str(), field.name,
                        field.size, size));
        }
        if (isStringSize) sizeWidth_ = size;
    }

    Prototype* readFunction(String* enclosingSource, int depth) {
        // Bounds the recursion, so that a deeply nested chunk can't exhaust the native stack.
        if (depth > kMaxNesting) failIn("bad code");
        Prototype& function = *L_->universe.create<Prototype>();
        String* source = readString();
        function.source = source ? source : enclosingSource;
        function.lineDefined = readNatural();
        function.upvalueCount = readByte();
        function.parameterCount = readByte();
        function.isVararg = readByte() != 0;
        function.registerCount = readByte();
        readList(function.lines, readNatural(), [this] { return readNatural(); });
        readList(function.locals, readNatural(), [this] {
            // Braces evaluate their elements from left to right, as these three reads require;
            // function arguments would have no such order.
            return LocalVariable{readName(), readNatural(), readNatural()};
        });
        readUpvalueNames(function);
        readList(function.constants, readNatural(), [this] { return readConstant(); });
        readList(function.nested, readNatural(), [&] { return readFunction(function.source, depth + 1); });
        readList(function.code, readNatural(), [this] { return Instruction(readUnsigned(kWordSize)); });

        // The verifier judges operands by opcode, so it has to see our numbers. Sealing comes
        // last, when the lists have reached their final size.
        for (Instruction& instruction : function.code) renumber(instruction);
        if (!isSafeToRun(function)) failIn("bad code");
        function.seal(L_->universe.heap);
        return &function;
    }

    void readUpvalueNames(Prototype& function) {
        const int count = readNatural();
        // No names at all is accepted; otherwise there must be one for each upvalue.
        if (count != 0 && count != function.upvalueCount) {
            fail(format("bad nupvalues in %s: read %d; expected %d", name_.c_str(), count, function.upvalueCount));
        }
        readList(function.upvalueNames, count, [this] { return readName(); });
    }

    Value readConstant() {
        const int type = readByte();
        if (type == LUA_TNIL) return {};
        if (type == LUA_TNUMBER) return Value::foreignNumber(readNumber());
        if (type != LUA_TSTRING) failIn(format("bad constant type (%d)", type));
        String* string = readString();
        // A string constant needs its text, though an absent string is fine for a source or a
        // name.
        if (!string) failIn("bad code");
        return string;
    }

    void renumber(Instruction& instruction) const {
        constexpr int kGap = static_cast<int>(Opcode::kPow);
        const int theirs = static_cast<int>(instruction.opcode());
        if (theirs < kGap) return;
        // Numbers below POW agree. POW itself arrives as `kGap` + 4 and is moved down by 4, while
        // `kGap` to `kGap` + 3 would land below `kGap` and are refused.
        const int ours = theirs - kForeignOpcodes;
        if (ours < kGap || ours >= kOpcodeCount) failIn(format("bad opcode %d", theirs));
        instruction.setOpcode(static_cast<Opcode>(ours));
    }

    lua_State* L_;
    ByteReader in_;
    std::string name_;
    bool bigEndian_ = false;
    int sizeWidth_ = kNarrowSize;
};

}  // namespace

Prototype* loadChunk(lua_State* L, std::string_view bytes, std::string_view chunkName) {
    return Loader(L, bytes, chunkName).load();
}

}  // namespace kestrel::lua
