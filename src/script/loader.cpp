#include "script/loader.h"

#include <algorithm>

#include "assets/asset_path.h"
#include "assets/asset_store.h"
#include "base/text.h"
#include "lua/auxiliary.h"
#include "lua/helpers.h"
#include "script/native.h"
#include "ui/window_manager.h"

namespace kestrel::script {

extern const std::string_view kWindowTypeChunk;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kAssetsFolder = "assets/";

std::optional<Bytes> readScript(const assets::AssetStore& store, std::string_view path) {
    if (std::optional<Bytes> bytes = store.read(path)) return bytes;
    const std::string normalized = assets::normalizePath(path);
    if (!normalized.starts_with(kAssetsFolder)) return std::nullopt;
    return store.read(normalized.substr(kAssetsFolder.size()));
}

bool isIdentifier(std::string_view name) {
    return !name.empty() && isNameStart(name.front()) && std::ranges::all_of(name, isNameCharacter);
}

constexpr std::string_view kWindowTypeChunkName = "AddWindowType";

std::string constructorSource(const std::string& type) {
    return "function " + type + "( table ) Creating( '" + type + "', table ); table.typename='" + type +
           "'; return function() DoWindow( table ) end end;";
}

/// Registry keys of the function that defines a window type's constructor, and of the globals under which it was
/// compiled: a chunk takes the globals of its time, which a script can change.
char constructorMakerKey;
char constructorGlobalsKey;

/// Pushes the function that defines a constructor, which is compiled once for each table of globals.
std::optional<std::string> pushConstructorMaker(lua_State* L) {
    lua_pushlightuserdata(L, &constructorGlobalsKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    const bool sameGlobals = lua_rawequal(L, -1, LUA_GLOBALSINDEX) != 0;
    lua_pop(L, 1);
    if (sameGlobals) {
        lua_pushlightuserdata(L, &constructorMakerKey);
        lua_rawget(L, LUA_REGISTRYINDEX);
        if (lua_isfunction(L, -1)) return std::nullopt;
        lua_pop(L, 1);
    }
    if (loadChunk(L, kWindowTypeChunk, kWindowTypeChunkName) != 0) return std::string(toStringView(L, -1));
    if (std::optional<std::string> error = tryCall(L, 0, 1)) return error;
    lua_pushlightuserdata(L, &constructorMakerKey);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(L, &constructorGlobalsKey);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return std::nullopt;
}

/// Defines the global function `type( table )` as the chunk `constructorSource(type)` does, without compiling one
/// for each type. A reserved word is left to that chunk, which refuses it.
std::optional<std::string> defineConstructor(lua_State* L, const std::string& type) {
    if (isReservedWord(type)) return runChunk(L, constructorSource(type), kWindowTypeChunkName);
    const StackGuard guard(L);
    if (std::optional<std::string> error = pushConstructorMaker(L)) return error;
    pushString(L, type);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    return tryCall(L, 2, 0);
}

}  // namespace

int loadChunk(lua_State* L, std::string_view text, std::string_view name) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    // The line feed stays, so that the lines keep their numbers.
    if (text.starts_with('#')) text.remove_prefix(std::min(text.find('\n'), text.size()));
    return luaL_loadbuffer(L, text.data(), text.size(), ("@" + std::string(name)).c_str());
}

int loadAssetScript(lua_State* L, ScriptContext& context, std::string_view path) {
    if (const std::optional<Bytes> bytes = readScript(context.assets, path)) return loadChunk(L, asText(*bytes), path);
    pushString(L, "cannot open " + std::string(path));
    return LUA_ERRFILE;
}

std::optional<std::string> runChunk(lua_State* L, std::string_view text, std::string_view name) {
    const StackGuard guard(L);
    if (loadChunk(L, text, name) != 0) return std::string(toStringView(L, -1));
    return tryCall(L, 0, 0);
}

bool addWindowType(lua_State* L, ScriptContext& context, std::string_view name) {
    const std::string type(name);
    if (!isIdentifier(type)) {
        reportNativeError(context, "AddWindowType", "invalid type name '" + type + "'");
        return false;
    }
    if (const std::optional<std::string> error = defineConstructor(L, type)) {
        reportNativeError(context, "AddWindowType " + type, *error);
        return false;
    }
    context.windows.registerWindowType(type, {});
    return true;
}

bool evalCondition(lua_State* L, std::string_view expression, std::string& error) {
    const StackGuard guard(L);
    const std::string code = "return (" + std::string(expression) + ")";
    if (std::optional<std::string> failure = tryRun(L, code, "=expect-lua", 1, "(error)")) {
        error = std::move(*failure);
        return false;
    }
    return lua_toboolean(L, -1) != 0;
}

}  // namespace kestrel::script
