#pragma once

struct lua_State;

namespace kestrel::script {

struct ScriptContext;

/// Everything the second game registers beyond the third game's natives, in the order the game expects.
void registerOrv2Natives(lua_State* L, ScriptContext& context);
/// The Lua constructors of the second game's 19 window types, and its sound-name rule.
void declareOrv2WindowTypes(lua_State* L, ScriptContext& context);
/// The screen size that the second game's scripts read.
void setOrv2ScreenGlobals(lua_State* L);

void registerOrv2AudioNatives(lua_State* L, ScriptContext& context);
void registerOrv2SaveNatives(lua_State* L, ScriptContext& context);
void registerOrv2LogoNatives(lua_State* L, ScriptContext& context);
/// The map, travel and port natives.
void registerOrv2SceneNatives(lua_State* L, ScriptContext& context);
/// The factories of the second game's scene windows.
void registerOrv2SceneWindows(ScriptContext& context);

}  // namespace kestrel::script
