#pragma once

#include <cstdarg>
#include <cstddef>

/// The interface of the Lua 5.0 runtime. Values pass through the stack of a thread: index 1 is the first value of the
/// running native, -1 the top. The stack grows by itself when a value is pushed. For the main thread of the program
/// only.

/// One thread of a Lua universe: its main thread or a coroutine.
struct lua_State;
struct lua_Debug;

using lua_Number = double;
/// A native. Returns how many of the topmost values are its results.
using lua_CFunction = int (*)(lua_State* L);
/// Gives the next block of a chunk; null or a size of 0 ends it. It is called with a null state.
using lua_Chunkreader = const char* (*)(lua_State* L, void* data, std::size_t* size);
using lua_Chunkwriter = int (*)(lua_State* L, const void* bytes, std::size_t size, void* data);
using lua_Hook = void (*)(lua_State* L, lua_Debug* record);

namespace kestrel::script {

/// How a Lua error travels to its protected call. Code that catches everything must throw this one again.
struct LuaError {
    lua_State* thread;
    int status;
};

}  // namespace kestrel::script

inline constexpr int LUA_TNONE = -1;
inline constexpr int LUA_TNIL = 0;
inline constexpr int LUA_TBOOLEAN = 1;
inline constexpr int LUA_TLIGHTUSERDATA = 2;
inline constexpr int LUA_TNUMBER = 3;
inline constexpr int LUA_TSTRING = 4;
inline constexpr int LUA_TTABLE = 5;
inline constexpr int LUA_TFUNCTION = 6;
inline constexpr int LUA_TUSERDATA = 7;
inline constexpr int LUA_TTHREAD = 8;

inline constexpr int LUA_ERRRUN = 1;
inline constexpr int LUA_ERRFILE = 2;
inline constexpr int LUA_ERRSYNTAX = 3;
inline constexpr int LUA_ERRMEM = 4;
inline constexpr int LUA_ERRERR = 5;

/// As a number of results: all that the function returns.
inline constexpr int LUA_MULTRET = -1;

inline constexpr int LUA_MINSTACK = 20;
inline constexpr int LUA_MAXCALLS = 4096;
inline constexpr int LUA_MAXCCALLS = 200;
inline constexpr int LUA_MAXCSTACK = 2048;
inline constexpr int LUA_IDSIZE = 60;

inline constexpr int LUA_REGISTRYINDEX = -10000;
inline constexpr int LUA_GLOBALSINDEX = -10001;

/// The index of an upvalue of the running native, counted from 1.
constexpr int lua_upvalueindex(int upvalue) {
    return LUA_GLOBALSINDEX - upvalue;
}

/// Called when an error is about to leave the outermost protected call of a thread of any state, with the thread's call
/// levels intact and, for a runtime error, the error value on top. It must not raise an error or yield.
extern void (*lua_errorhook)(lua_State* L, int status);

// States and threads

/// Null when memory runs out.
lua_State* lua_open();
/// Runs every finaliser and frees the universe that `L` belongs to.
void lua_close(lua_State* L);
/// Pushes the new thread, which lives only while Lua or a reference can reach it.
lua_State* lua_newthread(lua_State* L);

// The stack

int lua_gettop(lua_State* L);
void lua_settop(lua_State* L, int index);
void lua_pushvalue(lua_State* L, int index);
void lua_remove(lua_State* L, int index);
void lua_insert(lua_State* L, int index);
void lua_replace(lua_State* L, int index);
/// 0 when the running native would hold more than `LUA_MAXCSTACK` values.
int lua_checkstack(lua_State* L, int extra);
void lua_xmove(lua_State* from, lua_State* to, int count);

// Reading values

/// Also true of a string that converts.
int lua_isnumber(lua_State* L, int index);
/// Also true of a number.
int lua_isstring(lua_State* L, int index);
int lua_iscfunction(lua_State* L, int index);
/// `LUA_TNONE` beyond the top.
int lua_type(lua_State* L, int index);
const char* lua_typename(lua_State* L, int type);
int lua_rawequal(lua_State* L, int first, int second);
int lua_lessthan(lua_State* L, int left, int right);
/// 0 for a value that does not convert.
lua_Number lua_tonumber(lua_State* L, int index);
int lua_toboolean(lua_State* L, int index);
/// Null unless the value is a string or a number. A number becomes a string in its slot, which would derail `lua_next`
/// if it is the key. The text stays valid while the value is on the stack.
const char* lua_tostring(lua_State* L, int index);
/// Converts like `lua_tostring`; 0 for other values.
std::size_t lua_strlen(lua_State* L, int index);
lua_CFunction lua_tocfunction(lua_State* L, int index);
void* lua_touserdata(lua_State* L, int index);
lua_State* lua_tothread(lua_State* L, int index);
const void* lua_topointer(lua_State* L, int index);

// Pushing values

void lua_pushnil(lua_State* L);
void lua_pushnumber(lua_State* L, lua_Number number);
void lua_pushlstring(lua_State* L, const char* bytes, std::size_t length);
/// Null pushes nil.
void lua_pushstring(lua_State* L, const char* text);
/// Knows only %s, %c, %d, %f (a Lua number) and %%.
const char* lua_pushvfstring(lua_State* L, const char* pattern, std::va_list arguments);
const char* lua_pushfstring(lua_State* L, const char* pattern, ...);
/// Pops the upvalues.
void lua_pushcclosure(lua_State* L, lua_CFunction function, int upvalues);
void lua_pushboolean(lua_State* L, int value);
void lua_pushlightuserdata(lua_State* L, void* pointer);
void lua_newtable(lua_State* L);
/// The block is aligned for any type. No destructor runs on it; that is for a `__gc` metamethod.
void* lua_newuserdata(lua_State* L, std::size_t size);

// Tables, metatables and environments

/// Replaces the key on top by its value.
void lua_gettable(lua_State* L, int index);
void lua_rawget(lua_State* L, int index);
void lua_rawgeti(lua_State* L, int index, int key);
/// Pops the value on top and the key below it.
void lua_settable(lua_State* L, int index);
void lua_rawset(lua_State* L, int index);
void lua_rawseti(lua_State* L, int index, int key);
/// Pops a key (nil to start) and pushes the next key and its value; 0, with nothing pushed, after the last.
int lua_next(lua_State* L, int index);
/// Pushes the metatable, which for a value other than a table or a full userdata is that of its type; 0, with nothing
/// pushed, when there is none.
int lua_getmetatable(lua_State* L, int index);
/// Pops a table or nil. 0 unless the value at `index` is a table or a full userdata.
int lua_setmetatable(lua_State* L, int index);
/// Pops a value and, when it is a table, makes it the metatable of every value of that type.
void lua_setdefaultmetatable(lua_State* L, int type);
void lua_getfenv(lua_State* L, int index);
/// Pops a table. 0 unless the value at `index` is a Lua function.
int lua_setfenv(lua_State* L, int index);

// Running code. An error outside any protected call ends the process with status 1.

void lua_call(lua_State* L, int arguments, int results);
/// 0, or a status with the error value in place of the function and its arguments. `handler` is an index, or 0.
int lua_pcall(lua_State* L, int arguments, int results, int handler);
/// Pushes the function of a source or precompiled chunk and returns 0, or pushes a message and returns its status.
int lua_load(lua_State* L, lua_Chunkreader reader, void* data, const char* chunkName);
/// Writes the function on top; 0 unless it is a Lua function without upvalues. The result does not load back.
int lua_dump(lua_State* L, lua_Chunkwriter writer, void* data);
/// Raises the value on top.
[[noreturn]] int lua_error(lua_State* L);
void lua_concat(lua_State* L, int count);
/// 0 after a yield or a return, with the values on the thread's stack; else a status, with the error value on top.
int lua_resume(lua_State* L, int arguments);
/// Use as `return lua_yield(L, n)`. The arguments of the next resume become the native's results.
int lua_yield(lua_State* L, int results);

// The collector, in kilobytes

int lua_getgccount(lua_State* L);
int lua_getgcthreshold(lua_State* L);
/// Collects at once when that much is in use already.
void lua_setgcthreshold(lua_State* L, int kilobytes);

// Debugging

inline constexpr int LUA_HOOKCALL = 0;
inline constexpr int LUA_HOOKRET = 1;
inline constexpr int LUA_HOOKLINE = 2;
inline constexpr int LUA_HOOKCOUNT = 3;
inline constexpr int LUA_HOOKTAILRET = 4;

inline constexpr int LUA_MASKCALL = 1 << LUA_HOOKCALL;
inline constexpr int LUA_MASKRET = 1 << LUA_HOOKRET;
inline constexpr int LUA_MASKLINE = 1 << LUA_HOOKLINE;
inline constexpr int LUA_MASKCOUNT = 1 << LUA_HOOKCOUNT;

/// The letter before each field is the option of `lua_getinfo` that fills it.
struct lua_Debug {
    int event = 0;
    const char* name = nullptr;       ///< n: null when none is known
    const char* namewhat = nullptr;   ///< n: "global", "local", "field", "method" or ""
    const char* what = nullptr;       ///< S: "Lua", "C", "main" or "tail"
    const char* source = nullptr;     ///< S
    int currentline = -1;             ///< l
    int nups = 0;                     ///< u
    int linedefined = -1;             ///< S
    char short_src[LUA_IDSIZE] = {};  ///< S
    int frame = 0;                    ///< The runtime's own note of the level.
};

/// Selects a call level for `lua_getinfo`, 0 being the running function; returns 0 when there is no such level.
int lua_getstack(lua_State* L, int level, lua_Debug* record);
/// Option "f" pushes the function; a leading ">" pops the function to describe. 0 for an unknown option.
int lua_getinfo(lua_State* L, const char* options, lua_Debug* record);
/// For this thread alone; restarts the instruction count. A null hook or an empty mask turns hooks off.
int lua_sethook(lua_State* L, lua_Hook hook, int mask, int count);

// Shorthands

inline void lua_pop(lua_State* L, int count) {
    lua_settop(L, -count - 1);
}

inline void lua_pushcfunction(lua_State* L, lua_CFunction function) {
    lua_pushcclosure(L, function, 0);
}

inline bool lua_isnone(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TNONE;
}

inline bool lua_isnil(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TNIL;
}

inline bool lua_isnoneornil(lua_State* L, int index) {
    return lua_type(L, index) <= LUA_TNIL;
}

inline bool lua_isboolean(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TBOOLEAN;
}

inline bool lua_istable(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TTABLE;
}

inline bool lua_isfunction(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TFUNCTION;
}

inline void lua_getglobal(lua_State* L, const char* name) {
    lua_pushstring(L, name);
    lua_gettable(L, LUA_GLOBALSINDEX);
}

/// Pops the value.
inline void lua_setglobal(lua_State* L, const char* name) {
    lua_pushstring(L, name);
    lua_insert(L, -2);
    lua_settable(L, LUA_GLOBALSINDEX);
}
