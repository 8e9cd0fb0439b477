#pragma once

#include <vector>

#include "lua/compiler/constant_index.h"
#include "lua/compiler/lexer.h"
#include "lua/core/prototype.h"

namespace kestrel::lua {

/// A jump whose target is not known yet.
struct Exit {
    int pc = 0;
    /// The jump follows a TEST of the very value that its expression then has, so the TEST can deliver that value.
    bool carriesValue = false;
};

using Exits = std::vector<Exit>;

/// Instructions taken out of a function to be put back further on.
struct Excerpt {
    int firstPc = 0;
    int line = 0;
    std::vector<Instruction> code;
};

/// Writes one function's code and constants, and hands out its registers like a stack.
class Assembler {
public:
    Assembler(const Lexer& lexer, Prototype& prototype, ConstantIndex::Room& constantRoom);

    Prototype& prototype() const { return prototype_; }
    int nextPc() const { return static_cast<int>(prototype_.code.size()); }
    Instruction& at(int pc) const { return prototype_.code[pc]; }

    /// Each returns the instruction's index.
    int emit(Opcode opcode, int a, int b, int c) { return emit(Instruction::abc(opcode, a, b, c)); }
    int emitBx(Opcode opcode, int a, int bx) { return emit(Instruction::abx(opcode, a, bx)); }
    int emitJump(Opcode opcode = Opcode::kJmp, int a = 0) { return emitBx(opcode, a, Instruction::kMaxOffset); }
    void emitNils(int first, int count);
    void setLineOfLast(int line) { prototype_.lines.back() = line; }
    void dropLast();

    /// The index of the next instruction, as a place that jumps may go to.
    int label();
    void aim(int jump, int target);
    void aim(const Exits& exits, int target);
    /// Aims them at the next instruction.
    void land(const Exits& exits);

    Excerpt cutFrom(int pc);
    /// Appends the excerpt and moves the exits that lie in it.
    void paste(const Excerpt& excerpt, Exits& exits);

    int constant(Value value);
    int addNested(Prototype* nested);

    int firstFree() const { return firstFree_; }
    /// Returns the first of them.
    int takeRegisters(int count);
    /// Makes the frame large enough for that many more.
    void requireRegisters(int count);
    /// Frees an RK operand if it is a temporary.
    void release(int operand);
    void releaseFrom(int reg) { firstFree_ = reg; }

    /// The registers below this belong to locals.
    int localCount() const { return localCount_; }
    void setLocalCount(int count) { localCount_ = firstFree_ = count; }

private:
    int emit(Instruction instruction);
    int append(Instruction instruction, int line);

    const Lexer& lexer_;
    Prototype& prototype_;
    ConstantIndex constantIndices_;
    int lastLabel_ = 0;
    int firstFree_ = 0;
    int localCount_ = 0;
};

}  // namespace kestrel::lua
