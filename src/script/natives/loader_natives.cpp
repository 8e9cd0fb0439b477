/*
 * Replaces `dofile`, `loadfile` and `require` with versions that load through `loadAssetScript`,
 * which leaves either a compiled chunk or an error message on the stack. `require` looks in the
 * table of loaded packages first, then searches the path, runs the chunk and stores its result.
 * The helpers hand the chunk over on the stack, so each path has to keep the stack balanced.
 */
#include "base/text.h"
#include "lua/auxiliary.h"
#include "lua/helpers.h"
#include "script/loader.h"
#include "script/native.h"
#include "script/natives/natives.h"
#include "ui/window_manager.h"

// Unlike all other natives, these raise Lua errors, as the library functions that they replace do.
namespace kestrel::script {
namespace {

constexpr std::string_view kDefaultSearchPath = "?;?.lua";
constexpr const char* kScriptExtension = ".lua";
constexpr const char* kLoadedGlobal = "_LOADED";
constexpr const char* kRequiredNameGlobal = "_REQUIREDNAME";

std::string checkedText(const NativeCall& call) {
    // Raises the error for a missing or unsuitable argument; `NativeCall::string` alone would
    // carry on with empty text.
    luaL_checkstring(call.lua(), 1);
    return call.string(1);
}

int nativeDofile(NativeCall& call) {
    lua_State* L = call.lua();
    const std::string path = checkedText(call);
    // Taken before the chunk is pushed. The call removes the chunk, so whatever lies above this
    // mark is its results: from a top of 1 to 3 means two.
    const int top = lua_gettop(L);
    if (loadAssetScript(L, call.context(), path) != 0) lua_error(L);
    // Set only after a successful load, and before the chunk runs, so code in the chunk already
    // finds it in place.
    call.context().windows.setModalScript(path);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - top;
}

int nativeLoadfile(NativeCall& call) {
    lua_State* L = call.lua();
    if (loadAssetScript(L, call.context(), checkedText(call)) == 0) return 1;
    lua_pushnil(L);
    // Moves nil below the message, so the script receives nil first and then the error text.
    lua_insert(L, -2);
    return 2;
}

std::string replaceMarks(std::string_view pattern, std::string_view name) {
    std::string path;
    for (const char& c : pattern) path += c == '?' ? name : std::string_view(&c, 1);
    return path;
}

/// As `loadAssetScript` for the first file that is there, but LUA_ERRFILE leaves nothing on the stack.
int searchPath(const NativeCall& call, std::string_view path, std::string_view name) {
    for (const std::string_view pattern : split(path, ';')) {
        const int status = loadAssetScript(call.lua(), call.context(), replaceMarks(pattern, name));
        // A file that exists but fails to compile ends the search, so its error is not hidden by a
        // later pattern.
        if (status != LUA_ERRFILE) return status;
        lua_pop(call.lua(), 1);
    }
    return LUA_ERRFILE;
}

int requireSearch(const NativeCall& call, std::string_view path, const std::string& name) {
    // The second search is only for names that were not found and lack the extension. With the
    // path "?", "menu" is tried first and then "menu.lua".
    if (const int status = searchPath(call, path, name); status != LUA_ERRFILE || name.ends_with(kScriptExtension)) {
        return status;
    }
    const std::string fileName = name + kScriptExtension;
    const int status = searchPath(call, path, fileName);
    if (status == 0) {
        call.context().log.log("[script] require '" + name + "' resolved as '" + fileName + "' (.lua fallback)");
    }
    return status;
}

void pushPackageChunk(const NativeCall& call, const std::string& name) {
    lua_State* L = call.lua();
    const std::string path = call.context().global("LUA_PATH").string().value_or(std::string(kDefaultSearchPath));
    const int status = requireSearch(call, path, name);
    // Here the search has left no message on the stack, so one is made from the name and path;
    // other failures have theirs on top.
    if (status == LUA_ERRFILE) luaL_error(L, "could not load package `%s' from path `%s'", name.c_str(), path.c_str());
    if (status != 0) luaL_error(L, "error loading package `%s' (%s)", name.c_str(), lua_tostring(L, -1));
}

int nativeRequire(NativeCall& call) {
    lua_State* L = call.lua();
    ScriptContext& context = call.context();
    const std::string name = checkedText(call);
    const LuaValue loaded = context.global(kLoadedGlobal);
    if (!loaded.isTable()) luaL_error(L, "`%s' is not a table", kLoadedGlobal);
    // A stored false does not count as loaded, so such a package runs again at the next `require`.
    if (const LuaValue package = loaded.raw(name); package.isTrue()) return call.results(package);

    pushPackageChunk(call, name);
    // The chunk may itself require packages. If A requires B, the global reads "B" while B runs
    // and "A" again once it returns.
    const LuaValue outerName = context.global(kRequiredNameGlobal);
    context.setGlobal(kRequiredNameGlobal, name);
    lua_call(L, 0, 1);
    context.setGlobal(kRequiredNameGlobal, outerName);

    // A chunk without a result counts as true; otherwise nothing would be stored and the next
    // `require` would run it again.
    if (lua_isnil(L, -1)) pushValue(L, true);
    loaded.set(name, call.value(lua_gettop(L)));
    return 1;
}

constexpr Native kLoaderNatives[] = {
    {"dofile", nativeDofile},
    {"loadfile", nativeLoadfile},
    {"require", nativeRequire},
};

}  // namespace

void registerLoaderNatives(lua_State* L, ScriptContext& context) {
    registerNatives(L, context, kLoaderNatives);
}

}  // namespace kestrel::script
