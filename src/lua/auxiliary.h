#pragma once

#include <cstddef>

#include "lua/lua.h"

/// The auxiliary library: what natives have in common. Every check raises a Lua error when it fails.

/// A list of these ends with a null name.
struct luaL_reg {
    const char* name;
    lua_CFunction func;
};

/// Stores the functions in the global table `library`, which is made if need be and left on the stack, or with a null
/// name in the table below the upvalues. Each function gets a copy of the upvalues on top, which are then popped.
void luaL_openlib(lua_State* L, const char* library, const luaL_reg* functions, int upvalues);

/// Pushes the registry's table of that name; returns 1 when it had to be made.
int luaL_newmetatable(lua_State* L, const char* name);
/// Pushes that field of the value's metatable; 0, with nothing pushed, when there is none.
int luaL_getmetafield(lua_State* L, int index, const char* field);
/// Calls that field with the value and pushes its result; 0, with nothing pushed, when there is none.
int luaL_callmeta(lua_State* L, int index, const char* field);

// Errors

/// Pushes "source:line: " for that call level, or an empty string.
void luaL_where(lua_State* L, int level);
/// Formats like `lua_pushfstring`, behind the position of the native's caller.
[[noreturn]] int luaL_error(lua_State* L, const char* pattern, ...);
[[noreturn]] int luaL_argerror(lua_State* L, int argument, const char* problem);
[[noreturn]] int luaL_typerror(lua_State* L, int argument, const char* expected);

// Arguments. `length` may be null; the integer forms saturate.

const char* luaL_checklstring(lua_State* L, int argument, std::size_t* length);
const char* luaL_optlstring(lua_State* L, int argument, const char* fallback, std::size_t* length);
lua_Number luaL_checknumber(lua_State* L, int argument);
lua_Number luaL_optnumber(lua_State* L, int argument, lua_Number fallback);
int luaL_checkint(lua_State* L, int argument);
int luaL_optint(lua_State* L, int argument, int fallback);
void luaL_checkstack(lua_State* L, int extra, const char* problem);
void luaL_checktype(lua_State* L, int argument, int type);
void luaL_checkany(lua_State* L, int argument);

inline const char* luaL_checkstring(lua_State* L, int argument) {
    return luaL_checklstring(L, argument, nullptr);
}

inline const char* luaL_optstring(lua_State* L, int argument, const char* fallback) {
    return luaL_optlstring(L, argument, fallback, nullptr);
}

// References

/// The reference of nil.
inline constexpr int LUA_REFNIL = -1;
/// Never returned, so it can stand for no reference.
inline constexpr int LUA_NOREF = -2;

/// Pops a value and keeps it in the table at `index`, under the key returned.
int luaL_ref(lua_State* L, int index);
/// Ignores a negative reference.
void luaL_unref(lua_State* L, int index, int reference);

// Sizes of lists

/// The table's field "n", else the size recorded for it, else the number of elements before the first nil.
int luaL_getn(lua_State* L, int index);
void luaL_setn(lua_State* L, int index, int size);

// Loading, with the results of `lua_load`

/// A null name reads standard input.
int luaL_loadfile(lua_State* L, const char* fileName);
int luaL_loadbuffer(lua_State* L, const char* bytes, std::size_t size, const char* chunkName);

// Building strings

inline constexpr std::size_t LUAL_BUFFERSIZE = 512;

/// A string under construction. Text that outgrows the chunk moves to memory of the state, never to its stack.
struct luaL_Buffer {
    luaL_Buffer() = default;
    luaL_Buffer(const luaL_Buffer&) = delete;
    luaL_Buffer& operator=(const luaL_Buffer&) = delete;
    ~luaL_Buffer();

    lua_State* L = nullptr;
    char* bytes = chunk;
    std::size_t size = 0;
    std::size_t capacity = LUAL_BUFFERSIZE;
    char chunk[LUAL_BUFFERSIZE];
};

void luaL_buffinit(lua_State* L, luaL_Buffer* buffer);
/// Room for `LUAL_BUFFERSIZE` bytes; add the number written to `size`.
char* luaL_prepbuffer(luaL_Buffer* buffer);
void luaL_addlstring(luaL_Buffer* buffer, const char* bytes, std::size_t length);
/// Pops a string or a number and appends it.
void luaL_addvalue(luaL_Buffer* buffer);
void luaL_pushresult(luaL_Buffer* buffer);
