/*
 * Turns a chunk into prototypes, one for each function, while the tokens pass by once. compile()
 * and functionBody() follow the same course: make a prototype, open a scope on it, point function_
 * at that scope, parse, then call finishFunction(). The vectors move from a workspace into the
 * prototype at the start and back at the end, with functionDepth_ choosing the workspace.
 * newPrototype() must therefore run before constantRoom(), which looks at the workspace lent last.
 */
#include "lua/compiler/parser.h"

#include "base/format.h"
#include "lua/core/universe.h"

namespace kestrel::lua {
namespace {

// Statements and expressions draw on the same count, which bounds how deeply the parser calls
// itself.
constexpr int kMaxNesting = 200;
constexpr int kMaxParameters = 100;

}  // namespace

Parser::Parser(lua_State* L, std::string_view source, String* chunkName)
    : L_(L), chunkName_(chunkName), lexer_(L, source, chunkName) {}

Prototype* Parser::compile(lua_State* L, std::string_view source, String* chunkName) {
    Parser parser(L, source, chunkName);
    Prototype& prototype = parser.newPrototype(0);
    FunctionScope main(parser.lexer_, prototype, nullptr, parser.constantRoom());
    const ScopedValue inside(parser.function_, &main);
    parser.statements();
    // statements() also stops at a stray `end`, `else`, `elseif` or `until`, which would otherwise
    // cut the chunk short without a message.
    if (!parser.at(Token::kEndOfInput)) parser.lexer_.fail("<eof> expected");
    parser.finishFunction();
    return &main.code.prototype();
}

bool Parser::accept(Token token) {
    if (!at(token)) return false;
    lexer_.advance();
    return true;
}

void Parser::expect(Token token) {
    if (!accept(token)) lexer_.fail(format("`%s' expected", tokenText(token).c_str()));
}

void Parser::expectClosing(Token closing, Token opening, int openingLine) {
    if (at(closing) || openingLine == lexer_.line()) return expect(closing);
    lexer_.fail(format("`%s' expected (to close `%s' at line %d)", tokenText(closing).c_str(),
                       tokenText(opening).c_str(), openingLine));
}

String* Parser::expectName() {
    if (!at(Token::kName)) lexer_.fail("<name> expected");
    String* name = lexer_.value().asString();
    lexer_.advance();
    return name;
}

// The caller has to hold on to the result for as long as its level lasts, since the level ends
// with it.
ScopedValue<int> Parser::nest() {
    if (nesting_ == kMaxNesting) lexer_.fail("too many syntax levels");
    return {nesting_, nesting_ + 1};
}

void Parser::declareLocal(std::string_view name) {
    function_->declareLocal(L_->universe.intern(name));
}

Prototype& Parser::newPrototype(int line) {
    auto* prototype = L_->universe.create<Prototype>();
    prototype->source = chunkName_;
    prototype->lineDefined = line;
    lendWorkspace(*prototype);
    return *prototype;
}

void Parser::finishFunction() {
    function_->finish();
    takeBackWorkspace(code().prototype());
    code().prototype().seal(L_->universe.heap);
}

template <typename Move>
void Parser::pairVectors(Workspace& workspace, Prototype& prototype, Move move) {
    move(workspace.code, prototype.code);
    move(workspace.lines, prototype.lines);
    move(workspace.constants, prototype.constants);
    move(workspace.locals, prototype.locals);
    move(workspace.upvalueNames, prototype.upvalueNames);
    move(workspace.nested, prototype.nested);
}

// A syntax error leaves the vectors with the prototype, which is garbage then.
void Parser::lendWorkspace(Prototype& prototype) {
    // The main function gets workspace 0, a function inside it gets 1, and the next function at
    // that depth finds 1 already there. Growing a deque at its end leaves references to its
    // elements valid, which the constant rooms of open functions rely on.
    if (workspaces_.size() == functionDepth_) workspaces_.emplace_back();
    pairVectors(workspaces_[functionDepth_++], prototype, [](auto& kept, auto& lent) { lent = std::move(kept); });
}

// The copy is exactly as large as its contents, which sealing would otherwise trim to.
void Parser::takeBackWorkspace(Prototype& prototype) {
    pairVectors(workspaces_[--functionDepth_], prototype, [](auto& kept, auto& lent) {
        kept = std::move(lent);
        lent.assign(kept.begin(), kept.end());
        kept.clear();
    });
}

Expression Parser::functionBody(bool isMethod, int line) {
    FunctionScope& outer = *function_;
    Prototype& prototype = newPrototype(line);
    FunctionScope inner(lexer_, prototype, &outer, constantRoom());
    const ScopedValue inside(function_, &inner);
    expect(Token::kOpenParen);
    if (isMethod) declareLocal("self");
    parameters();
    expect(Token::kCloseParen);
    statements();
    expectClosing(Token::kEnd, Token::kFunction, line);
    finishFunction();
    // function_ still points at the inner scope here, so the outer one is called directly.
    return outer.closureOf(inner);
}

void Parser::parameters() {
    Prototype& prototype = code().prototype();
    if (!at(Token::kCloseParen)) {
        do {
            prototype.isVararg = accept(Token::kDots);
            if (prototype.isVararg) break;
            if (!at(Token::kName)) lexer_.fail("<name> or `...' expected");
            function_->declareLocal(expectName());
        } while (accept(Token::kComma));
    }
    function_->activateLocals();
    // The limit comes before the narrowing to eight bits, so a count that would wrap is never
    // stored.
    lexer_.checkLimit(code().localCount(), kMaxParameters, "parameters");
    prototype.parameterCount = static_cast<std::uint8_t>(code().localCount());
    if (prototype.isVararg) {
        // Declared after the count was taken: `function f(a, ...)` has one parameter but two
        // locals.
        declareLocal("arg");
        function_->activateLocals();
    }
}

}  // namespace kestrel::lua
