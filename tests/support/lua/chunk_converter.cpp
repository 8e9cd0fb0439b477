/*
 * Compiles Lua source and rewrites the dumped chunk in the layout that a ChunkForm asks for.
 * precompile gets the dump from Lua, and convertDump hands it to a Converter, which reads it once
 * from front to back and writes each field as it goes. The copy methods must therefore run in the
 * order of the format. copyFunction calls itself for nested functions.
 */
#include "support/lua/chunk_converter.h"

#include <stdexcept>

#include "base/byte_reader.h"
#include "lua/auxiliary.h"
#include "lua/helpers.h"
#include "lua/lua_state.h"

namespace kestrel::test {
namespace {

/// Knows the format by itself and shares nothing with the loader.
class Converter {
public:
    Converter(std::string_view dump, ChunkForm form) : in_(asBytes(dump)), form_(form) {}

    std::string run() {
        copyHeader();
        copyFunction();
        // Read failures are checked here once, at the end. Leftover bytes also mean that the input
        // was not a single dumped function.
        if (!in_.ok() || in_.remaining() != 0) throw std::runtime_error("not a dumped function");
        return out_;
    }

private:
    void put(std::uint64_t value, int width) {
        // With width 4, 0x0102 becomes 00 00 01 02 in big-endian order and 02 01 00 00 otherwise.
        // A smaller width drops the upper bytes.
        for (int i = 0; i < width; ++i) out_ += static_cast<char>(value >> 8 * (form_.bigEndian ? width - 1 - i : i));
    }

    std::uint32_t copyInt() {
        const std::uint32_t value = in_.u32();
        put(value, 4);
        return value;
    }

    void copyString() {
        // The dump holds sizes in 8 bytes, whatever width the output gets. A size of 0 is followed
        // by no text.
        const std::uint64_t size = in_.u64();
        put(size, form_.sizeWidth);
        out_ += in_.text(size);
    }

    template <typename CopyElement>
    void copyList(CopyElement copyElement) {
        // The count is copied before the elements. Checking the reader ends the loop early when a
        // damaged count promises more than there is.
        for (std::uint32_t left = copyInt(); left > 0 && in_.ok(); --left) copyElement();
    }

    void copyHeader() {
        constexpr int kByteOrderAt = 5;
        constexpr int kSizeWidthAt = 7;
        constexpr int kTestNumberAt = 14;
        // The header's single bytes are copied as they are, then two are patched to describe the
        // output. The test number behind them has to follow the new byte order, so it is written
        // separately.
        out_ = in_.text(kTestNumberAt);
        out_.at(kByteOrderAt) = form_.bigEndian ? 0 : 1;
        out_.at(kSizeWidthAt) = static_cast<char>(form_.sizeWidth);
        put(in_.u64(), 8);
    }

    void copyDebugInformation() {
        const std::size_t start = out_.size();
        copyList([this] { copyInt(); });
        copyList([this] { copyString(), copyInt(), copyInt(); });
        copyList([this] { copyString(); });
        // The lists are still read, to move past them, and then replaced by three counts of 0,
        // which are 12 zero bytes in either byte order.
        if (form_.stripped) out_.replace(start, std::string::npos, 3 * sizeof(std::uint32_t), '\0');
    }

    void copyConstant() {
        const int type = in_.u8();
        put(type, 1);
        if (type == LUA_TNUMBER) put(in_.u64(), 8);
        if (type == LUA_TSTRING) copyString();
    }

    // The games' numbering has four more opcodes before POW, which is our 16.
    void copyInstruction() {
        const std::uint32_t word = in_.u32();
        // The opcode is the low 6 bits. Opcode 15 stays, while 16 becomes 20. Adding to the whole
        // word leaves the operands alone as long as the opcode stays below 64.
        put(word % 64 < 16 ? word : word + 4, 4);
    }

    void copyFunction() {
        copyString();
        copyInt();
        out_ += in_.text(4);
        copyDebugInformation();
        copyList([this] { copyConstant(); });
        copyList([this] { copyFunction(); });
        copyList([this] { copyInstruction(); });
    }

    ByteReader in_;
    ChunkForm form_;
    std::string out_;
};

// Lua hands over the dump in many pieces, and text is the string that collects them.
int appendTo(lua_State* /*L*/, const void* bytes, std::size_t size, void* text) {
    static_cast<std::string*>(text)->append(static_cast<const char*>(bytes), size);
    return 1;
}

}  // namespace

std::string convertDump(std::string_view dump, ChunkForm form) {
    return Converter(dump, form).run();
}

std::string precompile(std::string_view source, const std::string& chunkName, ChunkForm form) {
    const script::LuaState state;
    // Only compiles the source, without running it. The function, or the error message, is left on
    // top of the stack, where the next steps expect it.
    if (luaL_loadbuffer(state.L, source.data(), source.size(), chunkName.c_str()) != 0) {
        throw std::runtime_error(std::string(script::toStringView(state.L, -1)));
    }
    std::string dump;
    lua_dump(state.L, appendTo, &dump);
    return convertDump(dump, form);
}

}  // namespace kestrel::test
