/*
 * Gives each test a fresh Lua state and short ways to load a chunk, run it and take one value off
 * the stack as text.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "lua/auxiliary.h"
#include "lua/helpers.h"
#include "lua/lua_state.h"

namespace kestrel::test {

/// A state with its libraries.
class LuaFixture : public testing::Test {
protected:
    int load(std::string_view chunk, const char* name = "=s") {
        return luaL_loadbuffer(L, chunk.data(), chunk.size(), name);
    }

    std::string popText() {
        // A value without text, such as nil or a table, yields its type's name. The text is copied
        // before the pop, which may drop the last hold on the string.
        std::string text(script::toStringView(L, -1, lua_typename(L, lua_type(L, -1))));
        lua_pop(L, 1);
        return text;
    }

    /// The chunk's first result, or the message of its error.
    std::string run(std::string_view chunk, const char* name = "=s") {
        // A failed load or call leaves its message where the result would be, so one pop serves
        // both.
        if (load(chunk, name) == 0) lua_pcall(L, 0, 1, 0);
        return popText();
    }

    void define(const char* name, lua_CFunction native) {
        lua_pushcfunction(L, native);
        lua_setglobal(L, name);
    }

    // Must stay before `L`, which is initialised from it.
    script::LuaState state;
    lua_State* const L = state.L;
};

}  // namespace kestrel::test
