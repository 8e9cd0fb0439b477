/*
 * Carries out the one instruction that the current frame's `pc` has just passed, with its
 * conversions, metamethods and errors. The constructor finds that step and the instruction it
 * stands for, and `run` picks the work by opcode. Results go to registers, while the number
 * returned is a distance in steps: 0 to go straight on, 1 to pass over one step, or the distance
 * held in the step's `extra`.
 */
#include "lua/core/calls.h"
#include "lua/core/collector.h"
#include "lua/core/errors.h"
#include "lua/core/interpreter.h"
#include "lua/core/numbers.h"
#include "lua/core/operators.h"

namespace kestrel::lua {
namespace {

/// Registers are found anew at each use, because the stack may have moved.
class Execution {
public:
    // Needs a saved `pc` that points one past the step. Steps and instructions share their
    // indexes, so the step's place finds the instruction. Raising the top to the frame's limit
    // keeps pushes and calls off the registers; the old top is kept for `kSetListO`.
    explicit Execution(lua_State* state)
        : L(state),
          closure_(*L->frame->closure()),
          prototype_(*closure_.prototype),
          step_(L->frame->pc[-1]),
          code_(&prototype_.code[&step_ - prototype_.steps.data()]),
          in_(*code_),
          openTop_(std::exchange(L->top, L->frame->limit)) {}

    int run() {
        using enum Opcode;
        switch (in_.opcode()) {
            case kGetGlobal: return result(readIndexed(L, closure_.environment, step_.constant));
            case kGetTable: return result(readIndexed(L, reg(in_.b()), operand(in_.c())));
            case kSetGlobal: writeIndexed(L, closure_.environment, step_.constant, reg(in_.a())); return 0;
            case kSetTable: writeIndexed(L, reg(in_.a()), operand(in_.b()), operand(in_.c())); return 0;
            case kSelf: return method();
            case kAdd: return calculate(Name::kAdd);
            case kSub: return calculate(Name::kSub);
            case kMul: return calculate(Name::kMul);
            case kDiv: return calculate(Name::kDiv);
            case kPow: return calculate(Name::kPow);
            case kUnm: return result(negate(L, reg(in_.b())));
            case kConcat: return join();
            case kEq: return branch(equals(L, operand(in_.b()), operand(in_.c())));
            case kLt: return branch(lessThan(L, operand(in_.b()), operand(in_.c())));
            case kLe: return branch(lessOrEqual(L, operand(in_.b()), operand(in_.c())));
            case kForLoop: return convertLoopBounds();
            case kTForLoop: return callGenerator();
            case kTForPrep: return prepareGenerator();
            case kSetList: return storeList(in_.bx() % kListBatch + 1);
            // With the list in register 3 and the old top at register 8, the items are registers 4
            // to 7, so the count is 4.
            case kSetListO: return storeList(static_cast<int>(openTop_ - &reg(in_.a())) - 1);
            case kClosure: return makeClosure();
            default: return 0;
        }
    }

private:
    Value& reg(int index) const { return L->frame->base[index]; }

    const Value& operand(int index) const {
        return isConstantOperand(index) ? prototype_.constants[index - kMaxRegisters] : reg(index);
    }

    // The value comes by copy, worked out before the register is looked up, so it does not matter
    // if the stack moved meanwhile.
    int result(Value value) const {
        reg(in_.a()) = value;
        return 0;
    }

    // When the outcome differs from operand A, the 1 passes over the step that follows.
    int branch(bool outcome) const { return static_cast<int>(outcome) == in_.a() ? step_.extra : 1; }
    int calculate(Name event) const { return result(arithmetic(L, event, operand(in_.b()), operand(in_.c()))); }

    int method() const {
        const Value key = operand(in_.c());
        if (!key.isString()) raiseError(L, "method name is not a string");
        // The object is saved first: when A and B name the same register, the result below
        // overwrites it.
        reg(in_.a() + 1) = reg(in_.b());
        return result(readIndexed(L, reg(in_.b()), key));
    }

    int join() const {
        concatenate(L, L->offsetOf(&reg(in_.b())), L->offsetOf(&reg(in_.c())));
        result(reg(in_.b()));
        collectIfDue(L);
        return 0;
    }

    double loopBound(int index, const char* complaint) const {
        const std::optional<double> number = toNumber(reg(index));
        if (!number) raiseError(L, complaint);
        reg(index) = Value::number(*number);
        return *number;
    }

    int convertLoopBounds() const {
        if (!reg(in_.a()).isNumber()) raiseError(L, "`for' initial value must be a number");
        const double limit = loopBound(in_.a() + 1, "`for' limit must be a number");
        const double stride = loopBound(in_.a() + 2, "`for' step must be a number");
        const double index = reg(in_.a()).asNumber() + stride;
        // From 1 with limit 10 and stride 4 the index becomes 5, then 9, and 13 ends the loop. A
        // stride of 0 is tested like a negative one, and the negation makes a NaN end the loop.
        if (!(stride > 0 ? index <= limit : index >= limit)) return 0;
        result(Value::number(index));
        return step_.extra;
    }

    int prepareGenerator() const {
        if (reg(in_.a()).isTable()) {
            // A table in place of the generator becomes its first argument. It must move before
            // the global named by `kNext` takes its register.
            reg(in_.a() + 1) = reg(in_.a());
            result(L->globals->getString(L->universe.name(Name::kNext)));
        }
        return step_.extra;
    }

    int callGenerator() const {
        constexpr int kCallSlots = 3;
        const int variables = in_.c() + 1;
        for (int at = 0; at < kCallSlots; ++at) L->push(reg(in_.a() + at));
        call(L, L->top - kCallSlots, variables);
        // The first variable is also the last argument of the next round, and nil in it ends the
        // loop.
        std::copy(L->top - variables, L->top, &reg(in_.a() + 2));
        return reg(in_.a() + 2).isNil() ? 1 : step_.extra;
    }

    int storeList(int count) const {
        const Value* list = &reg(in_.a());
        if (!list->isTable()) raiseTypeError(L, *list, "index");
        const int before = in_.bx() - in_.bx() % kListBatch;
        // With a batch of 32 and an operand of 33, `kSetList` has 2 items, stored at indexes 33
        // and 34.
        for (int item = 1; item <= count; ++item) list->asTable()->setIndex(L, before + item, list[item]);
        return 0;
    }

    // The instructions that follow only say where each upvalue comes from.
    int makeClosure() const {
        lua::Closure* made = L->universe.createClosure(prototype_.nested[in_.bx()], closure_.environment);
        const Instruction* source = code_;
        for (Upvalue*& upvalue : made->upvalues()) {
            ++source;
            const bool isLocal = source->opcode() == Opcode::kMove;
            upvalue = isLocal ? L->capture(&reg(source->b())) : closure_.upvalues()[source->b()];
        }
        result(made);
        collectIfDue(L);
        return step_.extra;
    }

    // The members are initialised in this order, and later ones are worked out from earlier ones,
    // so they cannot be rearranged freely.
    lua_State* L;
    lua::Closure& closure_;
    const Prototype& prototype_;
    const Step& step_;
    const Instruction* code_;
    Instruction in_;
    /// The end of the results of an open call just before.
    const Value* openTop_;
};

}  // namespace

int executeInFull(lua_State* L) {
    return Execution(L).run();
}

}  // namespace kestrel::lua
