/*
 * Calls the thread's hook function for call, return, count and line events, and lets a hook
 * suspend the thread between two steps. If a hook yields in runStepHooks, the thread is parked on
 * an extra empty frame. resumeAfterHook removes that frame and sets a flag, so that the step which
 * was held up does not report its events twice.
 */
#include "lua/core/hooks.h"

#include <algorithm>
#include <utility>

#include "lua/core/scoped_value.h"

namespace kestrel::lua {
namespace {

void runHook(lua_State* L, int event, int line) {
    if (!L->hook.function || !L->hook.allowed) return;
    lua_Debug record;
    record.event = event;
    record.currentline = line;
    record.frame = event == LUA_HOOKTAILRET ? 0 : L->depth();

    // What the hook pushes must spare both the registers and the results of an open call.
    const std::ptrdiff_t top = L->offsetOf(L->top);
    L->top = std::max(L->top, L->frame->limit);
    // Keeps the hook's own code from setting off further hooks; the old value comes back even when
    // the hook raises an error.
    const ScopedValue busy(L->hook.allowed, false);
    L->hook.function(L, &record);
    // Rebuilt from the offset, because the hook may have moved the stack.
    L->top = L->stack + top;
}

void runHookWithoutYield(lua_State* L, int event) {
    const ScopedValue barrier(L->hostCalls, L->hostCalls + 1);
    runHook(L, event, -1);
}

// An empty frame hides the registers from whoever resumed the thread. Its limit remembers the top of an open call.
void parkAt(lua_State* L, const Step* next) {
    // Undoes the advance made by runStepHooks, so the step that was about to run is still ahead.
    L->frame->pc = next;
    Value* base = std::max(L->top, L->frame->limit);
    L->pushFrame() = {base, L->top};
    L->top = base;
}

}  // namespace

void runCallHook(lua_State* L) {
    runHookWithoutYield(L, LUA_HOOKCALL);
}

void runReturnHooks(lua_State* L) {
    runHookWithoutYield(L, LUA_HOOKRET);
    for (int lost = L->frame->tailCalls; lost > 0; --lost) runHookWithoutYield(L, LUA_HOOKTAILRET);
}

void runStepHooks(lua_State* L, const Step* next) {
    const Prototype& prototype = L->frame->prototype();
    const int previousPc = L->frame->currentPc();
    L->frame->pc = next + 1;
    const int pc = L->frame->currentPc();
    HookState& hook = L->hook;
    if (std::exchange(hook.resuming, false)) return;

    if ((hook.mask & LUA_MASKCOUNT) && hook.period > 0 && --hook.countdown == 0) {
        hook.countdown = hook.period;
        runHook(L, LUA_HOOKCOUNT, -1);
    }
    // A jump back counts as entering the line again, so a loop written on one line reports each
    // pass.
    const bool entersLine = pc <= previousPc || prototype.lineAt(pc) != prototype.lineAt(previousPc);
    if ((hook.mask & LUA_MASKLINE) && entersLine && !L->suspended) runHook(L, LUA_HOOKLINE, prototype.lineAt(pc));

    if (L->suspended) parkAt(L, next);
}

void resumeAfterHook(lua_State* L) {
    L->top = L->frame->limit;
    --L->frame;
    L->hook.resuming = true;
}

}  // namespace kestrel::lua
