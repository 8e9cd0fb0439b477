#pragma once

#include <string_view>

#include "lua/lua_state.h"

namespace kestrel::test {

/// A state for code that nobody has read. It reaches no file and no console, and runs out of memory and of
/// instructions early, in its coroutines too.
class Sandbox {
public:
    Sandbox();

    /// Loads source text or a chunk and calls it. Returns the status of whichever failed, else 0.
    int run(std::string_view chunk);

    lua_State* thread() const { return state_.L; }

private:
    int hookCallsLeft_;
    script::LuaState state_;
};

}  // namespace kestrel::test
