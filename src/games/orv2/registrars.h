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

/// The ledger natives, and the types "DynamicWindow" and "Ledger".
void registerOrv2LedgerNatives(lua_State* L, ScriptContext& context);
/// The factory round's natives, and the types "FactoryGame" and "FactoryStatus".
void registerOrv2FactoryNatives(lua_State* L, ScriptContext& context);
/// The dice natives and the type "DiceGame".
void registerOrv2DiceNatives(lua_State* L, ScriptContext& context);
/// The type "BonusGame", the shared crates game with the second game's crates.
void registerOrv2BonusNatives(lua_State* L, ScriptContext& context);
/// The type "HighScores" and the natives of its buttons.
void registerHighScoresNatives(lua_State* L, ScriptContext& context);
/// The types "Options" and "Credits", the high scores and the offline score submission.
void registerOrv2MenuNatives(lua_State* L, ScriptContext& context);
void registerOrv2AudioNatives(lua_State* L, ScriptContext& context);
void registerOrv2SaveNatives(lua_State* L, ScriptContext& context);
void registerOrv2LogoNatives(lua_State* L, ScriptContext& context);
/// The map, travel and port natives.
void registerOrv2SceneNatives(lua_State* L, ScriptContext& context);
/// The factories of the second game's scene windows.
void registerOrv2SceneWindows(ScriptContext& context);
/// "DoIntro" and "SetCharacterMood".
void registerOrv2WindowNatives(lua_State* L, ScriptContext& context);
/// The factories of the frame, character, sprite, animation and main-menu windows.
void registerOrv2WindowTypes(ScriptContext& context);

}  // namespace kestrel::script
