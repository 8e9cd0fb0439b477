/*
 * Implements natives that the first game's Lua scripts call and registers the game's whole set.
 * Handlers read their arguments from the NativeCall, act on the ScriptContext or on an open
 * window, and return the number of results for Lua, so a plain return 0 gives the script nothing.
 * Those that forward to a window of this game look it up first and leave everything as it is when
 * it is not open. registerOrv1Natives ties the names in the two tables to their handlers and adds
 * the sound and window natives.
 */
#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "game/natives/player_natives.h"
#include "game/windows/dynamic_window.h"
#include "games/orv1/catalogue.h"
#include "games/orv1/dice/dice_game.h"
#include "games/orv1/factory/factory_game.h"
#include "games/orv1/map/map_screen.h"
#include "games/orv1/natives/natives.h"
#include "games/orv1/natives/open_window.h"
#include "games/orv1/orv1_world.h"
#include "games/orv1/players/choose_player_window.h"
#include "games/orv1/sound/sounds.h"
#include "games/orv1/text/money_text.h"
#include "script/lua_style.h"
#include "sdk/user/user_store.h"

namespace kestrel::script {
namespace {

/// The save slot that a mode picks: every mode but "empire", nil included, is free play.
constexpr std::string_view kMainMode = "empire";

// Loading and saving both pick their slot through this, so a mode reads back what it wrote. All
// modes other than the main one share a single slot.
bool isFreeMode(std::string_view mode) {
    return mode != kMainMode;
}

// Differs from a true floor below zero: -2.5 gives -2, not -3.
int mathFloor(NativeCall& call) {
    // Cut toward zero but kept a number of any size; NaN gives 0, as in every whole-number reading.
    const double x = call.number(1);
    return call.results(std::isnan(x) ? 0.0 : std::trunc(x));
}

int nextSaveFile(NativeCall& call) {
    return call.results("");
}

int mathRandom(NativeCall& call) {
    const double lo = call.number(1);
    const double hi = call.number(2);
    return call.results(orv1RandomInt(call.context(), lo, hi));
}

int dollars(NativeCall& call) {
    return call.results(game::orv1::moneyText(call.context().strings, call.number(1)));
}

// Without a user store, or without a stored preference, the answer is the main mode.
int currentUserMode(NativeCall& call) {
    const sdk::UserStore* users = call.context().userStore.get();
    return call.results(users ? users->pref("mode", kMainMode) : std::string(kMainMode));
}

// The script gets an empty string both when there is no store and when the slot holds nothing.
// Only a save with content sets gameSaved; an empty one leaves the flag as it was.
int loadGameString(NativeCall& call) {
    const std::string mode = call.string(1);
    ScriptContext& context = call.context();
    if (!context.userStore) return call.results("");
    std::string text = context.userStore->loadSave(isFreeMode(mode));
    context.log.log("[save] load " + mode + ": " +
                    (text.empty() ? std::string("empty") : std::to_string(text.size()) + " bytes"));
    if (!text.empty()) context.gameSaved = true;
    return call.results(text);
}

int saveGameString(NativeCall& call) {
    const std::string mode = call.string(1);
    const std::string text = call.string(2);
    ScriptContext& context = call.context();
    sdk::UserStore* const users = context.userStore.get();
    // Without a store or a current player there is no one to save for, and the call ends without a
    // log line.
    if (!users || users->currentUser() < 0) return 0;
    if (users->saveGame(text, isFreeMode(mode))) {
        context.gameSaved = true;
        context.log.log("[save] saved " + mode + ": " + std::to_string(text.size()) + " bytes");
    } else {
        // The script is not told of the failure, since the native returns nothing either way;
        // gameSaved keeps its value and the log is the only trace.
        context.log.log("[user] SaveGameString: could not write the save");
    }
    return 0;
}

int checkCheatMode(NativeCall& call) {
    return call.results(call.context().isEnabled("cheatmode"));
}

int answerFalse(NativeCall& call) {
    return call.results(false);
}

int updateDynamicWindow(NativeCall& call) {
    game::DynamicWindow::updateNamed(call.context().windows, call.string(1));
    return 0;
}

int updatePlayerButtons(NativeCall& call) {
    const int selected = call.integer(1);
    if (auto* chooser = orv1OpenWindow<game::orv1::ChoosePlayerWindow>(call, "ChoosePlayer")) {
        chooser->updatePlayerButtons(selected);
    }
    return 0;
}

int animateTravel(NativeCall& call) {
    // Tested before LuaStyle is built on the same argument, which has to be a table.
    if (!call.table(1).isTable()) return 0;
    auto* map = orv1OpenWindow<game::orv1::MapScreen>(call, "MapScreen");
    if (!map) return 0;
    // Needed only during the call: MapScreen copies the legs and the port's name out of it before
    // it returns.
    const LuaStyle journey(call.lua(), 1, &call.context().lua, LuaStyle::Fallback::kNone);
    map->animateTravel(journey);
    return 0;
}

int pauseTravel(NativeCall& call) {
    if (auto* map = orv1OpenWindow<game::orv1::MapScreen>(call, "MapScreen")) map->pauseTravel();
    return 0;
}

int resumeTravel(NativeCall& call) {
    if (auto* map = orv1OpenWindow<game::orv1::MapScreen>(call, "MapScreen")) map->resumeTravel();
    return 0;
}

int startFactory(NativeCall& call) {
    if (auto* factory = orv1OpenWindow<game::orv1::FactoryGame>(call, "FactoryGame")) factory->start();
    return 0;
}

int restartFactory(NativeCall& call) {
    if (auto* factory = orv1OpenWindow<game::orv1::FactoryGame>(call, "FactoryGame")) factory->restart();
    return 0;
}

// Gives 0 when no factory is open, so the script gets a number in either case.
int productCount(NativeCall& call) {
    auto* factory = orv1OpenWindow<game::orv1::FactoryGame>(call, "FactoryGame");
    return call.results(factory ? factory->productCount() : 0);
}

int toggleFactoryPause(NativeCall& call) {
    if (auto* factory = orv1OpenWindow<game::orv1::FactoryGame>(call, "FactoryGame")) factory->togglePause();
    return 0;
}

int rollDice(NativeCall& call) {
    std::string bet = call.string(1);
    if (auto* dice = orv1OpenWindow<game::orv1::DiceGame>(call, "DiceGame")) dice->rollDice(std::move(bet));
    return 0;
}

int stopDie(NativeCall& call) {
    if (auto* dice = orv1OpenWindow<game::orv1::DiceGame>(call, "DiceGame")) dice->stopDie();
    return 0;
}

// The names on the left are the ones that scripts call, so renaming one breaks the scripts that
// use it, while a handler can be renamed freely.
constexpr Native kUtilNatives[] = {
    {"UtilMathFloor", mathFloor},
    {"UtilMathSeedRandom", doNothing},
    {"UtilTriggerAd", doNothing},
    {"UtilTriggerCommunityOffer", doNothing},
    {"UtilTimeStamp", timeStamp},
    {"UtilNextSaveFile", nextSaveFile},
    {"UtilMathRandom", mathRandom},
    {"UtilDollars", dollars},
    {"GetCurrentUserMode", currentUserMode},
    {"ChangeUserName", renamePlayer},
    {"SetCurrentGameMode", setGameMode},
    {"LoadGameString", loadGameString},
    {"SaveGameString", saveGameString},
    {"UtilCheckCheatMode", checkCheatMode},
    {"UtilCheckCrossSell", answerFalse},
};

// StartGame, RestartGame, GetProductCount and TogglePause have general names but reach the factory
// window alone.
constexpr Native kWindowForwarders[] = {
    {"UpdateDynamicWindow", updateDynamicWindow},
    {"UpdatePlayerButtons", updatePlayerButtons},
    {"AnimateTravel", animateTravel},
    {"PauseTravel", pauseTravel},
    {"ResumeTravel", resumeTravel},
    {"StartGame", startFactory},
    {"RestartGame", restartFactory},
    {"GetProductCount", productCount},
    {"TogglePause", toggleFactoryPause},
    {"RollDice", rollDice},
    {"StopDie", stopDie},
};

}  // namespace

// Scales a draw to the hi - lo + 1 values of the range: for 1 to 6, a draw of half
// kCongruentialMax gives 6 * 0.5 + 1 = 4. Without a world the draw is 0 and the result comes from
// lo alone.
int orv1RandomInt(ScriptContext& context, double lo, double hi) {
    game::orv1::Orv1World* world = game::orv1::currentWorld(context);
    const double drawn = world ? world->nextRandom() : 0;
    double value = (hi - lo + 1) * drawn / game::kCongruentialMax + lo;
    // The divisor lets the largest draw reach one past hi.
    if (lo <= hi) value = std::min(value, hi);
    return saturate(value);
}

void registerOrv1Natives(lua_State* L, ScriptContext& context) {
    registerUnimplementedNatives(L, context, games::orv1::nativeCatalogue());
    registerNatives(L, context, kUtilNatives);
    registerOrv1SoundNatives(L, context);
    registerOrv1WindowNatives(L, context);
    registerNatives(L, context, kWindowForwarders);
    registerNativeAliases(L, context, games::orv1::nativeAliases());
}

}  // namespace kestrel::script
