#pragma once

struct lua_State;

namespace kestrel::script {

struct ScriptContext;

/// "CratesGame".
void registerCratesNatives(lua_State* L, ScriptContext& context);
/// "RecipeDesigner", and the two natives that colour its swatches and any other tinted bitmap or rectangle.
void registerRecipeNatives(lua_State* L, ScriptContext& context);

}  // namespace kestrel::script

namespace kestrel::game {

/// "HiscoreWindow".
void registerHiscoreNatives(lua_State* L, script::ScriptContext& context);
/// "SlotMachine", and placeholders for "SignEditor" and "CurveEditor".
void registerStubNatives(lua_State* L, script::ScriptContext& context);
/// "FireworksWindow".
void registerParticleNatives(lua_State* L, script::ScriptContext& context);

}  // namespace kestrel::game
