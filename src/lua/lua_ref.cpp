/*
 * Pins Lua values in the registry and counts them in the owning LuaState, whose destructor aborts
 * unless the count is zero. Moves transfer a pin without counting.
 */
#include "lua/lua_ref.h"

#include <utility>

#include "lua/auxiliary.h"
#include "lua/lua_state.h"

namespace kestrel::script {

LuaRef::LuaRef(LuaState& owner, lua_State* L, int index) {
    lua_pushvalue(L, index);
    // Pops the copy, so the stack is balanced. Nil takes no slot and gives LUA_REFNIL.
    ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
    // Set after luaL_ref, which can raise a memory error: until it returns, nothing is counted.
    owner_ = &owner;
    ++owner.liveRefs_;
}

LuaRef::LuaRef(LuaRef&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)), ref_(std::exchange(other.ref_, LUA_REFNIL)) {}

LuaRef& LuaRef::operator=(LuaRef&& other) noexcept {
    if (this == &other) return *this;
    reset();
    owner_ = std::exchange(other.owner_, nullptr);
    ref_ = std::exchange(other.ref_, LUA_REFNIL);
    return *this;
}

LuaRef::~LuaRef() {
    reset();
}

void LuaRef::push(lua_State* L) const {
    ref_ == LUA_REFNIL ? lua_pushnil(L) : lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
}

void LuaRef::reset() noexcept {
    if (empty()) return;
    luaL_unref(owner_->L, LUA_REGISTRYINDEX, std::exchange(ref_, LUA_REFNIL));
    --std::exchange(owner_, nullptr)->liveRefs_;
}

}  // namespace kestrel::script
