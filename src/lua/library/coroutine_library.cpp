/*
 * Lets Lua code create, resume and inspect coroutines, each a thread with its own stack. `resume`
 * and the function made by `wrap` share `transferTo`, which moves arguments in and results out;
 * the first reports failure as a status, the second raises it.
 */
#include "lua/library/arguments.h"

namespace kestrel::lua {
namespace {

lua_State* coroutineArgument(lua_State* L) {
    lua_State* coroutine = lua_tothread(L, 1);
    if (!coroutine) luaL_argerror(L, 1, "coroutine expected");
    return coroutine;
}

/// Replaces the arguments on top by what the coroutine yields or returns, or else by its error.
bool transferTo(lua_State* L, lua_State* coroutine, int arguments) {
    if (!lua_checkstack(coroutine, arguments)) luaL_error(L, "too many arguments to resume");
    lua_xmove(L, coroutine, arguments);
    const bool succeeded = lua_resume(coroutine, arguments) == 0;
    // After a failure just the error value on top is moved.
    const int values = succeeded ? lua_gettop(coroutine) : 1;
    if (!lua_checkstack(L, values)) luaL_error(L, "too many results to resume");
    lua_xmove(coroutine, L, values);
    return succeeded;
}

int create(lua_State* L) {
    if (!closureOf(valueAt(L, 1))) luaL_argerror(L, 1, "Lua function expected");
    lua_State* coroutine = lua_newthread(L);
    // The function waits on the new stack for the first resume.
    coroutine->push(valueAt(L, 1));
    return 1;
}

int resumeWrapped(lua_State* L) {
    if (transferTo(L, lua_tothread(L, lua_upvalueindex(1)), lua_gettop(L))) return lua_gettop(L);
    // A string error gains the caller's position, and any other value is raised unchanged.
    if (lua_isstring(L, -1)) {
        luaL_where(L, 1);
        lua_insert(L, -2);
        lua_concat(L, 2);
    }
    lua_error(L);
}

int wrap(lua_State* L) {
    create(L);
    lua_pushcclosure(L, resumeWrapped, 1);
    return 1;
}

int resume(lua_State* L) {
    lua_pushboolean(L, transferTo(L, coroutineArgument(L), lua_gettop(L) - 1));
    // The status takes the coroutine's slot, below the results.
    lua_replace(L, 1);
    return lua_gettop(L);
}

int yield(lua_State* L) {
    return lua_yield(L, lua_gettop(L));
}

int status(lua_State* L) {
    lua_State* coroutine = coroutineArgument(L);
    if (coroutine == L) return textResult(L, "running");
    // A coroutine that has yielded has calls in progress, and one not yet started still holds its
    // function. With neither it is dead.
    return textResult(L, coroutine->depth() > 0 || lua_gettop(coroutine) > 0 ? "suspended" : "dead");
}

constexpr luaL_reg kFunctions[] = {{"create", create}, {"wrap", wrap},     {"resume", resume},
                                   {"yield", yield},   {"status", status}, {nullptr, nullptr}};

}  // namespace

void openCoroutineLibrary(lua_State* L) {
    luaL_openlib(L, "coroutine", kFunctions, 0);
}

}  // namespace kestrel::lua
