/*
 * Appends instructions, constants and nested functions to a `Prototype` while the compiler parses,
 * and keeps track of the registers in use. Each instruction goes through `append`, which keeps
 * `code` and `lines` equally long. Jumps are emitted first and aimed later, and `label` marks
 * places that jumps may reach so that no instruction is merged across them. Limits are enforced by
 * failing through the lexer.
 */
#include "lua/compiler/assembler.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace kestrel::lua {
namespace {

constexpr int kFewestRegisters = 2;
constexpr int kMaxInstructions = std::numeric_limits<int>::max() - 2;
constexpr const char* kTooManyConstants = "constant table overflow";

}  // namespace

Assembler::Assembler(const Lexer& lexer, Prototype& prototype, ConstantIndex::Room& constantRoom)
    : lexer_(lexer), prototype_(prototype), constantIndices_(constantRoom) {
    prototype_.registerCount = kFewestRegisters;
}

int Assembler::emit(Instruction instruction) {
    return append(instruction, lexer_.previousLine());
}

int Assembler::append(Instruction instruction, int line) {
    if (nextPc() == kMaxInstructions) lexer_.fail("code size overflow");
    prototype_.code.push_back(instruction);
    prototype_.lines.push_back(line);
    return nextPc() - 1;
}

void Assembler::emitNils(int first, int count) {
    const int last = first + count - 1;
    // A jump to this place would skip the previous instruction, so merging is allowed only when no
    // label stands here. After a LOADNIL of 2 to 3, two nils from register 4 merely extend it to
    // 5.
    if (nextPc() > lastLabel_) {
        Instruction& previous = prototype_.code.back();
        if (previous.opcode() == Opcode::kLoadNil && first >= previous.a() && first <= previous.b() + 1) {
            return previous.setB(std::max(previous.b(), last));
        }
    }
    emit(Opcode::kLoadNil, first, last, 0);
}

void Assembler::dropLast() {
    prototype_.code.pop_back();
    prototype_.lines.pop_back();
}

int Assembler::label() {
    lastLabel_ = nextPc();
    return lastLabel_;
}

void Assembler::aim(int jump, int target) {
    // Offsets count from the instruction after the jump: from 5 to 9 it is 3.
    const int offset = target - (jump + 1);
    if (std::abs(offset) > Instruction::kMaxOffset) lexer_.fail("control structure too long");
    at(jump).setOffset(offset);
}

void Assembler::aim(const Exits& exits, int target) {
    for (const Exit& exit : exits) aim(exit.pc, target);
}

void Assembler::land(const Exits& exits) {
    aim(exits, label());
}

Excerpt Assembler::cutFrom(int pc) {
    Excerpt excerpt{pc, lexer_.line(), {prototype_.code.begin() + pc, prototype_.code.end()}};
    while (nextPc() > pc) dropLast();
    // The last label may have been inside the code just removed, so it is set anew at the cut.
    label();
    return excerpt;
}

void Assembler::paste(const Excerpt& excerpt, Exits& exits) {
    // Must run before the code is appended, while `nextPc` is still where it will land. An exit at
    // 12 in code cut from 10 and pasted at 25 moves to 27. Jumps within the excerpt are relative
    // and need no change.
    for (Exit& exit : exits) exit.pc += nextPc() - excerpt.firstPc;
    for (const Instruction instruction : excerpt.code) append(instruction, excerpt.line);
    label();
}

// Constants are told apart as table keys are, so the literal -0 is the 0 that it was made from.
int Assembler::constant(Value value) {
    const Value key = value.isNumber() ? Value::number(value.asNumber() + 0.0) : value;
    const auto next = static_cast<int>(prototype_.constants.size());
    const int index = constantIndices_.find(key.bits(), next);
    // Getting `next` back means the key was not there yet, so the value goes into the list at
    // exactly that index.
    if (index == next) {
        if (index == Instruction::kMaxBx) lexer_.fail(kTooManyConstants);
        prototype_.constants.push_back(value);
    }
    return index;
}

int Assembler::addNested(Prototype* nested) {
    const auto index = static_cast<int>(prototype_.nested.size());
    if (index == Instruction::kMaxBx) lexer_.fail(kTooManyConstants);
    prototype_.nested.push_back(nested);
    return index;
}

void Assembler::requireRegisters(int count) {
    const int needed = firstFree_ + count;
    if (needed >= kMaxRegisters) lexer_.fail("function or expression too complex");
    // `registerCount` only grows: it records the most registers ever needed at once, not those in
    // use now.
    prototype_.registerCount = std::max(prototype_.registerCount, static_cast<std::uint8_t>(needed));
}

int Assembler::takeRegisters(int count) {
    requireRegisters(count);
    firstFree_ += count;
    return firstFree_ - count;
}

void Assembler::release(int operand) {
    // Locals and constants hold no temporary register. With three locals, releasing 4 frees one
    // and releasing 2 does nothing.
    if (operand >= localCount_ && !isConstantOperand(operand)) --firstFree_;
}

}  // namespace kestrel::lua
