#pragma once

struct lua_State;

namespace kestrel::script {

struct ScriptContext;

/// Declares the spin-off's window types to its scripts, and gives the window manager a factory for each class that
/// the spin-off has. A declared name without a class builds the engine's widget of that name, or a placeholder.
void registerZephyrWindowTypes(lua_State* L, ScriptContext& context);

}  // namespace kestrel::script
