/*
 * Turns expressions into register code and holds back the last instruction of each, so that its
 * value can be made right where it is wanted. evaluate emits the read of a variable, and the
 * placing methods then settle the register. For a binary operator, prepareLeft has to run before
 * the code of the right operand is emitted and applyBinary after it. The jumps of logical
 * operators travel with the expression in whenTrue and whenFalse until joinExits aims them.
 * Temporaries are freed in the reverse of the order in which they were taken.
 */
#include "lua/compiler/expression_coder.h"

#include <algorithm>
#include <utility>

namespace kestrel::lua {
namespace {

using Form = Expression::Form;

// An RK operand below kMaxRegisters is a register, and from there on a constant: constant 3 is
// kMaxRegisters + 3. A constant beyond this index has to be loaded into a register first.
constexpr int kLastOperandConstant = Instruction::kMaxBC - kMaxRegisters;

struct Operation {
    Token token;
    Opcode opcode;
    bool swapsOperands = false;
    /// The A of a comparison.
    int expected = 1;
};

// calculate looks an operator up here without checking that it was found, so each operator that
// gets there needs a row. Expecting 0 from EQ gives the jump for operands that differ.
constexpr Operation kOperations[] = {{Token::kPlus, Opcode::kAdd},
                                     {Token::kMinus, Opcode::kSub},
                                     {Token::kStar, Opcode::kMul},
                                     {Token::kSlash, Opcode::kDiv},
                                     {Token::kPower, Opcode::kPow},
                                     {Token::kEqual, Opcode::kEq},
                                     {Token::kLess, Opcode::kLt},
                                     {Token::kLessEqual, Opcode::kLe},
                                     {Token::kGreater, Opcode::kLt, true},
                                     {Token::kGreaterEqual, Opcode::kLe, true},
                                     {Token::kNotEqual, Opcode::kEq, false, 0}};

void become(Expression& e, Form form, int index) {
    e.form = form;
    e.index = index;
}

Exits& exitsFor(bool truth, Expression& e) {
    return truth ? e.whenTrue : e.whenFalse;
}

/// Nothing when it is only known at run time.
std::optional<bool> knownTruth(const Expression& e) {
    if (e.is(Form::kNil) || e.is(Form::kFalse)) return false;
    if (e.is(Form::kTrue) || e.is(Form::kConstant)) return true;
    return std::nullopt;
}

}  // namespace

void ExpressionCoder::release(const Expression& e) {
    if (e.is(Form::kPlaced)) code_.release(e.index);
}

// C holds the count plus one: three results give 4, and LUA_MULTRET, which is -1, gives 0.
void ExpressionCoder::setResultCount(const Expression& call, int count) {
    code_.at(call.index).setC(count + 1);
}

void ExpressionCoder::evaluate(Expression& e) {
    switch (e.form) {
        case Form::kLocal: return become(e, Form::kPlaced, e.index);
        case Form::kUpvalue: return become(e, Form::kUnplaced, code_.emit(Opcode::kGetUpval, 0, e.index, 0));
        case Form::kGlobal: return become(e, Form::kUnplaced, code_.emitBx(Opcode::kGetGlobal, 0, e.index));
        case Form::kIndexed:
            // The key was put into a register after the table, so it is freed first.
            code_.release(e.key);
            code_.release(e.index);
            return become(e, Form::kUnplaced, code_.emit(Opcode::kGetTable, 0, e.index, e.key));
        case Form::kCall: return become(e, Form::kPlaced, code_.at(e.index).a());
        default: return;
    }
}

// Leaves the exits alone, and a comparison too, which is nothing but an exit.
void ExpressionCoder::load(Expression& e, int reg) {
    evaluate(e);
    switch (e.form) {
        case Form::kNil: code_.emitNils(reg, 1); break;
        case Form::kTrue:
        case Form::kFalse: code_.emit(Opcode::kLoadBool, reg, e.is(Form::kTrue) ? 1 : 0, 0); break;
        case Form::kConstant: code_.emitBx(Opcode::kLoadK, reg, e.index); break;
        case Form::kUnplaced: code_.at(e.index).setA(reg); break;
        case Form::kPlaced:
            if (e.index != reg) code_.emit(Opcode::kMove, reg, e.index, 0);
            break;
        default: return;
    }
    become(e, Form::kPlaced, reg);
}

void ExpressionCoder::loadSomewhere(Expression& e) {
    if (!e.is(Form::kPlaced)) load(e, code_.takeRegisters(1));
}

void ExpressionCoder::placeIn(Expression& e, int reg) {
    load(e, reg);
    if (e.is(Form::kComparison)) e.whenTrue.push_back({e.index});
    if (e.hasExits()) joinExits(e, reg);
    e = {Form::kPlaced, reg};
}

// An exit that brings no value goes through one of two instructions that load a boolean.
void ExpressionCoder::joinExits(Expression& e, int reg) {
    int loadFalse = 0;
    if (!std::ranges::all_of(e.whenTrue, &Exit::carriesValue) ||
        !std::ranges::all_of(e.whenFalse, &Exit::carriesValue)) {
        Exits aroundBooleans;
        if (!e.is(Form::kComparison)) aroundBooleans.push_back({code_.emitJump()});
        // C = 1 skips the next instruction, so that the false path does not go on to load true. A
        // comparison that fails falls into this LOADBOOL, and one that holds jumps to the second.
        loadFalse = code_.emit(Opcode::kLoadBool, reg, 0, 1);
        code_.emit(Opcode::kLoadBool, reg, 1, 0);
        code_.land(aroundBooleans);
    }
    const int end = code_.label();
    for (const bool truth : {false, true}) {
        for (const Exit& exit : exitsFor(truth, e)) {
            // The TEST before the jump copies the tested value to its A when the jump is to be
            // taken, so setting A to the target register delivers the value on the way out.
            if (exit.carriesValue) code_.at(exit.pc - 1).setA(reg);
            code_.aim(exit.pc, exit.carriesValue ? end : loadFalse + (truth ? 1 : 0));
        }
    }
}

void ExpressionCoder::placeInNextRegister(Expression& e) {
    evaluate(e);
    release(e);
    placeIn(e, code_.takeRegisters(1));
}

int ExpressionCoder::placeInAnyRegister(Expression& e) {
    evaluate(e);
    // A value with exits is placed again even if it has a register. For b and c, where c is a
    // local, joining in the register of c would overwrite c with b.
    if (!e.is(Form::kPlaced) || e.hasExits()) placeInNextRegister(e);
    return e.index;
}

void ExpressionCoder::settle(Expression& e) {
    evaluate(e);
    if (e.hasExits()) placeInNextRegister(e);
}

// The expression changes along with the result, so a second call emits nothing and returns the
// same operand. calculate relies on this, because prepareLeft has already made the left operand.
int ExpressionCoder::operandFor(Expression& e) {
    settle(e);
    if (e.is(Form::kNil)) e = constant(Value());
    if (e.is(Form::kConstant) && e.index <= kLastOperandConstant) return kMaxRegisters + e.index;
    return placeInAnyRegister(e);
}

void ExpressionCoder::assign(const Expression& variable, Expression& value) {
    if (variable.is(Form::kLocal)) {
        evaluate(value);
        release(value);
        return placeIn(value, variable.index);
    }
    if (variable.is(Form::kIndexed)) {
        code_.emit(Opcode::kSetTable, variable.index, variable.key, operandFor(value));
    } else if (variable.is(Form::kUpvalue)) {
        code_.emit(Opcode::kSetUpval, placeInAnyRegister(value), variable.index, 0);
    } else {
        code_.emitBx(Opcode::kSetGlobal, placeInAnyRegister(value), variable.index);
    }
    release(value);
}

void ExpressionCoder::index(Expression& table, Expression& key) {
    table.key = operandFor(key);
    table.form = Form::kIndexed;
}

void ExpressionCoder::lookUpMethod(Expression& object, Expression& name) {
    const int source = placeInAnyRegister(object);
    release(object);
    // Both registers are taken before the name becomes an operand, so that a name which needs a
    // register gets one above them.
    const int method = code_.takeRegisters(2);
    code_.emit(Opcode::kSelf, method, source, operandFor(name));
    release(name);
    become(object, Form::kPlaced, method);
}

void ExpressionCoder::invert(const Expression& comparison) {
    Instruction& test = code_.at(comparison.index - 1);
    test.setA(1 - test.a());
}

Exit ExpressionCoder::jumpIf(bool truth, Expression& e) {
    if (e.is(Form::kComparison)) {
        if (!truth) invert(e);
        return {e.index};
    }
    // A bare jump is enough because continueIf comes here only when the known truth is not the
    // wanted one, and joinExits loads the boolean afresh. Nil goes through a TEST instead, since
    // it must arrive as nil and not as false.
    if (e.is(Form::kTrue) || e.is(Form::kFalse)) return {code_.emitJump()};

    const bool isNegation = e.is(Form::kUnplaced) && code_.at(e.index).opcode() == Opcode::kNot;
    int tested = 0;
    // The NOT is dropped and its operand tested for the opposite truth. Such an exit carries no
    // value, because the operand is not what the expression yields.
    if (isNegation) {
        tested = code_.at(e.index).b();
        code_.dropLast();
    } else {
        loadSomewhere(e);
        release(e);
        tested = e.index;
    }
    code_.emit(Opcode::kTest, tested, tested, truth != isNegation ? 1 : 0);
    return {code_.emitJump(), !isNegation};
}

void ExpressionCoder::continueIf(bool wanted, Expression& e) {
    evaluate(e);
    if (knownTruth(e) != wanted) {
        const Exit exit = jumpIf(!wanted, e);
        exitsFor(!wanted, e).push_back(exit);
    }
    // Exits that leave with the wanted truth go on to the next operand: in (a or b) and c, a true
    // a jumps to the code of c.
    code_.land(std::exchange(exitsFor(wanted, e), {}));
}

void ExpressionCoder::applyUnary(Token op, Expression& e) {
    op == Token::kNot ? negateTruth(e) : negateNumber(e);
}

void ExpressionCoder::negateNumber(Expression& e) {
    settle(e);
    // A minus before a number constant is folded, so -5 needs no UNM. After settle an expression
    // with exits is in a register, so -(a and 5) is not folded by mistake.
    if (const Value known = e.is(Form::kConstant) ? code_.prototype().constants[e.index] : Value(); known.isNumber()) {
        e = constant(Value::number(-known.asNumber()));
        return;
    }
    const int operand = placeInAnyRegister(e);
    release(e);
    become(e, Form::kUnplaced, code_.emit(Opcode::kUnm, 0, operand, 0));
}

void ExpressionCoder::negateTruth(Expression& e) {
    evaluate(e);
    if (const std::optional<bool> truth = knownTruth(e)) {
        e.form = *truth ? Form::kFalse : Form::kTrue;
    } else if (e.is(Form::kComparison)) {
        invert(e);
    } else {
        loadSomewhere(e);
        release(e);
        become(e, Form::kUnplaced, code_.emit(Opcode::kNot, 0, e.index, 0));
    }
    // What left with false now leaves with true, and the reverse. The exits must then yield a
    // boolean and not the value they tested, so carriesValue is cleared.
    std::swap(e.whenTrue, e.whenFalse);
    for (const bool truth : {false, true}) {
        for (Exit& exit : exitsFor(truth, e)) exit.carriesValue = false;
    }
}

void ExpressionCoder::prepareLeft(Token op, Expression& left) {
    if (op == Token::kAnd || op == Token::kOr) {
        continueIf(op == Token::kAnd, left);
    } else if (op == Token::kConcat) {
        placeInNextRegister(left);
    } else {
        operandFor(left);
    }
}

void ExpressionCoder::applyBinary(Token op, Expression& left, Expression& right) {
    if (op == Token::kConcat) return concatenate(left, right);
    if (op != Token::kAnd && op != Token::kOr) return calculate(op, left, right);

    evaluate(right);
    // continueIf has already landed the other list of the left operand, so only this one is still
    // open. The result is the right operand with these exits put before its own.
    Exits early = std::move(exitsFor(op == Token::kOr, left));
    Exits& late = exitsFor(op == Token::kOr, right);
    early.insert(early.end(), late.begin(), late.end());
    late = std::move(early);
    left = std::move(right);
}

// The operator groups to the right, so a chain grows one CONCAT downwards.
void ExpressionCoder::concatenate(Expression& left, Expression& right) {
    settle(right);
    if (right.is(Form::kUnplaced) && code_.at(right.index).opcode() == Opcode::kConcat) {
        // With a, b and c in registers 0, 1 and 2, a .. b .. c first gets a CONCAT from 1 to 2,
        // whose B is then lowered to 0.
        code_.at(right.index).setB(left.index);
    } else {
        placeInNextRegister(right);
        release(right);
        become(right, Form::kUnplaced, code_.emit(Opcode::kConcat, 0, left.index, right.index));
    }
    release(left);
    become(left, Form::kUnplaced, right.index);
}

void ExpressionCoder::calculate(Token op, Expression& left, Expression& right) {
    int first = operandFor(left);
    int second = operandFor(right);
    release(right);
    release(left);
    const Operation& operation = *std::ranges::find(kOperations, op, &Operation::token);
    // The swap comes after both operands are coded, so a > b still computes a before b.
    if (operation.swapsOperands) std::swap(first, second);
    if (OperandUse::of(operation.opcode) & OperandUse::kJumpFollows) {
        code_.emit(operation.opcode, operation.expected, first, second);
        become(left, Form::kComparison, code_.emitJump());
    } else {
        become(left, Form::kUnplaced, code_.emit(operation.opcode, 0, first, second));
    }
}

}  // namespace kestrel::lua
