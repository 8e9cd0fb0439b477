#pragma once

struct lua_State;

namespace kestrel::script {

class LuaState;

/// Keeps a Lua value alive for an engine object. It must be gone before its `LuaState` is.
class LuaRef {
public:
    LuaRef() = default;
    /// Refers to the value at `index` of `L`, any thread of `owner`, and leaves the stack as it is.
    LuaRef(LuaState& owner, lua_State* L, int index);
    LuaRef(LuaRef&& other) noexcept;
    LuaRef& operator=(LuaRef&& other) noexcept;
    ~LuaRef();

    /// A reference to nil is not empty.
    bool empty() const { return owner_ == nullptr; }
    explicit operator bool() const { return !empty(); }

    /// Null when empty.
    LuaState* owner() const { return owner_; }

    /// Onto any thread of the owner. An empty reference pushes nil.
    void push(lua_State* L) const;
    void reset() noexcept;

private:
    LuaState* owner_ = nullptr;
    int ref_ = -1;
};

}  // namespace kestrel::script
