#pragma once

#include <optional>
#include <string>
#include <string_view>

struct lua_State;

namespace kestrel::script {

struct ScriptContext;

/// Loads source text or a precompiled chunk, past a byte-order mark and a first line that starts with '#'.
/// Gives the Lua status, and leaves the function or the error text on the stack.
int loadChunk(lua_State* L, std::string_view text, std::string_view name);

/// The same for an asset, whose path may begin with "assets/". LUA_ERRFILE when there is no such file.
int loadAssetScript(lua_State* L, ScriptContext& context, std::string_view path);

/// Loads and runs a chunk of the engine's own. Gives the error text when either fails; logs nothing.
[[nodiscard]] std::optional<std::string> runChunk(lua_State* L, std::string_view text, std::string_view name);

/// Defines the function with which scripts describe a window of this type, and declares the name to the window manager.
/// A failure is logged.
bool addWindowType(lua_State* L, ScriptContext& context, std::string_view name);

/// The truth of a Lua expression. False, with `error` set, when it cannot be compiled or raises an error.
bool evalCondition(lua_State* L, std::string_view expression, std::string& error);

}  // namespace kestrel::script
