#pragma once

struct lua_State;

namespace kestrel::script {

struct ScriptContext;

/// The first game's window classes under their type names, each with its Lua constructor. Runs after the third game's
/// declaration, so these replace what it gave the same names.
void registerOrv1WindowTypes(lua_State* L, ScriptContext& context);

}  // namespace kestrel::script
