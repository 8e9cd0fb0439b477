#pragma once

#include <functional>

#include "lua/core/universe.h"

/// A call has its function on the stack with the arguments above it, up to the top. Its results replace them all.
namespace kestrel::lua {

/// Calls from C++ and runs to the end. `results` may be `LUA_MULTRET`.
void call(lua_State* L, Value* callee, int results);

/// Calls above the top and gives the first result.
template <typename... Arguments>
Value callValue(lua_State* L, Value function, Arguments... arguments) {
    constexpr int kSlots = 1 + sizeof...(arguments);
    L->reserve(kSlots);
    for (const Value value : {function, Value(arguments)...}) *L->top++ = value;
    call(L, L->top - kSlots, 1);
    return L->pop();
}

/// Runs `body` and returns 0, or the status of its error. The stack then ends at the offset `errorSlot`, where the
/// error value is, and the frames are as they were. `handler` is what `lua_State::handler` takes.
int runProtected(lua_State* L, std::ptrdiff_t errorSlot, std::ptrdiff_t handler, const std::function<void()>& body);

/// See `lua_resume` and `lua_yield`.
int resume(lua_State* L, int arguments);
void yield(lua_State* L, int results);

// The steps of a call, for the interpreter

/// Puts the `__call` metamethod in front of a callee that is no function. Returns where the callee is now.
Value* insertCallHandler(lua_State* L, Value* callee);

/// Runs a native and delivers its results, unless it leaves the thread suspended.
void callNative(lua_State* L, Value* callee, int wantedResults);

/// Gathers the extra arguments of the frame just entered into the table `arg`.
void packVarargs(lua_State* L, int argumentCount);

/// Where a Lua function starts: its registers and its first step.
struct FrameStart {
    Value* base;
    const Step* pc;
};

/// Pushes the frame of a Lua function.
inline FrameStart enterClosure(lua_State* L, Value* callee, int wantedResults) {
    Closure* closure = callee->asFunction()->asClosure();
    const Prototype& prototype = *closure->prototype;
    const auto arguments = static_cast<int>(L->top - callee) - 1;
    L->reserve(prototype.registerCount);

    Frame& frame = L->pushFrame();
    Value* base = L->top - arguments;
    Value* limit = base + prototype.registerCount;
    frame = {base, limit, closure, prototype.steps.data(), 0, static_cast<std::int16_t>(wantedResults), false};
    clearSlots(L->top, limit);
    if (prototype.isVararg) [[unlikely]] {
        // Gathering the arguments may collect, which moves the stack.
        packVarargs(L, arguments);
        return {L->frame->base, L->frame->pc};
    }
    return {base, frame.pc};
}

/// Pops the frame and hands `count` results to its caller, which has room for as many as it wants.
inline void leaveFrame(lua_State* L, const Value* results, int count) {
    const Frame& frame = *L->frame--;
    Value* target = frame.base - 1;
    const int wanted = frame.wantedResults == LUA_MULTRET ? count : frame.wantedResults;
    if (wanted == 1) [[likely]] {
        target[0] = count > 0 ? results[0] : Value();
    } else {
        for (int at = 0; at < wanted; ++at) target[at] = at < count ? results[at] : Value();
    }
    L->top = target + wanted;
}

}  // namespace kestrel::lua
