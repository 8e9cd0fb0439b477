/*
 * Reads Lua values so that an unsuitable type gives an empty result and a failing metamethod gives
 * nil. Lookups go through `safeGet`, which uses raw access where there is no metatable and a
 * protected call where there is one.
 */
#include "script/stack_access.h"

#include "lua/helpers.h"

namespace kestrel::script {
namespace {

int getTableThunk(lua_State* L) {
    lua_gettable(L, 1);
    return 1;
}

bool hasMetatable(lua_State* L, int index) {
    if (!lua_getmetatable(L, index)) return false;
    lua_pop(L, 1);
    return true;
}

}  // namespace

int absoluteIndex(lua_State* L, int index) {
    // With 5 slots in use, -1 becomes 5. Lookups need this before they push a key, which would
    // shift a relative index.
    return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index;
}

std::optional<double> toNumber(lua_State* L, int index) {
    if (!lua_isnumber(L, index)) return std::nullopt;
    return lua_tonumber(L, index);
}

std::optional<std::string> toText(lua_State* L, int index) {
    if (!lua_isstring(L, index)) return std::nullopt;
    // Reading a number as a string converts the slot itself, so a copy is read instead.
    lua_pushvalue(L, index);
    std::string text(toStringView(L, -1));
    lua_pop(L, 1);
    return text;
}

std::optional<bool> toFlag(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TBOOLEAN: return lua_toboolean(L, index) != 0;
        case LUA_TNUMBER: return lua_tonumber(L, index) != 0;
        default: return std::nullopt;
    }
}

// Expects the key on top and puts the value in its place. The two inserts build the order that
// `lua_pcall` takes: thunk, table, key.
void safeGet(lua_State* L, int table) {
    if (!hasMetatable(L, table)) return lua_rawget(L, table);
    lua_pushvalue(L, table);
    lua_insert(L, -2);
    lua_pushcfunction(L, getTableThunk);
    lua_insert(L, -3);
    if (lua_pcall(L, 2, 1, 0) == 0) return;
    lua_pop(L, 1);
    lua_pushnil(L);
}

void safeGetField(lua_State* L, int table, std::string_view key) {
    table = absoluteIndex(L, table);
    pushString(L, key);
    safeGet(L, table);
}

void safeGetIndex(lua_State* L, int table, int key) {
    table = absoluteIndex(L, table);
    lua_pushnumber(L, key);
    safeGet(L, table);
}

void pushGlobal(lua_State* L, std::string_view name) {
    safeGetField(L, LUA_GLOBALSINDEX, name);
}

void popIntoGlobal(lua_State* L, std::string_view name) {
    pushString(L, name);
    lua_insert(L, -2);
    lua_rawset(L, LUA_GLOBALSINDEX);
}

}  // namespace kestrel::script
