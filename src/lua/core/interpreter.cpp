/*
 * Runs a thread's steps until the frame that the host entered returns or the thread is suspended.
 * `interpret` chooses between two builds of one loop, with and without hooks, and chooses again
 * when a native changes the hook mask. Each step first tries a short cut; if that does not apply,
 * executeInFull carries out the instruction from the frame's saved `pc`. The loop works on its own
 * copies of the frame's base and `pc`, so it writes `pc` back before work that may raise an error,
 * and reads the base again after work that may move the stack.
 */
#include "lua/core/interpreter.h"

#include <functional>

#include "base/numbers.h"
#include "lua/core/calls.h"
#include "lua/core/collector.h"
#include "lua/core/hooks.h"
#include "lua/core/operators.h"

// The interpreter's members only stay in machine registers while none of its functions is really called.
#define LUA_INLINE [[gnu::always_inline]] inline

// Steps whose code ends alike must each keep their own jump to the next step, or they share one that guesses worse.
#if defined(__clang__)
#define LUA_OWN_JUMPS
#else
#define LUA_OWN_JUMPS gnu::optimize("no-crossjumping")
#endif

namespace kestrel::lua {
namespace {

/// How many `__index` tables a short cut follows.
constexpr int kInheritanceDepth = 8;

// kDone covers both a return to the host and a suspension; kHooksChanged asks `interpret` to pick
// the loop again and go on.
enum class Stop { kDone, kHooksChanged };

/// Runs steps by their short cuts. A function that returns a bool says whether its short cut applied; where it did
/// not, nothing has changed and the instruction is run in full.
template <bool kHooked>
class Interpreter {
public:
    explicit Interpreter(lua_State* state) : L(state) {}

    // Starts on a cache line, so that where the linker happens to put it cannot move the loop across line boundaries:
    // the same code has run a quarter slower for that alone. The interpreter is a local here, so that its members stay
    // in machine registers.
    [[gnu::noinline, gnu::aligned(64), LUA_OWN_JUMPS]] static Stop run(lua_State* L) {
        // In the order of `Action`. Each step jumps to the next step's code by itself, so the processor learns what
        // follows each kind of step, where one shared jump would have to guess among them all.
        static const void* const kTargets[] = {
            &&onMove,
            &&onLoadConstant,
            &&onLoadConstantAndSkip,
            &&onLoadNils,
            &&onGetUpvalue,
            &&onSetUpvalue,
            &&onGetGlobal,
            &&onSetGlobal,
            &&onGetField,
            &&onGetIndexR,
            &&onGetIndexK,
            &&onGetMethod,
            &&onSetField,
            &&onSetFieldToConstant,
            &&onSetIndexR,
            &&onSetIndexRToConstant,
            &&onSetIndexK,
            &&onNewTable,
            &&onAddRr,
            &&onAddRk,
            &&onAddKr,
            &&onSubRr,
            &&onSubRk,
            &&onSubKr,
            &&onMulRr,
            &&onMulRk,
            &&onMulKr,
            &&onDivRr,
            &&onDivRk,
            &&onDivKr,
            &&onNegate,
            &&onNot,
            &&onJump,
            &&onEqualRr,
            &&onEqualRk,
            &&onLessRr,
            &&onLessRk,
            &&onLessKr,
            &&onLessEqualRr,
            &&onLessEqualRk,
            &&onLessEqualKr,
            &&onTest,
            &&onTestAndCopy,
            &&onCall,
            &&onTailCall,
            &&onReturn,
            &&onNumericLoop,
            &&onGenericLoop,
            &&onClose,
            &&onStoreList,
            &&onClosure,
            &&onConcatenate,
            &&onInFull,
        };
        // This checks the length alone. The order must be kept equal to that of `Action` by hand,
        // or steps run the wrong code.
        static_assert(std::size(kTargets) == static_cast<std::size_t>(Action::kInFull) + 1);

        Interpreter self(L);
        const Step* s = nullptr;
        self.enterFrame();
        // The first step goes through the same entry as later ones, so it gets its hooks too.
        // Without hooks the label is a plain dispatch.
        goto hooks;
        // clang-format off
#define LUA_NEXT                                                  \
    do {                                                          \
        if constexpr (kHooked) goto hooks;                        \
        s = self.pc_++;                                           \
        goto* kTargets[static_cast<std::uint8_t>(s->action)];     \
    } while (false)
    hooks:
        if constexpr (kHooked) {
            // A hook may suspend the thread, in which case the step has not run and the frame's
            // `pc` still points at it. It may also move the stack, hence the new base.
            runStepHooks(L, self.pc_);
            if (L->suspended) return Stop::kDone;
            self.base_ = L->frame->base;
        }
        s = self.pc_++;
        goto* kTargets[static_cast<std::uint8_t>(s->action)];
        onMove: self.base_[s->a] = self.base_[s->b]; LUA_NEXT;
        onLoadConstant: self.base_[s->a] = s->constant; LUA_NEXT;
        onLoadConstantAndSkip: self.base_[s->a] = s->constant, ++self.pc_; LUA_NEXT;
        onLoadNils: self.loadNils(*s); LUA_NEXT;
        onGetUpvalue: self.base_[s->a] = self.upvalue(*s); LUA_NEXT;
        onSetUpvalue: self.upvalue(*s) = self.base_[s->a]; LUA_NEXT;
        // LUA_NEXT jumps away, so `goto inFull` is reached only when the short cut has returned
        // false. Globals are fields of the closure's environment and share the code for fields.
        onGetGlobal: if (self.getField(*s, self.closure()->environment)) LUA_NEXT; goto inFull;
        onSetGlobal: if (self.setField(*s, self.closure()->environment, self.base_[s->a])) LUA_NEXT; goto inFull;
        onGetField: if (self.getField(*s, self.base_[s->b])) LUA_NEXT; goto inFull;
        onGetIndexR: if (self.getIndex(*s, self.base_[s->c])) LUA_NEXT; goto inFull;
        onGetIndexK: if (self.getIndex(*s, s->constant)) LUA_NEXT; goto inFull;
        onGetMethod: if (self.getMethod(*s)) LUA_NEXT; goto inFull;
        onSetField: if (self.setField(*s, self.base_[s->a], self.base_[s->c])) LUA_NEXT; goto inFull;
        onSetFieldToConstant: if (self.setField(*s, self.base_[s->a], self.storedConstant(*s))) LUA_NEXT; goto inFull;
        onSetIndexR: if (self.setIndex(*s, self.base_[s->b], self.base_[s->c])) LUA_NEXT; goto inFull;
        onSetIndexRToConstant: if (self.setIndex(*s, self.base_[s->b], s->constant)) LUA_NEXT; goto inFull;
        onSetIndexK: if (self.setIndex(*s, s->constant, self.base_[s->c])) LUA_NEXT; goto inFull;
        onNewTable: self.newTable(*s); LUA_NEXT;
        // No type test is needed before the sum: an operand that is no number makes it NaN, which
        // `result` turns down. A genuine NaN, such as 0/0, takes the full way as well.
        onAddRr: if (self.result(*s, self.number(s->b) + self.number(s->c))) LUA_NEXT; goto inFull;
        onAddRk: if (self.result(*s, self.number(s->b) + self.number(*s))) LUA_NEXT; goto inFull;
        onAddKr: if (self.result(*s, self.number(*s) + self.number(s->b))) LUA_NEXT; goto inFull;
        onSubRr: if (self.result(*s, self.number(s->b) - self.number(s->c))) LUA_NEXT; goto inFull;
        onSubRk: if (self.result(*s, self.number(s->b) - self.number(*s))) LUA_NEXT; goto inFull;
        // In the Kr steps the constant is the left operand and the register in `b` the right one,
        // so for subtraction, division and order the sides must not be swapped.
        onSubKr: if (self.result(*s, self.number(*s) - self.number(s->b))) LUA_NEXT; goto inFull;
        onMulRr: if (self.result(*s, self.number(s->b) * self.number(s->c))) LUA_NEXT; goto inFull;
        onMulRk: if (self.result(*s, self.number(s->b) * self.number(*s))) LUA_NEXT; goto inFull;
        onMulKr: if (self.result(*s, self.number(*s) * self.number(s->b))) LUA_NEXT; goto inFull;
        onDivRr: if (self.result(*s, self.number(s->b) / self.number(s->c))) LUA_NEXT; goto inFull;
        onDivRk: if (self.result(*s, self.number(s->b) / self.number(*s))) LUA_NEXT; goto inFull;
        onDivKr: if (self.result(*s, self.number(*s) / self.number(s->b))) LUA_NEXT; goto inFull;
        onNegate: if (self.result(*s, -self.number(s->b))) LUA_NEXT; goto inFull;
        onNot: self.base_[s->a] = Value::boolean(!self.base_[s->b].isTruthy()); LUA_NEXT;
        onJump: self.pc_ += s->extra; LUA_NEXT;
        onEqualRr: if (self.equal(*s, self.base_[s->b], self.base_[s->c])) LUA_NEXT; goto inFull;
        // A Lua constant is neither a table nor a userdata, so no `__eq` handler can apply and
        // there is no full way to fall back on.
        onEqualRk: self.branch(*s, s->constant.rawEquals(self.base_[s->b])); LUA_NEXT;
        onLessRr: if (self.order(*s, self.number(s->b), self.number(s->c), std::less())) LUA_NEXT; goto inFull;
        onLessRk: if (self.order(*s, self.number(s->b), self.number(*s), std::less())) LUA_NEXT; goto inFull;
        onLessKr: if (self.order(*s, self.number(*s), self.number(s->b), std::less())) LUA_NEXT; goto inFull;
        onLessEqualRr: if (self.order(*s, self.number(s->b), self.number(s->c), std::less_equal())) LUA_NEXT; goto inFull;
        onLessEqualRk: if (self.order(*s, self.number(s->b), self.number(*s), std::less_equal())) LUA_NEXT; goto inFull;
        onLessEqualKr: if (self.order(*s, self.number(*s), self.number(s->b), std::less_equal())) LUA_NEXT; goto inFull;
        onTest: self.test(*s); LUA_NEXT;
        // The copy happens only when the jump is taken, as `a and b` and `a or b` need when their
        // first operand is the result.
        onTestAndCopy: if (self.test(*s)) self.base_[s->a] = self.base_[s->b]; LUA_NEXT;
        onNumericLoop: if (self.numericLoop(*s)) LUA_NEXT; goto inFull;
        onGenericLoop: if (self.genericLoop(*s)) LUA_NEXT; goto inFull;
        onClose: L->closeUpvalues(self.base_ + s->a); LUA_NEXT;
        onStoreList: if (self.storeList(*s)) LUA_NEXT; goto inFull;
        onClosure: self.makeClosure(*s); LUA_NEXT;
        onConcatenate: self.concatenateRange(*s); LUA_NEXT;
        onCall: if (self.call(*s, false)) LUA_NEXT; return self.stopAfterNative();
        onTailCall: if (self.call(*s, true)) LUA_NEXT; return self.stopAfterNative();
        onReturn: if (self.leave(*s)) LUA_NEXT; return Stop::kDone;
        onInFull:
        inFull:
            // executeInFull finds its instruction through the saved `pc`, which is already one
            // past it.
            L->frame->pc = self.pc_;
            // The result is how many steps to move on from there, so jumps and skips made in full
            // reach the loop's own copy.
            self.pc_ += executeInFull(L);
            self.base_ = L->frame->base;
            LUA_NEXT;
#undef LUA_NEXT
        // clang-format on
    }

private:
    LUA_INLINE void enterFrame() {
        base_ = L->frame->base;
        pc_ = L->frame->pc;
    }

    /// Before anything that may raise an error or collect.
    LUA_INLINE void publish() {
        // Errors and calls see the frame, not the loop's copy, so a stale `pc` here would point at
        // an earlier step.
        L->frame->pc = pc_;
        L->top = L->frame->limit;
    }

    LUA_INLINE Closure* closure() const {
        return L->frame->closure();
    }
    LUA_INLINE Value& upvalue(const Step& s) const {
        // Reads and writes go through `slot`, so closures that share the upvalue see each other's
        // changes.
        return *closure()->upvalues().data()[s.b]->slot;
    }
    LUA_INLINE Value storedConstant(const Step& s) const {
        // The step's own constant is taken by the key, so the value is looked up through `extra`.
        return closure()->prototype->constants[s.extra];
    }
    LUA_INLINE double number(int reg) const {
        return base_[reg].asNumber();
    }
    LUA_INLINE static double number(const Step& s) {
        return s.constant.asNumber();
    }

    LUA_INLINE void loadNils(const Step& s) {
        // Both ends are included: with `a` 2 and `b` 4, registers 2, 3 and 4 become nil.
        for (int reg = s.a; reg <= s.b; ++reg) base_[reg] = Value();
    }

    // Tables

    LUA_INLINE bool getField(const Step& s, Table* table) {
        for (int depth = 0; depth < kInheritanceDepth; ++depth) {
            const Value value = table->getString(s.constant.asString());
            // A nil is final when no metatable could supply another value. Nothing is written
            // before this point, so when the walk gives up at a handler that is no table, or after
            // eight tables, the full way can start afresh from the container.
            if (!value.isNil() || !table->metatable) [[likely]] {
                base_[s.a] = value;
                return true;
            }
            const Value parent = L->universe.eventIn(table->metatable, Name::kIndex);
            if (!parent.isTable()) return false;
            table = parent.asTable();
        }
        return false;
    }

    LUA_INLINE bool getField(const Step& s, Value container) {
        return container.isTable() && getField(s, container.asTable());
    }

    LUA_INLINE bool getMethod(const Step& s) {
        // Copied first, because `a` and `b` may be the same register and getField overwrites `a`.
        const Value self = base_[s.b];
        const Value methods = self.isString() ? Value(L->universe.typeMetatables[LUA_TSTRING]) : self;
        if (!getField(s, methods)) return false;
        base_[s.a + 1] = self;
        return true;
    }

    LUA_INLINE bool getIndex(const Step& s, Value key) {
        if (!base_[s.b].isTable()) [[unlikely]] {
            return false;
        }
        const Table* table = base_[s.b].asTable();
        const Value value = table->get(key);
        // A nil may have to be answered by `__index`, which this short cut does not follow, not
        // even into a table.
        if (value.isNil() && table->metatable) [[unlikely]] {
            return false;
        }
        base_[s.a] = value;
        return true;
    }

    LUA_INLINE bool store(Table* table, Value* slot, Value key, Value value) {
        // `__newindex` concerns absent keys, so replacing a value that is not nil needs no look at
        // the metatable. A slot that holds nil counts as absent.
        if (slot && !slot->isNil()) [[likely]] {
            *slot = value;
            return true;
        }
        if (!L->universe.eventIn(table->metatable, Name::kNewIndex).isNil()) return false;
        // This table may itself be a metatable and the new key the name of an event, so what was
        // noted about missing events no longer holds.
        table->absentEvents = 0;
        if (!slot) {
            // Adding a key may need memory and so raise an error, which the plain store above
            // cannot.
            publish();
            slot = &table->add(L, key);
        }
        *slot = value;
        return true;
    }

    LUA_INLINE bool setField(const Step& s, Table* table, Value value) {
        return store(table, table->findString(s.constant.asString()), s.constant, value);
    }

    LUA_INLINE bool setField(const Step& s, Value container, Value value) {
        return container.isTable() && setField(s, container.asTable(), value);
    }

    LUA_INLINE bool setIndex(const Step& s, Value key, Value value) {
        if (!base_[s.a].isTable()) [[unlikely]] {
            return false;
        }
        Table* table = base_[s.a].asTable();
        // An array slot holds no event's name, and without a metatable no handler waits for a nil one, so the store
        // need not read the old value, which in a large array is seldom at hand.
        if (!table->metatable) {
            if (Value* slot = table->findInArray(key)) {
                *slot = value;
                return true;
            }
        }
        return store(table, table->find(key), key, value);
    }

    LUA_INLINE void newTable(const Step& s) {
        publish();
        // The table goes into its register before the collector gets its turn, since that register
        // is what keeps it alive.
        base_[s.a] = Table::create(L, s.extra, s.c);
        collectIfDue(L);
        // The collection may have moved the stack.
        base_ = L->frame->base;
    }

    LUA_INLINE bool storeList(const Step& s) {
        const Value* items = base_ + s.a;
        if (!items->isTable()) [[unlikely]] {
            return false;
        }
        // A `c` of 0 means that the items run up to the top left by an open call: with the table
        // in register 3 and the top at 6, there are 6 - 3 - 1 = 2. This must be worked out before
        // `publish`, which overwrites the top.
        const int count = s.c != 0 ? s.c : static_cast<int>(L->top - items) - 1;
        publish();
        Table* table = items->asTable();
        // `extra` is the number of items stored by earlier batches: with 32, the first item here
        // goes to index 33.
        for (int item = 1; item <= count; ++item) table->setIndex(L, s.extra + item, items[item]);
        return true;
    }

    LUA_INLINE void makeClosure(const Step& s) {
        publish();
        Closure* enclosing = closure();
        // The step's constant carries the position of the nested prototype, as a number.
        const auto nested = static_cast<std::size_t>(s.constant.asNumber());
        Closure* made = L->universe.createClosure(enclosing->prototype->nested[nested], enclosing->environment);
        // Behind this step stands one more for each upvalue. kMove there captures a register of
        // the running frame; another action shares an upvalue of the enclosing closure.
        const Step* source = pc_;
        for (Upvalue*& upvalue : made->upvalues()) {
            upvalue =
                source->action == Action::kMove ? L->capture(base_ + source->b) : enclosing->upvalues()[source->b];
            ++source;
        }
        base_[s.a] = made;
        // Passes over the steps just read as descriptions, which must not be run. `extra`
        // therefore has to equal the number of upvalues.
        pc_ += s.extra;
        collectIfDue(L);
        base_ = L->frame->base;
    }

    LUA_INLINE void concatenateRange(const Step& s) {
        publish();
        // Takes offsets rather than pointers, because the stack may move during the work. The
        // result is left in register `b`, and is copied to `a` before a collection can run.
        concatenate(L, L->offsetOf(base_ + s.b), L->offsetOf(base_ + s.c));
        base_ = L->frame->base;
        base_[s.a] = base_[s.b];
        collectIfDue(L);
        base_ = L->frame->base;
    }

    // Arithmetic and tests. An operand that is no number reads as a NaN.

    LUA_INLINE bool result(const Step& s, double value) {
        // Only a NaN differs from itself. Compiler options that assume there are no NaNs would
        // remove this test, and with it the check of operand types.
        if (value != value) [[unlikely]] {
            return false;
        }
        base_[s.a] = Value::number(value);
        return true;
    }

    /// Takes the jump that follows a test, or skips it.
    LUA_INLINE bool jumpIf(const Step& s, bool taken) {
        if (taken) {
            // `extra` already holds the distance of the jump instruction that follows, so a taken
            // branch goes straight to the target, and one not taken steps over that instruction.
            pc_ += s.extra;
            // Keeps this a branch: a conditional move would make the next step wait for the comparison.
            asm volatile("");
        } else {
            ++pc_;
        }
        return taken;
    }

    LUA_INLINE void branch(const Step& s, bool outcome) {
        // With `a` 1 the jump is taken when the comparison holds, with `a` 0 when it fails.
        jumpIf(s, static_cast<int>(outcome) == s.a);
    }
    LUA_INLINE bool test(const Step& s) {
        // With `c` 1 the jump is taken for a truthy value, with `c` 0 for nil or false.
        return jumpIf(s, static_cast<int>(!base_[s.b].isTruthy()) != s.c);
    }

    template <typename Comparison>
    LUA_INLINE bool order(const Step& s, double left, double right, Comparison holds) {
        // Catches operands that are no numbers, which may be strings or have handlers, along with
        // real NaNs.
        if (std::isunordered(left, right)) [[unlikely]] {
            return false;
        }
        branch(s, holds(left, right));
        return true;
    }

    LUA_INLINE bool equal(const Step& s, Value left, Value right) {
        const bool same = left.rawEquals(right);
        // Raw equality settles the matter when it holds. When it fails, a userdata or a table with
        // a metatable may still have an `__eq` handler.
        if (!same && (left.isUserdata() || (left.isTable() && left.asTable()->metatable))) return false;
        branch(s, same);
        return true;
    }

    // Loops

    LUA_INLINE bool numericLoop(const Step& s) {
        Value* control = base_ + s.a;
        const double limit = control[1].asNumber();
        const double stride = control[2].asNumber();
        // The stride is added before the test, so the register must start one stride early. For 1
        // to 3 by 1 it starts at 0; 1, 2 and 3 run the body, and 4 ends the loop.
        const double index = control[0].asNumber() + stride;
        // A stride of 0 is treated like a negative one, so it repeats while the index is at or
        // above the limit.
        if (stride > 0 ? index <= limit : index >= limit) [[likely]] {
            control[0] = Value::number(index);
            pc_ += s.extra;
            return true;
        }
        // At the end of the loop control falls through to the next step. An unordered pair means
        // that a value was no number, or was NaN, and goes the full way with the registers
        // untouched.
        return !std::isunordered(index, limit);
    }

    LUA_INLINE bool genericLoop(const Step& s) {
        Value* control = base_ + s.a;
        const Native* generator = nativeOf(control[0]);
        // Stands in for calling the generator when it is one of the known natives. With hooks on,
        // the generator is really called.
        if (kHooked || !generator || !control[1].isTable()) return false;
        Table* table = control[1].asTable();

        // The key starts as nil, which is how both branches below report the end of the loop.
        Table::Entry entry;
        if (generator->iterator == Native::Iterator::kPairs) {
            const std::optional<std::uint32_t> position = table->positionAfter(control[2]);
            // The control value is no key that the table can go on from, so the full way must deal
            // with it.
            if (!position) return false;
            entry = table->entryFrom(*position);
        } else if (generator->iterator == Native::Iterator::kList && control[2].isNumber()) {
            const double index = control[2].asNumber() + 1;
            entry.value = table->getIndex(saturate(index));
            // A nil element leaves the key nil, so the loop over a list stops at the first gap: 1,
            // 2, nil, 4 gives two passes.
            if (!entry.value.isNil()) entry.key = Value::number(index);
        } else {
            return false;
        }
        control[2] = entry.key;
        // `c` is the number of loop variables after the first. With `c` 2 they get the key, the
        // value and nil, as these generators return two results.
        for (int extra = 1; extra <= s.c; ++extra) control[2 + extra] = extra == 1 ? entry.value : Value();
        jumpIf(s, !entry.key.isNil());
        return true;
    }

    // Calls

    /// False when a native has suspended the thread or changed its hooks.
    LUA_INLINE bool call(const Step& s, bool isTail) {
        Value* callee = base_ + s.a;
        // `b` counts the function and its arguments: with the function in register 4 and `b` 3,
        // the arguments are in 5 and 6. With `b` 0 they run to the top left by an open call.
        L->top = s.b != 0 ? callee + s.b : std::max(L->top, callee + 1);
        // Where the caller goes on: `leave` reads it back when a closure returns, and `interpret`
        // when the loop is changed after a native.
        L->frame->pc = pc_;
        if (!callee->isFunction()) [[unlikely]] {
            callee = insertCallHandler(L, callee);
        }
        if (!callee->asFunction()->isClosure()) {
            // `c` is one more than the number of results wanted, so 0 becomes -1, which asks for
            // as many as there are. A native in tail position is called the same way, without
            // replacing the frame.
            callNative(L, callee, s.c - 1);
            base_ = L->frame->base;
            // The hook mask is compared with the kind of loop that is running, so a native that
            // sets or clears hooks takes effect at the next step.
            return !L->suspended && (L->hook.mask != 0) == kHooked;
        }
        const FrameStart start = isTail ? replaceFrame(callee) : enterClosure(L, callee, s.c - 1);
        base_ = start.base;
        pc_ = start.pc;
        if (kHooked && (L->hook.mask & LUA_MASKCALL)) {
            runCallHook(L);
            // The call hook may have moved the stack, so the copies made above are read anew.
            enterFrame();
        }
        return true;
    }

    LUA_INLINE Stop stopAfterNative() const {
        return L->suspended ? Stop::kDone : Stop::kHooksChanged;
    }

    LUA_INLINE FrameStart replaceFrame(Value* callee) {
        // Copied by value, because entering the new closure reuses the frame's place.
        const Frame replaced = *L->frame--;
        // Captured variables must leave the stack before the next line overwrites their registers.
        L->closeUpvalues(replaced.base);
        // Moves the function and its arguments down to just below the old base, so a chain of tail
        // calls does not climb the stack.
        L->top = std::copy(callee, L->top, replaced.base - 1);
        const FrameStart start = enterClosure(L, replaced.base - 1, replaced.wantedResults);
        // Counts the frames lost to tail calls, for which runReturnHooks later reports an event
        // each. The count stops at its maximum rather than wrapping.
        L->frame->tailCalls = saturatingAdd(replaced.tailCalls, 1);
        L->frame->returnsToHost = replaced.returnsToHost;
        return start;
    }

    /// False when the caller is the host.
    LUA_INLINE bool leave(const Step& s) {
        if (kHooked && (L->hook.mask & LUA_MASKRET)) {
            // Runs before the results are located, since a hook may move the stack.
            runReturnHooks(L);
            base_ = L->frame->base;
        }
        const Value* results = base_ + s.a;
        // `b` is one more than the number of results, so 3 means two; 0 means up to the top left
        // by an open call.
        const int count = s.b != 0 ? s.b - 1 : std::max(0, static_cast<int>(L->top - results));
        // Read now, because leaveFrame drops the frame that holds it.
        const bool toHost = L->frame->returnsToHost;
        L->closeUpvalues(base_);
        leaveFrame(L, results, count);
        if (toHost) return false;
        enterFrame();
        return true;
    }

    lua_State* const L;
    // Copy of the frame's base; stale after a call that may move the stack, until it is read
    // again.
    Value* base_ = nullptr;
    // The step after the one being run, so jump distances count from there.
    const Step* pc_ = nullptr;
};

template <bool kHooked>
Stop runSteps(lua_State* L) {
    return Interpreter<kHooked>::run(L);
}

}  // namespace

void interpret(lua_State* L) {
    // The mask is read afresh on each round. The thread goes on from the `pc` that `call` saved in
    // the frame.
    while ((L->hook.mask != 0 ? runSteps<true>(L) : runSteps<false>(L)) == Stop::kHooksChanged) {
    }
}

}  // namespace kestrel::lua
