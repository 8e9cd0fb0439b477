/*
 * Decodes an instruction into a step whose action already says which operands are registers and
 * which are constants, so running it need not ask. The decoder starts with the raw operands; then
 * the helper for the opcode puts the constant and any number that it works out into the step, over
 * what was there. Combinations without an action of their own become `kInFull`.
 */
#include "lua/core/step.h"

#include <algorithm>

#include "lua/core/prototype.h"
#include "lua/core/table.h"

namespace kestrel::lua {
namespace {

/// The actions of a two-operand instruction, by which operand is a constant.
struct Forms {
    Action registers;
    Action rightConstant;
    Action leftConstant;
};

class Decoder {
public:
    Decoder(const Prototype& prototype, int pc) : prototype_(prototype), pc_(pc), in_(prototype.code[pc]) {
        // The cast may cut off part of an operand that names a constant, so the helpers read `in_`
        // and not these copies.
        step_.a = static_cast<std::uint8_t>(in_.a());
        step_.b = static_cast<std::uint8_t>(in_.b());
        step_.c = static_cast<std::uint8_t>(in_.c());
    }

    Step decode() {
        if (OperandUse::of(in_.opcode()) & OperandUse::kBxConstant) step_.constant = prototype_.constants[in_.bx()];
        if (OperandUse::of(in_.opcode()) & OperandUse::kJumpFollows) {
            // The jump after this instruction is folded into the step. The 1 accounts for that
            // jump itself, so its offset 5 becomes 6. Such an instruction can never be a
            // function's last, as the next is read unchecked.
            step_.extra = prototype_.code[pc_ + 1].offset() + 1;
        }
        // A helper for an instruction with a jump behind it must leave `extra` alone, which now
        // holds that jump's distance.
        step_.action = chooseAction();
        return step_;
    }

private:
    Action chooseAction() {
        using enum Action;
        switch (in_.opcode()) {
            case Opcode::kMove: return kMove;
            case Opcode::kLoadK: return kLoadConstant;
            case Opcode::kLoadBool: return loadBoolean();
            case Opcode::kLoadNil: return kLoadNils;
            case Opcode::kGetUpval: return kGetUpvalue;
            case Opcode::kSetUpval: return kSetUpvalue;
            case Opcode::kGetGlobal: return kGetGlobal;
            case Opcode::kSetGlobal: return kSetGlobal;
            case Opcode::kGetTable: return byKey(in_.c(), kGetIndexR, kGetField, kGetIndexK);
            case Opcode::kSelf: return byKey(in_.c(), kInFull, kGetMethod, kInFull);
            case Opcode::kSetTable: return store();
            case Opcode::kNewTable: return newTable();
            case Opcode::kAdd: return binary({kAddRr, kAddRk, kAddKr});
            case Opcode::kSub: return binary({kSubRr, kSubRk, kSubKr});
            case Opcode::kMul: return binary({kMulRr, kMulRk, kMulKr});
            case Opcode::kDiv: return binary({kDivRr, kDivRk, kDivKr});
            case Opcode::kUnm: return kNegate;
            case Opcode::kConcat: return kConcatenate;
            case Opcode::kNot: return kNot;
            case Opcode::kJmp: return jump(kJump);
            // Equality is the same either way round, so a constant on the left uses the form for
            // one on the right.
            case Opcode::kEq: return binary({kEqualRr, kEqualRk, kEqualRk});
            case Opcode::kLt: return binary({kLessRr, kLessRk, kLessKr});
            case Opcode::kLe: return binary({kLessEqualRr, kLessEqualRk, kLessEqualKr});
            case Opcode::kTest: return test();
            case Opcode::kCall: return kCall;
            case Opcode::kTailCall: return kTailCall;
            case Opcode::kReturn: return kReturn;
            case Opcode::kForLoop: return jump(kNumericLoop);
            case Opcode::kTForLoop: return kGenericLoop;
            case Opcode::kTForPrep: return jump(kInFull);
            case Opcode::kClose: return kClose;
            case Opcode::kClosure: return closure();
            // For a Bx of `kListBatch + 2` the count is 3, and `list` sets the offset to
            // `kListBatch`.
            case Opcode::kSetList: return list(in_.bx() % kListBatch + 1);
            case Opcode::kSetListO: return list(0);
            default: return kInFull;
        }
    }

    Value constantAt(int operand) const { return prototype_.constants[operand - kMaxRegisters]; }

    Action loadBoolean() {
        step_.constant = Value::boolean(in_.b() != 0);
        return in_.c() != 0 ? Action::kLoadConstantAndSkip : Action::kLoadConstant;
    }

    Action byKey(int key, Action inRegister, Action string, Action otherConstant) {
        if (!isConstantOperand(key)) return inRegister;
        step_.constant = constantAt(key);
        return step_.constant.isString() ? string : otherConstant;
    }

    // With the key in a register, the stored constant has the step's own slot.
    Action store() {
        using enum Action;
        if (!isConstantOperand(in_.c())) return byKey(in_.b(), kSetIndexR, kSetField, kSetIndexK);
        if (!isConstantOperand(in_.b())) {
            step_.constant = constantAt(in_.c());
            return kSetIndexRToConstant;
        }
        // The key takes the step's only constant slot, so the value goes along as an index into
        // the prototype's constants.
        step_.extra = in_.c() - kMaxRegisters;
        return byKey(in_.b(), kInFull, kSetFieldToConstant, kInFull);
    }

    // Sizes beyond the limit stay beyond it, for the table to refuse.
    Action newTable() {
        constexpr int kTooLarge = Table::kMaxSizeLog2 + 1;
        const int mantissa = in_.b() % (1 << kSizeMantissaBits);
        // The size is a mantissa times a power of two: mantissa 5 and exponent 2 give 20. The cap
        // bounds the shift.
        step_.extra = mantissa << std::min(in_.b() >> kSizeMantissaBits, kTooLarge);
        // Capped before the cast, which could turn a large size into a small one.
        step_.c = static_cast<std::uint8_t>(std::min(in_.c(), kTooLarge));
        return Action::kNewTable;
    }

    // With one constant, the register is always in `b`.
    Action binary(const Forms& forms) {
        const bool left = isConstantOperand(in_.b());
        const bool right = isConstantOperand(in_.c());
        // Two constants do not fit into one step, so they run in full.
        if (left == right) return left ? Action::kInFull : forms.registers;
        step_.constant = constantAt(left ? in_.b() : in_.c());
        // For `2 - x` the register of `x` moves to `b`, 2 is the constant and the action is
        // `kSubKr`.
        if (left) step_.b = step_.c;
        return left ? forms.leftConstant : forms.rightConstant;
    }

    Action test() {
        // A test skips when the falsity equals C, which never holds for a C above 1.
        step_.c = static_cast<std::uint8_t>(std::min(in_.c(), 2));
        // With A equal to B a copy would change nothing.
        return in_.a() == in_.b() ? Action::kTest : Action::kTestAndCopy;
    }

    Action jump(Action action) {
        step_.extra = in_.offset();
        return action;
    }

    // The steps that follow say where each upvalue comes from.
    Action closure() {
        step_.extra = prototype_.nested[in_.bx()]->upvalueCount;
        // `extra` is taken by the upvalue count, so the index of the nested prototype travels as a
        // number.
        step_.constant = Value::number(in_.bx());
        return Action::kClosure;
    }

    /// A count of 0 takes the items up to the top.
    Action list(int count) {
        step_.extra = in_.bx() - in_.bx() % kListBatch;
        step_.c = static_cast<std::uint8_t>(count);
        return Action::kStoreList;
    }

    const Prototype& prototype_;
    int pc_;
    Instruction in_;
    Step step_;
};

}  // namespace

Step decodeStep(const Prototype& prototype, int pc) {
    return Decoder(prototype, pc).decode();
}

}  // namespace kestrel::lua
