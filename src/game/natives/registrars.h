#pragma once

struct lua_State;

/// The third game's natives and window types, which the first and second games have too.
namespace kestrel::script {

struct ScriptContext;

/// The port scene and the characters.
void registerPortNatives(lua_State* L, ScriptContext& context);
/// The ledger, the hiscores, the movies and the score server.
void registerGameNatives(lua_State* L, ScriptContext& context);
void registerDateNatives(lua_State* L, ScriptContext& context);

}  // namespace kestrel::script
