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
        step_.a = static_cast<std::uint8_t>(in_.a());
        step_.b = static_cast<std::uint8_t>(in_.b());
        step_.c = static_cast<std::uint8_t>(in_.c());
    }

    Step decode() {
        if (OperandUse::of(in_.opcode()) & OperandUse::kBxConstant) step_.constant = prototype_.constants[in_.bx()];
        if (OperandUse::of(in_.opcode()) & OperandUse::kTest) step_.extra = prototype_.code[pc_ + 1].offset() + 1;
        step_.action = chooseAction();
        return step_;
    }

private:
    Action chooseAction() {
        using enum Action;
        switch (in_.opcode()) {
            case Opcode::Move: return Move;
            case Opcode::LoadK: return LoadConstant;
            case Opcode::LoadBool: return loadBoolean();
            case Opcode::LoadNil: return LoadNils;
            case Opcode::GetUpval: return GetUpvalue;
            case Opcode::SetUpval: return SetUpvalue;
            case Opcode::GetGlobal: return GetGlobal;
            case Opcode::SetGlobal: return SetGlobal;
            case Opcode::GetTable: return byKey(in_.c(), GetIndexR, GetField, GetIndexK);
            case Opcode::Self: return byKey(in_.c(), InFull, GetMethod, InFull);
            case Opcode::SetTable: return store();
            case Opcode::NewTable: return newTable();
            case Opcode::Add: return binary({AddRR, AddRK, AddKR});
            case Opcode::Sub: return binary({SubRR, SubRK, SubKR});
            case Opcode::Mul: return binary({MulRR, MulRK, MulKR});
            case Opcode::Div: return binary({DivRR, DivRK, DivKR});
            case Opcode::Unm: return Negate;
            case Opcode::Not: return Not;
            case Opcode::Jmp: return jump(Jump);
            case Opcode::Eq: return binary({EqualRR, EqualRK, EqualRK});
            case Opcode::Lt: return binary({LessRR, LessRK, LessKR});
            case Opcode::Le: return binary({LessEqualRR, LessEqualRK, LessEqualKR});
            case Opcode::Test: return test();
            case Opcode::Call: return Call;
            case Opcode::TailCall: return TailCall;
            case Opcode::Return: return Return;
            case Opcode::ForLoop: return jump(NumericLoop);
            case Opcode::TForLoop: return GenericLoop;
            case Opcode::TForPrep: return jump(InFull);
            case Opcode::Close: return Close;
            case Opcode::Closure: return closure();
            default: return InFull;
        }
    }

    Value constantAt(int operand) const { return prototype_.constants[operand - kMaxRegisters]; }

    Action loadBoolean() {
        step_.constant = Value::boolean(in_.b() != 0);
        return in_.c() != 0 ? Action::LoadConstantAndSkip : Action::LoadConstant;
    }

    Action byKey(int key, Action inRegister, Action string, Action otherConstant) {
        if (!isConstantOperand(key)) return inRegister;
        step_.constant = constantAt(key);
        return step_.constant.isString() ? string : otherConstant;
    }

    Action store() {
        using enum Action;
        if (!isConstantOperand(in_.c())) return byKey(in_.b(), SetIndexR, SetField, SetIndexK);
        step_.extra = in_.c() - kMaxRegisters;
        return byKey(in_.b(), SetIndexRToConstant, SetFieldToConstant, InFull);
    }

    // Sizes beyond the limit stay beyond it, for the table to refuse.
    Action newTable() {
        constexpr int kTooLarge = Table::kMaxSizeLog2 + 1;
        const int mantissa = in_.b() % (1 << kSizeMantissaBits);
        step_.extra = mantissa << std::min(in_.b() >> kSizeMantissaBits, kTooLarge);
        step_.c = static_cast<std::uint8_t>(std::min(in_.c(), kTooLarge));
        return Action::NewTable;
    }

    // With one constant, the register is always in `b`.
    Action binary(const Forms& forms) {
        const bool left = isConstantOperand(in_.b());
        const bool right = isConstantOperand(in_.c());
        if (left == right) return left ? Action::InFull : forms.registers;
        step_.constant = constantAt(left ? in_.b() : in_.c());
        if (left) step_.b = step_.c;
        return left ? forms.leftConstant : forms.rightConstant;
    }

    Action test() {
        // A test skips when the falsity equals C, which never holds for a C above 1.
        step_.c = static_cast<std::uint8_t>(std::min(in_.c(), 2));
        return in_.a() == in_.b() ? Action::Test : Action::TestAndCopy;
    }

    Action jump(Action action) {
        step_.extra = in_.offset();
        return action;
    }

    Action closure() {
        step_.extra = prototype_.nested[in_.bx()]->upvalueCount;
        return Action::InFull;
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
