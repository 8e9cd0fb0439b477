/*
 * Compiles statements, choosing by the first token. Each statement starts with no registers in use
 * beyond those of the locals, because statements() frees the rest after each one, and assignments
 * and returns rely on that. New locals are declared first and become visible when activateLocals()
 * runs, so the place of that call decides which names an initial value can see. Jumps out of
 * conditions and branches are collected as Exits and landed once their target is reached.
 */
#include "lua/compiler/parser.h"

namespace kestrel::lua {

using Form = Expression::Form;
using Leap = FunctionScope::Leap;

bool Parser::atBlockEnd() const {
    return at(Token::kEnd) || at(Token::kElse) || at(Token::kElseIf) || at(Token::kUntil) || at(Token::kEndOfInput);
}

void Parser::statements() {
    const auto nested = nest();
    for (bool more = true; more && !atBlockEnd();) {
        // After `break` or `return` the loop ends, and if the block goes on regardless, the caller
        // misses its closing token and reports it.
        more = statement();
        accept(Token::kSemicolon);
        code().releaseFrom(code().localCount());
    }
}

void Parser::block() {
    function_->enterBlock();
    statements();
    function_->leaveBlock();
}

bool Parser::statement() {
    // Kept before the statement advances, for messages about a missing `end` and for the lines of
    // emitted code.
    const int line = lexer_.line();
    switch (lexer_.token()) {
        case Token::kIf: ifStatement(line); break;
        case Token::kWhile: whileStatement(line); break;
        case Token::kRepeat: repeatStatement(line); break;
        case Token::kFor: forStatement(line); break;
        case Token::kFunction: functionStatement(line); break;
        case Token::kLocal: localStatement(); break;
        // Unlike `break`, this need not be the last statement of its block.
        case Token::kContinue: leapStatement(Leap::kContinue, "no loop to continue"); break;
        case Token::kBreak: leapStatement(Leap::kBreak, "no loop to break"); return false;
        case Token::kReturn: returnStatement(); return false;
        case Token::kDo:
            lexer_.advance();
            block();
            expectClosing(Token::kEnd, Token::kDo, line);
            break;
        default: callOrAssignment(); break;
    }
    return true;
}

// Goes on when it holds, and returns the jumps that are taken when it does not.
Exits Parser::condition() {
    Expression test = expression();
    // Nil fails a test just as false does, so both are treated as one constant.
    if (test.is(Form::kNil)) test.form = Form::kFalse;
    coder().continueIf(true, test);
    // A member of a local is not moved by a plain return, so this saves a copy.
    return std::move(test.whenFalse);
}

void Parser::ifStatement(int line) {
    Exits toEnd;
    do {
        lexer_.advance();
        const Exits toNextBranch = condition();
        expect(Token::kThen);
        block();
        // The jump must be emitted before the failed test lands, or that path would run into it
        // and skip the next branch. The last branch falls through to the end and needs none.
        if (at(Token::kElseIf) || at(Token::kElse)) toEnd.push_back({code().emitJump()});
        code().land(toNextBranch);
    } while (at(Token::kElseIf));
    if (accept(Token::kElse)) block();
    code().land(toEnd);
    expectClosing(Token::kEnd, Token::kIf, line);
}

void Parser::functionStatement(int line) {
    lexer_.advance();
    Expression target = function_->resolve(expectName());
    while (at(Token::kDot)) field(target);
    // In `function a.b:c()` the loop has indexed a with b; the colon adds c as the last key and
    // gives the body its `self`.
    const bool isMethod = at(Token::kColon);
    if (isMethod) field(target);
    Expression closure = functionBody(isMethod, line);
    coder().assign(target, closure);
    // The assignment is emitted after the body was read, but is to count as the line of
    // `function`.
    code().setLineOfLast(line);
}

void Parser::localStatement() {
    lexer_.advance();
    if (accept(Token::kFunction)) return localFunction();
    int names = 0;
    do {
        function_->declareLocal(expectName());
        ++names;
    } while (accept(Token::kComma));
    ValueList values = accept(Token::kAssign) ? expressionList() : ValueList();
    // The values already lie in the registers of the new locals, so `local a, b = 1` needs only a
    // nil for b.
    fitToCount(values, names);
    // This comes after the values, so `local x = x` reads the outer x.
    function_->activateLocals();
}

// The name is visible in the body, so that the function can call itself.
void Parser::localFunction() {
    // The count is still that of the locals before this one, which makes it the register of the
    // new local.
    const Expression local{Form::kLocal, code().localCount()};
    function_->declareLocal(expectName());
    function_->activateLocals();
    Expression closure = functionBody(false, lexer_.line());
    coder().assign(local, closure);
}

void Parser::returnStatement() {
    lexer_.advance();
    ValueList values = atBlockEnd() || at(Token::kSemicolon) ? ValueList() : expressionList();
    int first = 0;
    if (values.last.is(Form::kCall)) {
        coder().setResultCount(values.last, LUA_MULTRET);
        // A single call, as in `return f(x)`, becomes a tail call; in `return 1, f(x)` it stays an
        // ordinary one.
        if (values.count == 1) code().at(values.last.index).setOpcode(Opcode::kTailCall);
        // No temporaries were in use before the list, so its values begin right above the locals.
        first = code().localCount();
        values.count = LUA_MULTRET;
    } else if (values.count == 1) {
        // A single value need not be in line with others, so a local can be returned from its own
        // register.
        first = coder().placeInAnyRegister(values.last);
    } else if (values.count > 1) {
        coder().placeInNextRegister(values.last);
        first = code().localCount();
    }
    // The operand is one more than the count: 1 for no values, 3 for two, and 0 for an open list,
    // since LUA_MULTRET is -1.
    code().emit(Opcode::kReturn, first, values.count + 1, 0);
}

void Parser::leapStatement(Leap kind, const char* complaint) {
    lexer_.advance();
    if (!function_->leap(kind)) lexer_.fail(complaint);
}

void Parser::callOrAssignment() {
    Expression first = suffixedExpression();
    // Calls and assignments begin alike and are told apart only now. A call that stands as a
    // statement keeps no results.
    if (first.is(Form::kCall)) return coder().setResultCount(first, 0);

    std::vector<Expression> targets;
    addTarget(targets, std::move(first));
    while (accept(Token::kComma)) addTarget(targets, suffixedExpression());
    expect(Token::kAssign);

    ValueList values = expressionList();
    if (values.count == std::ssize(targets)) {
        // The last value is still unplaced and goes straight to its target. In `a, b = b, a` the
        // old b waits in a register, b gets a, and then the loop below gives a the waiting value.
        coder().assign(targets.back(), values.last);
        targets.pop_back();
    } else {
        fitToCount(values, static_cast<int>(targets.size()));
    }
    // Each round takes the value on top, and relies on assign() to free its register so that the
    // next one down is on top.
    for (; !targets.empty(); targets.pop_back()) {
        Expression topmost{Form::kPlaced, code().firstFree() - 1};
        coder().assign(targets.back(), topmost);
    }
}

// Targets are assigned from the last to the first, so those that index with a local to be assigned get a copy of it.
void Parser::addTarget(std::vector<Expression>& targets, Expression target) {
    if (!target.isVariable()) lexer_.fail("syntax error");
    // Each value needs a register, so a longer list could not be compiled anyway.
    if (std::ssize(targets) == kMaxRegisters) code().requireRegisters(kMaxRegisters);
    // In `t[i], i = 1, 2` i is assigned first, so t[i] is made to use a copy of the old i. In `i,
    // t[i] = 1, 2` the indexed target goes first and needs none, which is why only earlier targets
    // are searched.
    if (target.is(Form::kLocal)) {
        bool needsCopy = false;
        for (Expression& earlier : targets) {
            for (int* reg : {&earlier.index, &earlier.key}) {
                if (!earlier.is(Form::kIndexed) || *reg != target.index) continue;
                *reg = code().firstFree();
                needsCopy = true;
            }
        }
        // The first free register did not change during the search, so every operand replaced
        // there names the one that is taken now, and a single copy serves them all.
        if (needsCopy) code().emit(Opcode::kMove, code().takeRegisters(1), target.index, 0);
    }
    targets.push_back(std::move(target));
}

}  // namespace kestrel::lua
