/*
 * Compiles the loops, each with its test behind the body and a jump at the start that leads to the
 * test, except for `repeat`, which runs its body first. Every loop opens a block marked as a loop,
 * compiles the body in a block of its own, and lands its continues where the test or the loop
 * instruction begins. That block is left after the jump back or the test is emitted.
 */
#include "lua/compiler/parser.h"

namespace kestrel::lua {
namespace {

constexpr int kLongestWhileCondition = 100;
/// The generator is called on a copy of itself and its two arguments.
constexpr int kGeneratorCallSlots = 3;

}  // namespace

// The condition is moved behind the body, which saves a jump in each round.
void Parser::whileStatement(int line) {
    lexer_.advance();
    const int toCondition = code().emitJump();
    const int body = code().label();
    Expression test = expression();
    // Numbers and strings count as true, so no test is needed for them.
    if (test.is(Expression::Form::kConstant)) test.form = Expression::Form::kTrue;
    // The reverse of condition(): the code goes on when the test fails, and jumps when it holds.
    coder().continueIf(false, test);
    if (code().nextPc() - body > kLongestWhileCondition) lexer_.fail("`while' condition too complex");
    const Excerpt conditionCode = code().cutFrom(body);

    function_->enterBlock(true);
    expect(Token::kDo);
    block();
    function_->landContinues();
    code().aim(toCondition, code().label());
    // The jumps of the test move along with its code, so their places are handed over before they
    // are aimed at the body.
    code().paste(conditionCode, test.whenTrue);
    expectClosing(Token::kEnd, Token::kWhile, line);
    function_->leaveBlock();
    code().aim(test.whenTrue, body);
}

void Parser::repeatStatement(int line) {
    const int body = code().label();
    function_->enterBlock(true);
    lexer_.advance();
    block();
    function_->landContinues();
    expectClosing(Token::kUntil, Token::kRepeat, line);
    // The body's own block is closed by now, so the condition does not see the locals of the body.
    // The jumps taken when it fails lead back.
    code().aim(condition(), body);
    function_->leaveBlock();
}

void Parser::forStatement(int line) {
    function_->enterBlock();
    lexer_.advance();
    String* name = expectName();
    if (accept(Token::kAssign)) {
        numericFor(name, line);
    } else if (at(Token::kComma) || at(Token::kIn)) {
        genericFor(name);
    } else {
        lexer_.fail("`=' or `in' expected");
    }
    // Leaves the block that forBody() opened; the one left below holds the hidden variables.
    function_->leaveBlock();
    expectClosing(Token::kEnd, Token::kFor, line);
    function_->leaveBlock();
}

void Parser::numericFor(String* name, int line) {
    const int control = code().firstFree();
    // The three names stay inactive until forBody(), so in `for i = i, 9` the bound reads an outer
    // i.
    function_->declareLocal(name);
    declareLocal("(for limit)");
    declareLocal("(for step)");

    const auto place = [this](Expression bound) { coder().placeInNextRegister(bound); };
    place(expression());
    expect(Token::kComma);
    place(expression());
    place(accept(Token::kComma) ? expression() : coder().constant(Value::number(1)));
    // The first jump leads to kForLoop, which steps before it tests, so the step is taken off
    // beforehand: `for i = 1, 3` starts from 0.
    code().emit(Opcode::kSub, control, control, control + 2);

    const int body = forBody(code().emitJump());
    code().aim(code().emitJump(Opcode::kForLoop, control), body);
    code().setLineOfLast(line);
}

void Parser::genericFor(String* firstName) {
    const int control = code().firstFree();
    declareLocal("(for generator)");
    declareLocal("(for state)");
    function_->declareLocal(firstName);
    int furtherNames = 0;
    for (; accept(Token::kComma); ++furtherNames) function_->declareLocal(expectName());
    expect(Token::kIn);

    const int line = lexer_.line();
    ValueList values = expressionList();
    // `for k, v in pairs(t)` has one further name, so four values are wanted: generator, state, k
    // and v.
    fitToCount(values, kGeneratorCallSlots + furtherNames);
    code().requireRegisters(kGeneratorCallSlots);

    const int body = forBody(code().emitJump(Opcode::kTForPrep, control));
    code().emit(Opcode::kTForLoop, control, 0, furtherNames);
    code().setLineOfLast(line);
    // kTForLoop is no jump itself, unlike kForLoop, so one has to follow it directly.
    code().aim(code().emitJump(), body);
}

// Returns where the body starts. The loop's block stays open for the instruction that closes the loop.
int Parser::forBody(int prologueJump) {
    function_->activateLocals();
    expect(Token::kDo);
    function_->enterBlock(true);
    const int body = code().label();
    block();
    function_->landContinues();
    // The first entry and every `continue` arrive here, so the caller must emit the loop
    // instruction next.
    code().aim(prologueJump, code().label());
    return body;
}

}  // namespace kestrel::lua
