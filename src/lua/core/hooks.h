#pragma once

#include "lua/core/thread.h"

namespace kestrel::lua {

/// For the frame just entered.
void runCallHook(lua_State* L);

/// For the frame about to be left, and for each that it replaced.
void runReturnHooks(lua_State* L);

/// Runs the count and line hooks for the step at `next` and leaves the frame's `pc` behind that step. When a hook
/// yields, the thread is suspended and will go on at `next`.
void runStepHooks(lua_State* L, const Step* next);

/// For a thread that a hook has suspended, whose topmost frame then has no function. Drops the resume's arguments.
void resumeAfterHook(lua_State* L);

}  // namespace kestrel::lua
