#include "lua/compiler/expression_coder.h"

#include <algorithm>
#include <utility>

namespace kestrel::lua {
namespace {

using Form = Expression::Form;

constexpr int kLastOperandConstant = Instruction::kMaxBC - kMaxRegisters;

struct Operation {
    Token token;
    Opcode opcode;
    bool swapsOperands = false;
    /// The A of a comparison.
    int expected = 1;
};

constexpr Operation kOperations[] = {{Token::Plus, Opcode::Add},
                                     {Token::Minus, Opcode::Sub},
                                     {Token::Star, Opcode::Mul},
                                     {Token::Slash, Opcode::Div},
                                     {Token::Power, Opcode::Pow},
                                     {Token::Equal, Opcode::Eq},
                                     {Token::Less, Opcode::Lt},
                                     {Token::LessEqual, Opcode::Le},
                                     {Token::Greater, Opcode::Lt, true},
                                     {Token::GreaterEqual, Opcode::Le, true},
                                     {Token::NotEqual, Opcode::Eq, false, 0}};

void become(Expression& e, Form form, int index) {
    e.form = form;
    e.index = index;
}

Exits& exitsFor(bool truth, Expression& e) {
    return truth ? e.whenTrue : e.whenFalse;
}

/// Nothing when it is only known at run time.
std::optional<bool> knownTruth(const Expression& e) {
    if (e.is(Form::Nil) || e.is(Form::False)) return false;
    if (e.is(Form::True) || e.is(Form::Constant)) return true;
    return std::nullopt;
}

}  // namespace

void ExpressionCoder::release(const Expression& e) {
    if (e.is(Form::Placed)) code_.release(e.index);
}

void ExpressionCoder::setResultCount(const Expression& call, int count) {
    code_.at(call.index).setC(count + 1);
}

void ExpressionCoder::evaluate(Expression& e) {
    switch (e.form) {
        case Form::Local: return become(e, Form::Placed, e.index);
        case Form::Upvalue: return become(e, Form::Unplaced, code_.emit(Opcode::GetUpval, 0, e.index, 0));
        case Form::Global: return become(e, Form::Unplaced, code_.emitBx(Opcode::GetGlobal, 0, e.index));
        case Form::Indexed:
            code_.release(e.key);
            code_.release(e.index);
            return become(e, Form::Unplaced, code_.emit(Opcode::GetTable, 0, e.index, e.key));
        case Form::Call: return become(e, Form::Placed, code_.at(e.index).a());
        default: return;
    }
}

// Leaves the exits alone, and a comparison too, which is nothing but an exit.
void ExpressionCoder::load(Expression& e, int reg) {
    evaluate(e);
    switch (e.form) {
        case Form::Nil: code_.emitNils(reg, 1); break;
        case Form::True:
        case Form::False: code_.emit(Opcode::LoadBool, reg, e.is(Form::True) ? 1 : 0, 0); break;
        case Form::Constant: code_.emitBx(Opcode::LoadK, reg, e.index); break;
        case Form::Unplaced: code_.at(e.index).setA(reg); break;
        case Form::Placed:
            if (e.index != reg) code_.emit(Opcode::Move, reg, e.index, 0);
            break;
        default: return;
    }
    become(e, Form::Placed, reg);
}

void ExpressionCoder::loadSomewhere(Expression& e) {
    if (!e.is(Form::Placed)) load(e, code_.takeRegisters(1));
}

void ExpressionCoder::placeIn(Expression& e, int reg) {
    load(e, reg);
    if (e.is(Form::Comparison)) e.whenTrue.push_back({e.index});
    if (e.hasExits()) joinExits(e, reg);
    e = {Form::Placed, reg};
}

// An exit that brings no value goes through one of two instructions that load a boolean.
void ExpressionCoder::joinExits(Expression& e, int reg) {
    int loadFalse = 0;
    if (!std::ranges::all_of(e.whenTrue, &Exit::carriesValue) ||
        !std::ranges::all_of(e.whenFalse, &Exit::carriesValue)) {
        Exits aroundBooleans;
        if (!e.is(Form::Comparison)) aroundBooleans.push_back({code_.emitJump()});
        loadFalse = code_.emit(Opcode::LoadBool, reg, 0, 1);
        code_.emit(Opcode::LoadBool, reg, 1, 0);
        code_.land(aroundBooleans);
    }
    const int end = code_.label();
    for (const bool truth : {false, true}) {
        for (const Exit& exit : exitsFor(truth, e)) {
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
    if (!e.is(Form::Placed) || e.hasExits()) placeInNextRegister(e);
    return e.index;
}

void ExpressionCoder::settle(Expression& e) {
    evaluate(e);
    if (e.hasExits()) placeInNextRegister(e);
}

int ExpressionCoder::operandFor(Expression& e) {
    settle(e);
    if (e.is(Form::Nil)) e = constant(Value());
    if (e.is(Form::Constant) && e.index <= kLastOperandConstant) return kMaxRegisters + e.index;
    return placeInAnyRegister(e);
}

void ExpressionCoder::assign(const Expression& variable, Expression& value) {
    if (variable.is(Form::Local)) {
        evaluate(value);
        release(value);
        return placeIn(value, variable.index);
    }
    if (variable.is(Form::Indexed)) {
        code_.emit(Opcode::SetTable, variable.index, variable.key, operandFor(value));
    } else if (variable.is(Form::Upvalue)) {
        code_.emit(Opcode::SetUpval, placeInAnyRegister(value), variable.index, 0);
    } else {
        code_.emitBx(Opcode::SetGlobal, placeInAnyRegister(value), variable.index);
    }
    release(value);
}

void ExpressionCoder::index(Expression& table, Expression& key) {
    table.key = operandFor(key);
    table.form = Form::Indexed;
}

void ExpressionCoder::lookUpMethod(Expression& object, Expression& name) {
    const int source = placeInAnyRegister(object);
    release(object);
    const int method = code_.takeRegisters(2);
    code_.emit(Opcode::Self, method, source, operandFor(name));
    release(name);
    become(object, Form::Placed, method);
}

void ExpressionCoder::invert(const Expression& comparison) {
    Instruction& test = code_.at(comparison.index - 1);
    test.setA(1 - test.a());
}

Exit ExpressionCoder::jumpIf(bool truth, Expression& e) {
    if (e.is(Form::Comparison)) {
        if (!truth) invert(e);
        return {e.index};
    }
    if (e.is(Form::True) || e.is(Form::False)) return {code_.emitJump()};

    const bool isNegation = e.is(Form::Unplaced) && code_.at(e.index).opcode() == Opcode::Not;
    int tested = 0;
    if (isNegation) {
        tested = code_.at(e.index).b();
        code_.dropLast();
    } else {
        loadSomewhere(e);
        release(e);
        tested = e.index;
    }
    code_.emit(Opcode::Test, tested, tested, truth != isNegation ? 1 : 0);
    return {code_.emitJump(), !isNegation};
}

void ExpressionCoder::continueIf(bool wanted, Expression& e) {
    evaluate(e);
    if (knownTruth(e) != wanted) {
        const Exit exit = jumpIf(!wanted, e);
        exitsFor(!wanted, e).push_back(exit);
    }
    code_.land(std::exchange(exitsFor(wanted, e), {}));
}

void ExpressionCoder::applyUnary(Token op, Expression& e) {
    op == Token::Not ? negateTruth(e) : negateNumber(e);
}

void ExpressionCoder::negateNumber(Expression& e) {
    settle(e);
    if (const Value known = e.is(Form::Constant) ? code_.prototype().constants[e.index] : Value(); known.isNumber()) {
        e = constant(Value::number(-known.asNumber()));
        return;
    }
    const int operand = placeInAnyRegister(e);
    release(e);
    become(e, Form::Unplaced, code_.emit(Opcode::Unm, 0, operand, 0));
}

void ExpressionCoder::negateTruth(Expression& e) {
    evaluate(e);
    if (const std::optional<bool> truth = knownTruth(e)) {
        e.form = *truth ? Form::False : Form::True;
    } else if (e.is(Form::Comparison)) {
        invert(e);
    } else {
        loadSomewhere(e);
        release(e);
        become(e, Form::Unplaced, code_.emit(Opcode::Not, 0, e.index, 0));
    }
    std::swap(e.whenTrue, e.whenFalse);
    for (const bool truth : {false, true}) {
        for (Exit& exit : exitsFor(truth, e)) exit.carriesValue = false;
    }
}

void ExpressionCoder::prepareLeft(Token op, Expression& left) {
    if (op == Token::And || op == Token::Or) {
        continueIf(op == Token::And, left);
    } else if (op == Token::Concat) {
        placeInNextRegister(left);
    } else {
        operandFor(left);
    }
}

void ExpressionCoder::applyBinary(Token op, Expression& left, Expression& right) {
    if (op == Token::Concat) return concatenate(left, right);
    if (op != Token::And && op != Token::Or) return calculate(op, left, right);

    evaluate(right);
    Exits early = std::move(exitsFor(op == Token::Or, left));
    Exits& late = exitsFor(op == Token::Or, right);
    early.insert(early.end(), late.begin(), late.end());
    late = std::move(early);
    left = std::move(right);
}

// The operator groups to the right, so a chain grows one CONCAT downwards.
void ExpressionCoder::concatenate(Expression& left, Expression& right) {
    settle(right);
    if (right.is(Form::Unplaced) && code_.at(right.index).opcode() == Opcode::Concat) {
        code_.at(right.index).setB(left.index);
    } else {
        placeInNextRegister(right);
        release(right);
        become(right, Form::Unplaced, code_.emit(Opcode::Concat, 0, left.index, right.index));
    }
    release(left);
    become(left, Form::Unplaced, right.index);
}

void ExpressionCoder::calculate(Token op, Expression& left, Expression& right) {
    int first = operandFor(left);
    int second = operandFor(right);
    release(right);
    release(left);
    const Operation& operation = *std::ranges::find(kOperations, op, &Operation::token);
    if (operation.swapsOperands) std::swap(first, second);
    if (OperandUse::of(operation.opcode) & OperandUse::kTest) {
        code_.emit(operation.opcode, operation.expected, first, second);
        become(left, Form::Comparison, code_.emitJump());
    } else {
        become(left, Form::Unplaced, code_.emit(operation.opcode, 0, first, second));
    }
}

}  // namespace kestrel::lua
