#pragma once

#include <string_view>

#include "lua/api/indices.h"
#include "lua/auxiliary.h"

/// What the functions of the libraries have in common. An argument lives as long as it stays in its slot.
namespace kestrel::lua {

inline std::string_view stringArgument(lua_State* L, int argument) {
    if (!valueAt(L, argument).isString()) luaL_checkstring(L, argument);
    return valueAt(L, argument).asString()->view();
}

inline Table& tableArgument(lua_State* L, int argument) {
    if (!valueAt(L, argument).isTable()) luaL_checktype(L, argument, LUA_TTABLE);
    return *valueAt(L, argument).asTable();
}

inline Value functionArgument(lua_State* L, int argument) {
    luaL_checktype(L, argument, LUA_TFUNCTION);
    return valueAt(L, argument);
}

/// A position in a string counted from 1, where a negative one counts from the end.
inline std::int64_t absolutePosition(int position, std::string_view text) {
    return position >= 0 ? position : std::ssize(text) + position + 1;
}

/// Pushes them and returns their number.
template <typename... Values>
int results(lua_State* L, Values... values) {
    (L->push(values), ...);
    return sizeof...(values);
}

inline int textResult(lua_State* L, std::string_view text) {
    pushNew(L, L->universe.intern(text));
    return 1;
}

// The functions that their library takes from other files

int loadString(lua_State* L);
int loadFile(lua_State* L);
int doFile(lua_State* L);
int require(lua_State* L);
void openCoroutineLibrary(lua_State* L);

int formatText(lua_State* L);
int findInText(lua_State* L);
int iterateMatches(lua_State* L);
int substitute(lua_State* L);

int sortList(lua_State* L);

}  // namespace kestrel::lua
