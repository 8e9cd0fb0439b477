/*
 * Finds names for messages by reading a prototype, without running anything. `nameOfRegister`
 * first looks for a live local; failing that, it walks the code up to `pc` for the last
 * instruction that wrote the register and takes the name from its operands. `shortSource` makes a
 * chunk's name printable, and `positionOf` joins it with the current line.
 */
#include "lua/core/debug_names.h"

#include <optional>

#include "base/format.h"

namespace kestrel::lua {
namespace {

// What the decorations of a file name and of a source text take from the room.
constexpr std::size_t kFileNameMargin = 8;
// The longest wrapping, `[string "..."]`, takes 14 bytes and the terminator one more.
constexpr std::size_t kTextMargin = 17;

/// Live locals take the lowest registers in the order of their declaration.
const char* localName(const Prototype& prototype, int pc, int reg) {
    for (const LocalVariable& local : prototype.locals) {
        if (local.firstPc > pc) break;
        // Only live locals count `reg` down. With a live over steps 0 to 9, b over 2 to 4 and c
        // from 6 on, register 1 at step 7 is c, as b has ended.
        if (pc < local.endPc && reg-- == 0) return local.name->text();
    }
    return nullptr;
}

bool writes(Instruction in, int reg) {
    switch (in.opcode()) {
        case Opcode::kLoadNil: return reg >= in.a() && reg <= in.b();
        case Opcode::kSelf: return reg == in.a() || reg == in.a() + 1;
        case Opcode::kCall:
        case Opcode::kTailCall:
        case Opcode::kTForLoop: return reg >= in.a();
        default: return reg == in.a() && (OperandUse::of(in.opcode()) & OperandUse::kSetsA);
    }
}

/// Follows the code from its start, taking each forward jump that does not pass `end`.
std::optional<Instruction> lastWriter(const Prototype& prototype, int end, int reg) {
    std::optional<Instruction> writer;
    for (int pc = 0; pc < end; ++pc) {
        const Instruction in = prototype.code[pc];
        if (writes(in, reg)) writer = in;
        // The entries after a closure describe its upvalues and write no register: with 2 of them,
        // a closure at 4 goes on at 7.
        if (in.opcode() == Opcode::kClosure) pc += prototype.nested[in.bx()]->upvalueCount;
        // Backward jumps are ignored, so `pc` only grows and the walk ends.
        if (in.opcode() == Opcode::kJmp && in.offset() > 0 && pc + in.offset() < end) pc += in.offset();
    }
    return writer;
}

const char* keyName(const Prototype& prototype, int operand) {
    const Value key = isConstantOperand(operand) ? prototype.constants[operand - kMaxRegisters] : Value();
    return key.isString() ? key.asString()->text() : "?";
}

}  // namespace

VariableName nameOfRegister(const Prototype& prototype, int pc, int reg) {
    if (const char* local = localName(prototype, pc, reg)) return {"local", local};
    const std::optional<Instruction> in = lastWriter(prototype, pc, reg);
    if (!in) return {};
    switch (in->opcode()) {
        case Opcode::kGetGlobal: return {"global", prototype.constants[in->bx()].asString()->text()};
        case Opcode::kGetTable: return {"field", keyName(prototype, in->c())};
        case Opcode::kSelf: return {"method", keyName(prototype, in->c())};
        // The source must be the lower register, so each move followed goes down and the recursion
        // ends.
        case Opcode::kMove: return in->b() < in->a() ? nameOfRegister(prototype, pc, in->b()) : VariableName{};
        default: return {};
    }
}

std::string shortSource(std::string_view source, std::size_t room) {
    source = source.substr(0, source.find('\0'));
    if (source.starts_with('=')) return std::string(source.substr(1, room - 1));
    if (source.starts_with('@')) {
        const std::string_view file = source.substr(1);
        // In a room of 60, a path of 70 bytes keeps its last 52 behind the dots.
        const std::size_t kept = room - kFileNameMargin;
        return file.size() <= kept ? std::string(file) : "..." + std::string(file.substr(file.size() - kept));
    }
    const std::string_view shown = source.substr(0, std::min(source.find('\n'), room - kTextMargin));
    return "[string \"" + std::string(shown) + (shown.size() < source.size() ? "...\"]" : "\"]");
}

std::string positionOf(const Frame& frame) {
    const Prototype& prototype = frame.prototype();
    return format("%s:%d: ", shortSource(prototype.source->view(), LUA_IDSIZE).c_str(),
                  prototype.lineAt(frame.currentPc()));
}

}  // namespace kestrel::lua
