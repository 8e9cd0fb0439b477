#pragma once

#include "lua/compiler/assembler.h"

namespace kestrel::lua {

/// An expression whose last instruction is held back until it is known where the value is wanted.
struct Expression {
    enum class Form {
        kNil,
        kTrue,
        kFalse,
        /// `index` is that of the constant.
        kConstant,
        /// `index` is the register.
        kLocal,
        kUpvalue,
        /// `index` is that of the name's constant.
        kGlobal,
        /// `index` is the table's register and `key` an RK operand.
        kIndexed,
        /// `index` is the jump that is taken when the comparison holds.
        kComparison,
        /// `index` is the instruction that makes the value, and still lacks its A.
        kUnplaced,
        /// `index` is the register that has the value.
        kPlaced,
        /// `index` is the CALL, whose number of results can still change.
        kCall,
    };

    bool is(Form wanted) const { return form == wanted; }
    bool isVariable() const { return form >= Form::kLocal && form <= Form::kIndexed; }
    bool hasExits() const { return !whenTrue.empty() || !whenFalse.empty(); }

    Form form = Form::kNil;
    int index = 0;
    int key = 0;
    /// The jumps by which `and` and `or` leave early.
    Exits whenTrue;
    Exits whenFalse;
};

/// Turns expressions into code.
class ExpressionCoder {
public:
    explicit ExpressionCoder(Assembler& code) : code_(code) {}

    Expression constant(Value value) { return {Expression::Form::kConstant, code_.constant(value)}; }

    /// Emits the read of a variable, and cuts a call to one result.
    void evaluate(Expression& e);
    /// `evaluate`, and joins the exits too.
    void settle(Expression& e);
    void placeInNextRegister(Expression& e);
    int placeInAnyRegister(Expression& e);
    /// As an RK operand.
    int operandFor(Expression& e);
    /// `count` may be `LUA_MULTRET`.
    void setResultCount(const Expression& call, int count);

    void assign(const Expression& variable, Expression& value);
    /// `table` is in a register.
    void index(Expression& table, Expression& key);
    /// Leaves the method in the next register, with the object above it.
    void lookUpMethod(Expression& object, Expression& name);

    /// Goes on when the expression's truth is `wanted`, and leaves by the other list of exits when it is not.
    void continueIf(bool wanted, Expression& e);

    void applyUnary(Token op, Expression& e);
    /// Comes between the operands.
    void prepareLeft(Token op, Expression& left);
    void applyBinary(Token op, Expression& left, Expression& right);

private:
    void release(const Expression& e);
    void load(Expression& e, int reg);
    void loadSomewhere(Expression& e);
    void placeIn(Expression& e, int reg);
    void joinExits(Expression& e, int reg);
    void invert(const Expression& comparison);
    Exit jumpIf(bool truth, Expression& e);
    void negateNumber(Expression& e);
    void negateTruth(Expression& e);
    void concatenate(Expression& left, Expression& right);
    void calculate(Token op, Expression& left, Expression& right);

    Assembler& code_;
};

}  // namespace kestrel::lua
