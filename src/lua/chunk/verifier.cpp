/*
 * Checks a function's code one instruction at a time, without running it. `isSafeToRun` first
 * tests what concerns the whole function, such as a final RETURN, and the checks of single
 * instructions build on that. For each of these, `operandsFit` applies the rules that the opcode's
 * `OperandUse` flags announce, and `particularsFit` adds those peculiar to the opcode. Nested
 * functions are not descended into; only their upvalue counts are consulted.
 */
#include "lua/chunk/verifier.h"

#include <algorithm>

namespace kestrel::lua {
namespace {

// Tells whether an instruction takes a list of values whose length is set at run time by the call
// before it. For calls and returns a `b` of 0 says so.
bool takesOpenResults(Instruction in) {
    const Opcode opcode = in.opcode();
    if (opcode == Opcode::kCall || opcode == Opcode::kTailCall || opcode == Opcode::kReturn) return in.b() == 0;
    return opcode == Opcode::kSetListO;
}

bool namesCapture(Instruction in) {
    return in.opcode() == Opcode::kMove || in.opcode() == Opcode::kGetUpval;
}

/// Of an instruction in code that ends in a RETURN, so any other has a successor.
class InstructionCheck {
public:
    InstructionCheck(const Prototype& function, int pc) : function_(function), pc_(pc), in_(function.code[pc]) {}

    bool passes() const { return operandsFit() && particularsFit(); }

private:
    bool isRegister(int reg) const { return reg < function_.registerCount; }
    bool isConstant(int index) const { return index < std::ssize(function_.constants); }
    bool isOperand(int rk) const { return isConstantOperand(rk) ? isConstant(rk - kMaxRegisters) : isRegister(rk); }
    // Offsets count from the next instruction. At pc 3 of 10 instructions, six follow, so -4 to 5
    // are allowed and reach 0 to 9.
    bool isTarget(int offset) const { return pc_ + 1 + offset >= 0 && offset < following(); }
    int following() const { return static_cast<int>(function_.code.size()) - pc_ - 1; }
    Instruction successor() const { return function_.code[pc_ + 1]; }

    bool operandsFit() const {
        const auto lacks = [use = OperandUse::of(in_.opcode())](unsigned flag) { return (use & flag) == 0; };
        return isRegister(in_.a()) && (lacks(OperandUse::kBRegister) || isRegister(in_.b())) &&
               (lacks(OperandUse::kBRk) || isOperand(in_.b())) && (lacks(OperandUse::kCRk) || isOperand(in_.c())) &&
               (lacks(OperandUse::kBxConstant) || isConstant(in_.bx())) &&
               (lacks(OperandUse::kJumpFollows) || (following() >= 2 && successor().opcode() == Opcode::kJmp));
    }

    bool particularsFit() const {
        using enum Opcode;
        const int a = in_.a();
        switch (in_.opcode()) {
            // A nonzero `c` skips the next instruction, so there must be another one behind it.
            case kLoadBool: return in_.c() == 0 || following() >= 2;
            case kGetUpval:
            case kSetUpval: return in_.b() < function_.upvalueCount;
            case kGetGlobal:
            case kSetGlobal: return function_.constants[in_.bx()].isString();
            case kSelf: return isRegister(a + 1);
            case kConcat: return !isConstantOperand(in_.c()) && in_.b() < in_.c();
            case kJmp: return isTarget(in_.offset());
            case kForLoop: return isRegister(a + 2) && isTarget(in_.offset());
            case kTForLoop: return isRegister(a + in_.c() + 5) && isTarget(in_.b());
            case kTForPrep: return isRegister(a + 1) && isTarget(in_.offset());
            case kCall:
            case kTailCall: return callFits();
            // `b` is one more than the number of values: 3 returns two, the last in `a` + 1. With
            // 0 or 1 the sum falls below `a` and passes.
            case kReturn: return isRegister(a + in_.b() - 2);
            // The values lie above the table in `a`. A remainder of 2 means three of them, up to
            // `a` + 3.
            case kSetList: return isRegister(a + in_.bx() % kListBatch + 1);
            case kClosure: return closureFits();
            default: return true;
        }
    }

    bool callFits() const {
        // `b` counts the function and its arguments, so 3 reaches up to `a` + 2. `c` is one more
        // than the number of results, and 0 leaves that number open, which only a consumer right
        // behind the call can handle.
        if (!isRegister(in_.a() + in_.b() - 1)) return false;
        return in_.c() == 0 ? takesOpenResults(successor()) : isRegister(in_.a() + in_.c() - 2);
    }

    bool closureFits() const {
        if (in_.bx() >= std::ssize(function_.nested)) return false;
        // Each upvalue of the nested function takes one MOVE or GETUPVAL after the CLOSURE. The
        // strict comparison leaves an instruction to run after them, and their own operands are
        // checked when the loop reaches them.
        const int captures = function_.nested[in_.bx()]->upvalueCount;
        return captures < following() &&
               std::ranges::all_of(std::span(function_.code).subspan(pc_ + 1, captures), namesCapture);
    }

    const Prototype& function_;
    int pc_;
    Instruction in_;
};

}  // namespace

bool isSafeToRun(const Prototype& function) {
    if (function.registerCount > kMaxRegisters) return false;
    // A vararg function needs one more register beside its parameters.
    if (function.parameterCount + (function.isVararg ? 1 : 0) > function.registerCount) return false;
    if (!function.lines.empty() && function.lines.size() != function.code.size()) return false;
    // The test for emptiness must precede `back()`, which has no meaning on an empty list.
    if (function.code.empty() || function.code.back().opcode() != Opcode::kReturn) return false;
    for (int pc = 0; pc < std::ssize(function.code); ++pc) {
        if (!InstructionCheck(function, pc).passes()) return false;
    }
    return true;
}

}  // namespace kestrel::lua
