#pragma once

struct lua_State;

/// The first game's script interface beyond the third game's. Registered after that, so a name here replaces it.
namespace kestrel::script {

struct ScriptContext;

/// The stubs, the Util natives, money, players and saves, the sound and window natives, the forwarders to the first
/// game's windows and the aliases.
void registerOrv1Natives(lua_State* L, ScriptContext& context);

/// Windows found by name, and the world's money display and pulses.
void registerOrv1WindowNatives(lua_State* L, ScriptContext& context);

/// Draws from the world's generator: lo to hi, both included, cut toward zero; always lo without a first-game world.
/// The bounds are taken as they are, fractions included.
int orv1RandomInt(ScriptContext& context, double lo, double hi);

}  // namespace kestrel::script
