/*
 * Parses expressions and emits their code as it reads. An Expression says where a value is or how
 * to get it, and is put into a register as late as possible, so that its user can still choose.
 * expression() climbs by binding strength over operands, and suffixedExpression() extends a
 * primary one by fields, keys and calls. The last value of a list is left unplaced, because a call
 * there may still be asked for more results or fewer. Calls, lists and constructors all count on
 * their values lying in consecutive registers, so the order of placing matters.
 */
#include <algorithm>
#include <array>
#include <bit>
#include <limits>

#include "lua/compiler/parser.h"

namespace kestrel::lua {
namespace {

using Form = Expression::Form;

/// An operator that holds its right side less tightly than its left groups to the right.
struct Binding {
    Token token;
    int left;
    int right;
};

// In `a - b - c` the right side is read with 6, the second minus has 6 on its left and ends it, so
// the result is `(a - b) - c`. In `a .. b .. c` the right side is read with 4, and the second
// operator with its 5 goes into it.
constexpr Binding kBindings[] = {{Token::kOr, 1, 1},           {Token::kAnd, 2, 2},     {Token::kEqual, 3, 3},
                                 {Token::kNotEqual, 3, 3},     {Token::kLess, 3, 3},    {Token::kLessEqual, 3, 3},
                                 {Token::kGreaterEqual, 3, 3}, {Token::kGreater, 3, 3}, {Token::kConcat, 5, 4},
                                 {Token::kPlus, 6, 6},         {Token::kMinus, 6, 6},   {Token::kStar, 7, 7},
                                 {Token::kSlash, 7, 7},        {Token::kPower, 10, 9}};
// Between product and power: `-x ^ 2` negates the power, since 10 is above 8, while `-x * y`
// negates x alone, since 7 is not.
constexpr int kUnaryBinding = 8;

/// Every token that follows an operand is looked up, so the bindings are laid out by token.
constexpr auto kBindingOf = [] {
    // An entry that stays null marks a token that is no binary operator, and expression() ends
    // there.
    std::array<const Binding*, static_cast<std::size_t>(Token::kEndOfInput) + 1> table{};
    for (const Binding& binding : kBindings) table[static_cast<std::size_t>(binding.token)] = &binding;
    return table;
}();

constexpr int kMaxFields = std::numeric_limits<int>::max() - 2;
constexpr const char* kConstructorItems = "items in a constructor";

}  // namespace

// Takes in operators as long as their left binding is above `tighterThan`, and leaves the first
// one that is not for the caller.
Expression Parser::expression(int tighterThan) {
    const auto nested = nest();
    Expression left;
    // The token is kept first, because accept() moves past it.
    if (const Token unary = lexer_.token(); accept(Token::kNot) || accept(Token::kMinus)) {
        left = expression(kUnaryBinding);
        coder().applyUnary(unary, left);
    } else {
        left = operand();
    }
    for (;;) {
        const Binding* binding = kBindingOf[static_cast<std::size_t>(lexer_.token())];
        if (!binding || binding->left <= tighterThan) return left;
        lexer_.advance();
        // The code of the right side follows at once, so whatever the operator needs done to its
        // left side has to be emitted before.
        coder().prepareLeft(binding->token, left);
        Expression right = expression(binding->right);
        coder().applyBinary(binding->token, left, right);
    }
}

Expression Parser::operand() {
    if (at(Token::kNumber) || at(Token::kString)) {
        Expression literal = coder().constant(lexer_.value());
        lexer_.advance();
        return literal;
    }
    if (accept(Token::kNil)) return {Form::kNil};
    if (accept(Token::kTrue)) return {Form::kTrue};
    if (accept(Token::kFalse)) return {Form::kFalse};
    // The line is read after `function` was passed, so it is the one reading reached with the
    // token that follows.
    if (accept(Token::kFunction)) return functionBody(false, lexer_.line());
    return at(Token::kOpenBrace) ? tableConstructor() : suffixedExpression();
}

Expression Parser::primaryExpression() {
    if (at(Token::kName)) return function_->resolve(expectName());
    const int line = lexer_.line();
    if (!accept(Token::kOpenParen)) lexer_.fail("unexpected symbol");
    Expression inner = expression();
    expectClosing(Token::kCloseParen, Token::kOpenParen, line);
    // Evaluating here ends the life of the inner expression as a call or a variable: by the rules
    // of the language `(f())` stands for one value.
    coder().evaluate(inner);
    return inner;
}

Expression Parser::suffixedExpression() {
    Expression e = primaryExpression();
    for (;;) {
        if (at(Token::kDot)) {
            field(e);
        } else if (at(Token::kOpenBracket)) {
            // The table is fixed in a register before the key is parsed, because the key may emit
            // code of its own.
            coder().placeInAnyRegister(e);
            Expression key = bracketedKey();
            coder().index(e, key);
        } else if (accept(Token::kColon)) {
            Expression name = nameConstant();
            coder().lookUpMethod(e, name);
            callArguments(e);
        } else if (at(Token::kOpenParen) || at(Token::kString) || at(Token::kOpenBrace)) {
            // callArguments() takes the register of the function as the base of the call and
            // expects the arguments right behind it, so any register will not do here.
            coder().placeInNextRegister(e);
            callArguments(e);
        } else {
            return e;
        }
    }
}

Expression Parser::nameConstant() {
    return coder().constant(expectName());
}

// Passes the current token unchecked, so callers make sure that it is the opening bracket.
Expression Parser::bracketedKey() {
    lexer_.advance();
    Expression key = expression();
    coder().settle(key);
    expect(Token::kCloseBracket);
    return key;
}

// Starts at the dot or the colon.
void Parser::field(Expression& table) {
    coder().placeInAnyRegister(table);
    lexer_.advance();
    Expression name = nameConstant();
    coder().index(table, name);
}

Parser::ValueList Parser::argumentList() {
    // operand() takes just the literal or the constructor, so in `f"x".y` the field belongs to the
    // result of the call.
    if (at(Token::kString) || at(Token::kOpenBrace)) return {1, operand()};
    if (!at(Token::kOpenParen)) lexer_.fail("function arguments expected");
    const int line = lexer_.line();
    // A parenthesis on a new line could continue the call or begin another statement, so it is
    // refused rather than guessed at.
    if (line != lexer_.previousLine()) lexer_.fail("ambiguous syntax (function call x new statement)");
    lexer_.advance();
    ValueList arguments = at(Token::kCloseParen) ? ValueList() : expressionList();
    expectClosing(Token::kCloseParen, Token::kOpenParen, line);
    return arguments;
}

void Parser::callArguments(Expression& callee) {
    const int line = lexer_.line();
    // Read before the arguments are parsed; the callee is in its register by then.
    const int base = callee.index;
    ValueList arguments = argumentList();
    const bool isOpen = arguments.last.is(Form::kCall);
    if (isOpen) {
        coder().setResultCount(arguments.last, LUA_MULTRET);
    } else if (arguments.count > 0) {
        coder().placeInNextRegister(arguments.last);
    }
    // The operand counts the function and its arguments: with base 3 and arguments in 4 and 5 the
    // first free register is 6, which gives 3. Zero means that the arguments reach as far as the
    // results of the last call. The final 2 stands for one result, until setResultCount() changes
    // it.
    callee = {Form::kCall, code().emit(Opcode::kCall, base, isOpen ? 0 : code().firstFree() - base, 2)};
    code().setLineOfLast(line);
    // The function and its arguments are used up, and the base register stays taken for the one
    // result.
    code().releaseFrom(base + 1);
}

Parser::ValueList Parser::expressionList() {
    ValueList values{1, expression()};
    while (accept(Token::kComma)) {
        coder().placeInNextRegister(values.last);
        values = {values.count + 1, expression()};
    }
    return values;
}

// Leaves exactly `wanted` values in registers: a last call makes up the difference, or else nils do.
void Parser::fitToCount(ValueList& values, int wanted) {
    const int missing = wanted - values.count;
    if (values.last.is(Form::kCall)) {
        coder().setResultCount(values.last, std::max(0, missing + 1));
    } else {
        if (values.count > 0) coder().placeInNextRegister(values.last);
        if (missing > 0) code().emitNils(code().firstFree(), missing);
    }
    code().takeRegisters(missing);
}

Expression Parser::tableConstructor() {
    const int line = lexer_.line();
    Constructor constructor{code().takeRegisters(1)};
    // The sizes are not known yet, so zeros hold their place until the closing brace.
    const int pc = code().emit(Opcode::kNewTable, constructor.table, 0, 0);
    expect(Token::kOpenBrace);
    do {
        // Older scripts part the list from the fields by a semicolon, even when one of the two is empty.
        accept(Token::kSemicolon);
        if (at(Token::kCloseBrace)) break;
        // An item is placed when something follows it, and then counts for one value. In `{f(),
        // g()}` f gives one value and g all of its results; a separator before the brace does not
        // change that.
        placeLastItem(constructor);
        // A name begins both `{x}` and `{x = 1}`, so the token behind it decides.
        const bool isNamed = at(Token::kOpenBracket) || (at(Token::kName) && lexer_.peek() == Token::kAssign);
        isNamed ? namedField(constructor) : listItem(constructor);
    } while (accept(Token::kComma) || accept(Token::kSemicolon));
    expectClosing(Token::kCloseBrace, Token::kOpenBrace, line);

    if (constructor.lastItem && constructor.lastItem->is(Form::kCall)) {
        coder().setResultCount(*constructor.lastItem, LUA_MULTRET);
        storeItems(constructor, Opcode::kSetListO);
    } else {
        placeLastItem(constructor);
        // placeLastItem() may have just stored a full batch, and then nothing is left.
        if (constructor.unstored > 0) storeItems(constructor, Opcode::kSetList);
    }
    code().at(pc).setB(encodeArraySize(constructor.items));
    // Five fields give 3, the number of bits in 5, and none give 0.
    code().at(pc).setC(static_cast<int>(std::bit_width(static_cast<unsigned>(constructor.fields))));
    return {Form::kPlaced, constructor.table};
}

void Parser::namedField(Constructor& constructor) {
    lexer_.checkLimit(++constructor.fields, kMaxFields, kConstructorItems);
    const int firstFree = code().firstFree();
    Expression key = at(Token::kName) ? nameConstant() : bracketedKey();
    expect(Token::kAssign);
    Expression target{Form::kPlaced, constructor.table};
    coder().index(target, key);
    Expression value = expression();
    coder().assign(target, value);
    // The key and the value are dropped, but list items waiting in lower registers stay.
    code().releaseFrom(firstFree);
}

void Parser::listItem(Constructor& constructor) {
    constructor.lastItem = expression();
    // storeItems() puts the item count less one into the Bx operand, hence this limit.
    lexer_.checkLimit(++constructor.items, Instruction::kMaxBx, kConstructorItems);
    ++constructor.unstored;
}

void Parser::placeLastItem(Constructor& constructor) {
    if (!constructor.lastItem) return;
    coder().placeInNextRegister(*constructor.lastItem);
    constructor.lastItem.reset();
    // Storing by batches keeps a long list from using up the registers.
    if (constructor.unstored == kListBatch) storeItems(constructor, Opcode::kSetList);
}

void Parser::storeItems(Constructor& constructor, Opcode opcode) {
    // The operand is the position of the last item counted from zero, so 2 after three items. An
    // open call counts as one item.
    code().emitBx(opcode, constructor.table, constructor.items - 1);
    code().releaseFrom(constructor.table + 1);
    constructor.unstored = 0;
}

}  // namespace kestrel::lua
