/*
 * Carries calls from start to end for the host, the interpreter and coroutines. `call` and
 * `resume` both reach `run`, which calls a native at once or pushes a Lua frame and interprets it.
 * Errors travel as C++ exceptions up to `runOrUnwind`, which restores the frames and leaves the
 * error value on top. A yield throws nothing: it sets `suspended`, `callNative` then leaves the
 * native's frame in place, and the next `resume` finishes that frame. Positions that must outlive
 * a call are kept as offsets, since the stack may move.
 */
#include "lua/core/calls.h"

#include "lua/core/collector.h"
#include "lua/core/errors.h"
#include "lua/core/hooks.h"
#include "lua/core/interpreter.h"
#include "lua/core/operators.h"
#include "lua/core/scoped_value.h"

namespace kestrel::lua {
namespace {

/// Beyond `LUA_MAXCCALLS`, an error handler may go this much deeper.
constexpr int kHostDepthForHandlers = LUA_MAXCCALLS / 8;
constexpr const char* kHostOverflow = "C stack overflow";

/// Leaves all results on the stack, unless the thread yields.
void run(lua_State* L, Value* callee) {
    if (!callee->isFunction()) callee = insertCallHandler(L, callee);
    if (!callee->asFunction()->isClosure()) return callNative(L, callee, LUA_MULTRET);
    enterClosure(L, callee, LUA_MULTRET);
    L->frame->returnsToHost = true;
    if (L->hook.mask & LUA_MASKCALL) runCallHook(L);
    interpret(L);
}

void finishNative(lua_State* L, int results) {
    if (L->hook.mask & LUA_MASKRET) [[unlikely]] {
        runReturnHooks(L);
    }
    leaveFrame(L, L->top - results, results);
}

void continueAfterYield(lua_State* L, int arguments) {
    // A native that yielded is still the current frame, and what the resume passes in becomes its
    // results. A frame without a function is left to `resumeAfterHook`.
    L->frame->function ? finishNative(L, arguments) : resumeAfterHook(L);
    interpret(L);
}

Value errorValue(lua_State* L, int status) {
    if (status == LUA_ERRMEM) return L->universe.name(Name::kOutOfMemory);
    if (status == LUA_ERRERR) return L->universe.name(Name::kErrorInHandler);
    return L->top[-1];
}

/// The protected call itself: 0, or the status of an error of this thread, with its frames still in place.
int catchErrors(lua_State* L, std::ptrdiff_t handler, const std::function<void()>& body) {
    const ScopedValue nested(L->protectedCalls, L->protectedCalls + 1);
    const ScopedValue catching(L->universe.catcher, L);
    const ScopedValue handling(L->handler, handler);
    try {
        body();
        return 0;
    } catch (const script::LuaError& error) {
        // Another thread's error is not this call's to answer. It goes on to a protected call of
        // its own thread, and `runOrUnwind` unwinds this thread as it passes.
        if (error.thread != L) throw;
        return error.status;
    } catch (const std::bad_alloc&) {
        // A failed allocation does not come through `throwStatus`, so the hook has to be called
        // here. The count still includes this protected call.
        if (L->protectedCalls == 1 && lua_errorhook) lua_errorhook(L, LUA_ERRMEM);
        return LUA_ERRMEM;
    }
}

void unwind(lua_State* L, int depth, std::ptrdiff_t top) {
    L->closeUpvalues(L->stack + top);
    L->frame = L->frames + depth;
    L->top = L->stack + top;
}

int runOrUnwind(lua_State* L, int depth, std::ptrdiff_t errorSlot, std::ptrdiff_t handler,
                const std::function<void()>& body) {
    int status = 0;
    try {
        status = catchErrors(L, handler, body);
    } catch (...) {
        unwind(L, depth, errorSlot);
        throw;
    }
    if (status == 0) return 0;
    // Read before unwinding, which lowers the top beneath the value.
    const Value error = errorValue(L, status);
    unwind(L, depth, errorSlot);
    L->push(error);
    L->endOverflow();
    return status;
}

int refuseResume(lua_State* L, int arguments, const char* message) {
    L->top -= arguments;
    L->push(L->universe.intern(message));
    return LUA_ERRRUN;
}

}  // namespace

Value* insertCallHandler(lua_State* L, Value* callee) {
    const Value handler = metamethodOf(L, *callee, Name::kCall);
    if (!handler.isFunction()) raiseTypeError(L, *callee, "call");
    const std::ptrdiff_t offset = L->offsetOf(callee);
    L->push(handler);
    // Turns callee, a, b, handler into handler, callee, a, b, so the callee becomes the first
    // argument.
    std::rotate(L->stack + offset, L->top - 1, L->top);
    return L->stack + offset;
}

void callNative(lua_State* L, Value* callee, int wantedResults) {
    // Only a forged chunk has upvalues open up here. Through them it could pull a string from under the native.
    L->closeUpvalues(callee);
    Native* native = callee->asFunction()->asNative();
    L->pushFrame() = {callee + 1, callee + 1, native, nullptr, 0, static_cast<std::int16_t>(wantedResults), false};
    if (L->hook.mask & LUA_MASKCALL) [[unlikely]] {
        runCallHook(L);
    }
    const int results = native->entry(L);
    if (!L->suspended) finishNative(L, results);
}

void packVarargs(lua_State* L, int argumentCount) {
    const Frame& frame = *L->frame;
    const int fixed = frame.prototype().parameterCount;
    const int extra = std::max(0, argumentCount - fixed);
    Table* table = Table::create(L, extra, 1);
    std::copy_n(frame.base + fixed, extra, table->array().begin());
    table->set(L, L->universe.name(Name::kSize), Value::number(extra));
    std::fill(frame.base + fixed, frame.limit, Value());
    frame.base[fixed] = table;
    // The top must cover the registers before collecting, or the new table would count as dead.
    L->top = frame.limit;
    collectIfDue(L);
}

void call(lua_State* L, Value* callee, int results) {
    const ScopedValue onThread(L->hostCalls, L->hostCalls + 1);
    const ScopedValue onMachine(L->universe.hostDepth, L->universe.hostDepth + 1);
    // With a limit of 200, depth 200 raises the overflow, 201 to 224 still run, and 225 ends in
    // `LUA_ERRERR`. The equality test is what lets a handler be called while the failing call
    // still counts.
    if (L->universe.hostDepth == LUA_MAXCCALLS) raiseError(L, kHostOverflow);
    if (L->universe.hostDepth >= LUA_MAXCCALLS + kHostDepthForHandlers) throwStatus(L, LUA_ERRERR);

    // The host may call on a thread that is suspended, which it stays.
    const ScopedValue running(L->suspended, false);
    const std::ptrdiff_t first = L->offsetOf(callee);
    run(L, callee);
    // The results start in the callee's own slot: with the callee at offset 5 and one result
    // wanted, the top becomes offset 6.
    if (results != LUA_MULTRET) L->setTop(first + results);
}

int runProtected(lua_State* L, std::ptrdiff_t errorSlot, std::ptrdiff_t handler, const std::function<void()>& body) {
    return runOrUnwind(L, L->depth(), errorSlot, handler, body);
}

int resume(lua_State* L, int arguments) {
    const bool starting = L->depth() == 0;
    if (starting && L->top - L->stack <= arguments) return refuseResume(L, arguments, "cannot resume dead coroutine");
    if (!starting && !L->suspended) return refuseResume(L, arguments, "cannot resume non-suspended coroutine");
    // Resumes nest on the machine's stack just as calls do.
    const ScopedValue onMachine(L->universe.hostDepth, L->universe.hostDepth + 1);
    if (L->universe.hostDepth >= LUA_MAXCCALLS) return refuseResume(L, arguments, kHostOverflow);

    return runOrUnwind(L, 0, 0, lua_State::kNoHandler, [L, arguments] {
        // Cleared first, because `callNative` would take a set flag for a new yield and leave its
        // frame unfinished.
        L->suspended = false;
        L->depth() == 0 ? run(L, L->top - arguments - 1) : continueAfterYield(L, arguments);
    });
}

void yield(lua_State* L, int results) {
    if (L->hostCalls > 0) raiseError(L, "attempt to yield across metamethod/C-call boundary");
    if (!L->frame->isLua()) {
        if (L->depth() == 0 || !L->frame[-1].isLua()) raiseError(L, "cannot yield a C function");
        Value* base = L->frame->base;
        // Drops whatever else the native had: with base 4, top 9 and 2 results, slots 7 and 8 move
        // to 4 and 5 and the top becomes 6.
        if (L->top - results != base) L->top = std::copy(L->top - results, L->top, base);
    }
    L->suspended = true;
}

}  // namespace kestrel::lua
