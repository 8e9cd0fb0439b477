#pragma once

struct lua_State;

namespace kestrel::script {

/// Owns a Lua universe with its libraries open.
class LuaState {
public:
    /// Throws `std::bad_alloc` when the state cannot be opened.
    LuaState();
    /// Aborts the process while a `LuaRef` into this state lives.
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    int liveRefs() const { return liveRefs_; }

    /// The main thread.
    lua_State* const L;

private:
    friend class LuaRef;

    int liveRefs_ = 0;
};

}  // namespace kestrel::script
