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
    if (test.is(Expression::Form::Constant)) test.form = Expression::Form::True;
    coder().continueIf(false, test);
    if (code().nextPc() - body > kLongestWhileCondition) lexer_.fail("`while' condition too complex");
    const Excerpt conditionCode = code().cutFrom(body);

    function_->enterBlock(true);
    expect(Token::Do);
    block();
    function_->landContinues();
    code().aim(toCondition, code().label());
    code().paste(conditionCode, test.whenTrue);
    expectClosing(Token::End, Token::While, line);
    function_->leaveBlock();
    code().aim(test.whenTrue, body);
}

void Parser::repeatStatement(int line) {
    const int body = code().label();
    function_->enterBlock(true);
    lexer_.advance();
    block();
    function_->landContinues();
    expectClosing(Token::Until, Token::Repeat, line);
    code().aim(condition(), body);
    function_->leaveBlock();
}

void Parser::forStatement(int line) {
    function_->enterBlock();
    lexer_.advance();
    String* name = expectName();
    if (accept(Token::Assign)) {
        numericFor(name, line);
    } else if (at(Token::Comma) || at(Token::In)) {
        genericFor(name);
    } else {
        lexer_.fail("`=' or `in' expected");
    }
    function_->leaveBlock();
    expectClosing(Token::End, Token::For, line);
    function_->leaveBlock();
}

void Parser::numericFor(String* name, int line) {
    const int control = code().firstFree();
    function_->declareLocal(name);
    declareLocal("(for limit)");
    declareLocal("(for step)");

    const auto place = [this](Expression bound) { coder().placeInNextRegister(bound); };
    place(expression());
    expect(Token::Comma);
    place(expression());
    place(accept(Token::Comma) ? expression() : coder().constant(Value::number(1)));
    code().emit(Opcode::Sub, control, control, control + 2);

    const int body = forBody(code().emitJump());
    code().aim(code().emitJump(Opcode::ForLoop, control), body);
    code().setLineOfLast(line);
}

void Parser::genericFor(String* firstName) {
    const int control = code().firstFree();
    declareLocal("(for generator)");
    declareLocal("(for state)");
    function_->declareLocal(firstName);
    int furtherNames = 0;
    for (; accept(Token::Comma); ++furtherNames) function_->declareLocal(expectName());
    expect(Token::In);

    const int line = lexer_.line();
    ValueList values = expressionList();
    fitToCount(values, kGeneratorCallSlots + furtherNames);
    code().requireRegisters(kGeneratorCallSlots);

    const int body = forBody(code().emitJump(Opcode::TForPrep, control));
    code().emit(Opcode::TForLoop, control, 0, furtherNames);
    code().setLineOfLast(line);
    code().aim(code().emitJump(), body);
}

// Returns where the body starts. The loop's block stays open for the instruction that closes the loop.
int Parser::forBody(int prologueJump) {
    function_->activateLocals();
    expect(Token::Do);
    function_->enterBlock(true);
    const int body = code().label();
    block();
    function_->landContinues();
    code().aim(prologueJump, code().label());
    return body;
}

}  // namespace kestrel::lua
