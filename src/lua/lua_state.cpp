/*
 * Opens a Lua universe with its libraries and closes it only when no LuaRef is left, since a later
 * luaL_unref would use a closed state.
 */
#include "lua/lua_state.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "lua/libraries.h"
#include "lua/lua.h"

namespace kestrel::script {
namespace {

lua_State* openState() {
    // The guard closes the state if openLibraries throws.
    std::unique_ptr<lua_State, void (*)(lua_State*)> state(lua_open(), lua_close);
    if (!state) throw std::bad_alloc();
    openLibraries(state.get());
    return state.release();
}

}  // namespace

LuaState::LuaState() : L(openState()) {}

LuaState::~LuaState() {
    if (liveRefs_ != 0) {
        std::fprintf(stderr, "LuaState destroyed with %d live LuaRef(s)\n", liveRefs_);
        std::fflush(stderr);
        std::abort();
    }
    lua_close(L);
}

}  // namespace kestrel::script
