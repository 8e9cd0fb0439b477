#pragma once

#include <deque>

#include "lua/compiler/function_scope.h"
#include "lua/core/scoped_value.h"

namespace kestrel::lua {

/// Compiles a chunk in one pass. Nothing is collected meanwhile, so what it makes needs no anchor.
class Parser {
public:
    /// The main function of source text. Raises a syntax error.
    static Prototype* compile(lua_State* L, std::string_view source, String* chunkName);

private:
    /// A list of expressions, all but the last of them in consecutive registers.
    struct ValueList {
        int count = 0;
        Expression last;
    };

    struct Constructor {
        int table = 0;
        int items = 0;
        int fields = 0;
        /// List items that wait in registers, the one in `lastItem` included.
        int unstored = 0;
        std::optional<Expression> lastItem;
    };

    /// The vectors of a prototype, kept from one function to the next of the same depth so that they keep their
    /// room. A function being compiled has them, and gets copies of its own size when it is finished.
    struct Workspace {
        std::vector<Instruction> code;
        std::vector<int> lines;
        std::vector<Value> constants;
        std::vector<LocalVariable> locals;
        std::vector<String*> upvalueNames;
        std::vector<Prototype*> nested;
        ConstantIndex::Room constantRoom;
    };

    Parser(lua_State* L, std::string_view source, String* chunkName);

    Assembler& code() const { return function_->code; }
    ExpressionCoder& coder() const { return function_->coder; }

    // parser.cpp: tokens and functions
    bool at(Token token) const { return lexer_.token() == token; }
    bool accept(Token token);
    void expect(Token token);
    void expectClosing(Token closing, Token opening, int openingLine);
    String* expectName();
    [[nodiscard]] ScopedValue<int> nest();
    void declareLocal(std::string_view name);
    Prototype& newPrototype(int line);
    /// That of the newest prototype.
    ConstantIndex::Room& constantRoom() { return workspaces_[functionDepth_ - 1].constantRoom; }
    void finishFunction();
    template <typename Move>
    static void pairVectors(Workspace& workspace, Prototype& prototype, Move move);
    void lendWorkspace(Prototype& prototype);
    void takeBackWorkspace(Prototype& prototype);
    Expression functionBody(bool isMethod, int line);
    void parameters();

    // parser_expressions.cpp
    Expression expression(int tighterThan = 0);
    Expression operand();
    Expression suffixedExpression();
    Expression primaryExpression();
    Expression nameConstant();
    Expression bracketedKey();
    void field(Expression& table);
    void callArguments(Expression& callee);
    ValueList argumentList();
    ValueList expressionList();
    void fitToCount(ValueList& values, int wanted);
    Expression tableConstructor();
    void namedField(Constructor& constructor);
    void listItem(Constructor& constructor);
    void placeLastItem(Constructor& constructor);
    void storeItems(Constructor& constructor, Opcode opcode);

    // parser_statements.cpp
    bool atBlockEnd() const;
    void statements();
    void block();
    /// False when the statement has to be the last of its block.
    bool statement();
    void ifStatement(int line);
    Exits condition();
    void functionStatement(int line);
    void localStatement();
    void localFunction();
    void returnStatement();
    void leapStatement(FunctionScope::Leap kind, const char* complaint);
    void callOrAssignment();
    void addTarget(std::vector<Expression>& targets, Expression target);

    // parser_loops.cpp
    void whileStatement(int line);
    void repeatStatement(int line);
    void forStatement(int line);
    void numericFor(String* name, int line);
    void genericFor(String* firstName);
    int forBody(int prologueJump);

    lua_State* L_;
    String* chunkName_;
    Lexer lexer_;
    FunctionScope* function_ = nullptr;
    int nesting_ = 0;
    /// By the depth of the function. A deque, since the functions being compiled hold on to theirs.
    std::deque<Workspace> workspaces_;
    std::size_t functionDepth_ = 0;
};

}  // namespace kestrel::lua
