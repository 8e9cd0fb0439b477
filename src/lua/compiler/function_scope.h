#pragma once

#include <optional>
#include <vector>

#include "lua/compiler/expression_coder.h"

namespace kestrel::lua {

/// A function being compiled, with its blocks and the names that are visible in it.
class FunctionScope {
public:
    enum class Leap { kBreak, kContinue };

    FunctionScope(const Lexer& lexer, Prototype& prototype, FunctionScope* enclosing,
                  ConstantIndex::Room& constantRoom);

    /// Announces a local, which is not visible before `activateLocals`.
    void declareLocal(String* name);
    /// The declared locals take the registers above those of the visible ones.
    void activateLocals();
    /// A local, an upvalue or a global.
    Expression resolve(String* name);

    void enterBlock(bool isLoop = false);
    /// The `break` statements of a loop land behind it.
    void leaveBlock();
    /// Jumps out of the body of the innermost loop; false when there is none.
    bool leap(Leap kind);
    /// The `continue` statements of the current loop land on the next instruction.
    void landContinues();

    /// Emits the last RETURN.
    void finish();
    /// Emits the code that makes a closure of a finished function nested in this one.
    Expression closureOf(const FunctionScope& nested);

    Assembler code;
    ExpressionCoder coder{code};

private:
    struct Block {
        int outerLocals = 0;
        bool isLoop = false;
        bool hasCapturedLocal = false;
        Exits breaks;
        Exits continues;
    };

    /// A local or an upvalue.
    struct Variable {
        bool operator==(const Variable&) const = default;

        bool isLocal = false;
        int index = 0;
    };

    std::optional<Variable> find(String* name);
    void noteCapture(int reg);
    int upvalueFor(Variable outer, String* name);
    void dropLocalsFrom(int count);

    const Lexer& lexer_;
    FunctionScope* enclosing_;
    std::vector<Block> blocks_;
    std::vector<String*> declared_;
    /// By register, the index of the local's record in the prototype.
    std::vector<int> visible_;
    /// What each upvalue is in the enclosing function.
    std::vector<Variable> upvalues_;
};

}  // namespace kestrel::lua
