/*
 * Keeps track of which names a function being compiled can see, and turns each into a register, an
 * upvalue or a global. Scopes are chained through enclosing_, and a name that is not found locally
 * is searched for outwards. The search also records captures, from which leaveBlock and leap
 * decide whether a CLOSE is needed. Locals are declared first and activated later, and blocks are
 * entered and left in pairs.
 */
#include "lua/compiler/function_scope.h"

#include <algorithm>

namespace kestrel::lua {
namespace {

constexpr int kMaxLocals = 200;
constexpr int kMaxUpvalues = 32;

}  // namespace

FunctionScope::FunctionScope(const Lexer& lexer, Prototype& prototype, FunctionScope* enclosing,
                             ConstantIndex::Room& constantRoom)
    : code(lexer, prototype, constantRoom), lexer_(lexer), enclosing_(enclosing) {}

void FunctionScope::declareLocal(String* name) {
    declared_.push_back(name);
    lexer_.checkLimit(std::ssize(visible_) + std::ssize(declared_), kMaxLocals, "local variables");
}

void FunctionScope::activateLocals() {
    std::vector<LocalVariable>& records = code.prototype().locals;
    for (String* name : declared_) {
        visible_.push_back(static_cast<int>(records.size()));
        records.push_back({name, code.nextPc()});
    }
    declared_.clear();
    code.setLocalCount(static_cast<int>(visible_.size()));
    // setLocalCount only moves the counters, so the frame may still be too small for the new
    // locals.
    code.requireRegisters(0);
}

void FunctionScope::dropLocalsFrom(int count) {
    for (const int record : std::span(visible_).subspan(count)) code.prototype().locals[record].endPc = code.nextPc();
    visible_.resize(count);
    code.setLocalCount(count);
}

Expression FunctionScope::resolve(String* name) {
    const std::optional<Variable> variable = find(name);
    if (!variable) return {Expression::Form::kGlobal, code.constant(name)};
    return {variable->isLocal ? Expression::Form::kLocal : Expression::Form::kUpvalue, variable->index};
}

std::optional<FunctionScope::Variable> FunctionScope::find(String* name) {
    // Going down from the highest register finds the innermost of several locals with the same
    // name. Names are compared by address, which works because the lexer interns them.
    for (int reg = code.localCount() - 1; reg >= 0; --reg) {
        if (code.prototype().locals[visible_[reg]].name == name) return Variable{true, reg};
    }
    const std::optional<Variable> outer = enclosing_ ? enclosing_->find(name) : std::nullopt;
    if (!outer) return std::nullopt;
    if (outer->isLocal) enclosing_->noteCapture(outer->index);
    // Every function on the way gets an upvalue too. If the third of three nested functions uses a
    // local of the first, the second captures the local and the third captures the second's
    // upvalue.
    return Variable{false, upvalueFor(*outer, name)};
}

// A local outside every block is closed by the function's return.
void FunctionScope::noteCapture(int reg) {
    // The innermost block that starts at or below the register owns it: with blocks starting at 0
    // and 3, register 2 belongs to the first.
    const auto owner =
        std::find_if(blocks_.rbegin(), blocks_.rend(), [reg](const Block& block) { return block.outerLocals <= reg; });
    if (owner != blocks_.rend()) owner->hasCapturedLocal = true;
}

int FunctionScope::upvalueFor(Variable outer, String* name) {
    const auto index = std::ranges::find(upvalues_, outer) - upvalues_.begin();
    if (index == std::ssize(upvalues_)) {
        lexer_.checkLimit(index + 1, kMaxUpvalues, "upvalues");
        upvalues_.push_back(outer);
        code.prototype().upvalueNames.push_back(name);
    }
    return static_cast<int>(index);
}

void FunctionScope::enterBlock(bool isLoop) {
    blocks_.push_back({code.localCount(), isLoop});
}

void FunctionScope::leaveBlock() {
    const Block& block = blocks_.back();
    dropLocalsFrom(block.outerLocals);
    if (block.hasCapturedLocal) code.emit(Opcode::kClose, block.outerLocals, 0, 0);
    // The breaks land behind the CLOSE, as leap emits one itself where the blocks being left need
    // it.
    code.land(block.breaks);
    blocks_.pop_back();
}

bool FunctionScope::leap(Leap kind) {
    const auto loop = std::find_if(blocks_.rbegin(), blocks_.rend(), [](const Block& block) { return block.isLoop; });
    if (loop == blocks_.rend()) return false;
    // The jump passes over the CLOSE that leaveBlock emits at the end of each inner block, so one
    // has to come before it.
    if (std::any_of(blocks_.rbegin(), loop, [](const Block& block) { return block.hasCapturedLocal; })) {
        code.emit(Opcode::kClose, loop->outerLocals, 0, 0);
    }
    (kind == Leap::kBreak ? loop->breaks : loop->continues).push_back({code.emitJump()});
    return true;
}

void FunctionScope::landContinues() {
    // The loop's own block must be the innermost one here, so the blocks of its body have to be
    // left first.
    code.land(blocks_.back().continues);
}

void FunctionScope::finish() {
    dropLocalsFrom(0);
    code.emit(Opcode::kReturn, 0, 1, 0);
    code.prototype().upvalueCount = static_cast<std::uint8_t>(upvalues_.size());
}

Expression FunctionScope::closureOf(const FunctionScope& nested) {
    const int pc = code.emitBx(Opcode::kClosure, 0, code.addNested(&nested.code.prototype()));
    // These instructions are not run as such: CLOSURE reads one for each upvalue, in order, to
    // learn where to capture it from. They must follow it directly, and the expression refers to
    // the CLOSURE, not to the last of them.
    for (const Variable& source : nested.upvalues_) {
        code.emit(source.isLocal ? Opcode::kMove : Opcode::kGetUpval, 0, source.index, 0);
    }
    return {Expression::Form::kUnplaced, pc};
}

}  // namespace kestrel::lua
