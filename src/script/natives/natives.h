#pragma once

#include <string>
#include <string_view>

struct lua_State;

/// The natives that every game has. The script host calls the registrars in this order.
namespace kestrel::script {

struct ScriptContext;

/// `dofile`, `loadfile` and `require`, over the assets.
void registerLoaderNatives(lua_State* L, ScriptContext& context);
void registerLogNatives(lua_State* L, ScriptContext& context);
void registerBasicNatives(lua_State* L, ScriptContext& context);
void registerWindowNatives(lua_State* L, ScriptContext& context);
void registerConfigNatives(lua_State* L, ScriptContext& context);
/// Also gives the window manager its hooks into the game's texts.
void registerTextNatives(lua_State* L, ScriptContext& context);
/// Also makes the context's user store, unless it has one.
void registerUserNatives(lua_State* L, ScriptContext& context);
void registerSoundEventNative(lua_State* L, ScriptContext& context);

/// "nil", "true" or "false", the text of a string or a number, and otherwise the type: "<table>".
std::string valueText(lua_State* L, int index);

/// Whether scripts are kept from a file of this name: it would leave the user folder, is the user store's own, or
/// could be another name of such a file.
bool isRefusedUserPath(std::string_view name);

}  // namespace kestrel::script
