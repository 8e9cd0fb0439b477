/*
 * Loads Lua chunks from strings, files and packages. The load functions return nil and a message
 * on failure, while `doFile` and `require` raise the error. `require` fills each template of the
 * search path with the package's name, runs the first file that can be read and keeps its result
 * in `_LOADED`.
 */
#include <algorithm>
#include <string>

#include "base/paths.h"
#include "base/text.h"
#include "lua/library/arguments.h"

namespace kestrel::lua {
namespace {

constexpr const char* kPathVariable = "LUA_PATH";
constexpr const char* kRequiredName = "_REQUIREDNAME";

/// The function, or nil and the message.
int loadResults(lua_State* L, int status) {
    return status == 0 ? 1 : results(L, Value(), valueAt(L, -1));
}

std::string searchPath(lua_State* L) {
    lua_getglobal(L, kPathVariable);
    const char* global = lua_tostring(L, -1);
    // Copied before the pop, after which the Lua string may be collected. The global wins over the
    // environment variable, and that over the default.
    std::string path = global ? global : environmentValue(kPathVariable).value_or("?;?.lua");
    lua_pop(L, 1);
    return path;
}

std::string fillTemplate(lua_State* L, std::string_view pattern, std::string_view name) {
    if (std::ranges::count(pattern, '?') > LUA_MAXCSTACK / 2) {
        luaL_error(L, "stack overflow (too many marks in a path component)");
    }
    std::string fileName;
    // With the name "a", the default path gives "a" and then "a.lua".
    for (const char c : pattern) c == '?' ? fileName += name : fileName += c;
    return fileName;
}

/// Pushes the chunk of the first file on the path that can be read.
void loadPackage(lua_State* L, const char* name) {
    const std::string path = searchPath(L);
    for (const std::string_view pattern : split(path, ';')) {
        const int status = luaL_loadfile(L, fillTemplate(L, pattern, name).c_str());
        if (status == 0) return;
        // An unreadable file passes the search on to the next template, but one that fails to
        // compile ends it.
        if (status != LUA_ERRFILE) luaL_error(L, "error loading package `%s' (%s)", name, lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    luaL_error(L, "could not load package `%s' from path `%s'", name, path.c_str());
}

}  // namespace

int loadString(lua_State* L) {
    const std::string_view text = stringArgument(L, 1);
    return loadResults(L, luaL_loadbuffer(L, text.data(), text.size(), luaL_optstring(L, 2, text.data())));
}

int loadFile(lua_State* L) {
    return loadResults(L, luaL_loadfile(L, luaL_optstring(L, 1, nullptr)));
}

int doFile(lua_State* L) {
    const int arguments = lua_gettop(L);
    if (luaL_loadfile(L, luaL_optstring(L, 1, nullptr)) != 0) lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    // The results replace the chunk just above the arguments, so the difference counts them.
    return lua_gettop(L) - arguments;
}

int require(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    lua_settop(L, 1);
    lua_getglobal(L, "_LOADED");
    if (!lua_istable(L, 2)) luaL_error(L, "`_LOADED' is not a table");
    Table& loaded = tableAt(L, 2);
    // A false entry does not count as loaded, and the package runs again.
    if (const Value known = loaded.get(valueAt(L, 1)); known.isTruthy()) return results(L, known);

    // The old name waits on the stack below the chunk, so that a nested `require` can set its own
    // and the outer one gets its name back.
    lua_getglobal(L, kRequiredName);
    loadPackage(L, name);
    lua_pushvalue(L, 1);
    lua_setglobal(L, kRequiredName);
    lua_call(L, 0, 1);
    // Moves the result below the old name, which `lua_setglobal` then pops.
    lua_insert(L, -2);
    lua_setglobal(L, kRequiredName);

    const Value package = lua_isnil(L, -1) ? Value::boolean(true) : valueAt(L, -1);
    loaded.set(L, valueAt(L, 1), package);
    return results(L, package);
}

}  // namespace kestrel::lua
