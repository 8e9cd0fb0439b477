/*
 * Connects script calls to the open FactoryGame: each native finds the window, forwards the
 * request and returns nothing, except that GetProduction returns a number. Resuming and pausing
 * also hand over the caller's Lua state.
 */
#include "game/window_types.h"
#include "games/orv2/factory_game.h"
#include "games/orv2/factory_status.h"
#include "games/orv2/registrars.h"
#include "script/native.h"

// The natives with which the second game's scripts run a factory round.
namespace kestrel::script {
namespace {

using game::orv2::FactoryGame;

FactoryGame* findOrv2FactoryGame(NativeCall& call) {
    FactoryGame* game = FactoryGame::current(call.context().windows);
    // A factory window of another class counts as none, because FactoryGame::current casts to its
    // own type.
    if (!game) call.context().reportUnimplemented(call.name(), std::string(call.name()) + " (no FactoryGame is open)");
    return game;
}

int resumeMinigame(NativeCall& call) {
    if (FactoryGame* game = findOrv2FactoryGame(call)) game->resumeMinigame(call.lua());
    return 0;
}

int pauseMinigame(NativeCall& call) {
    if (FactoryGame* game = findOrv2FactoryGame(call)) game->pauseMinigame(call.lua());
    return 0;
}

int resetMinigame(NativeCall& call) {
    // After this, ResumeMinigame starts a round instead of continuing one.
    if (FactoryGame* game = findOrv2FactoryGame(call)) game->resetMinigame();
    return 0;
}

int getProduction(NativeCall& call) {
    const FactoryGame* game = findOrv2FactoryGame(call);
    // This is the raw score, not the percentage that MinigameEnd receives; 0 can also mean that no
    // game is open.
    return call.results(game ? game->score() : 0);
}

constexpr Native kFactoryNatives[] = {
    {"ResumeMinigame", resumeMinigame},
    {"PauseMinigame", pauseMinigame},
    {"ResetMinigame", resetMinigame},
    {"GetProduction", getProduction},
};

}  // namespace

void registerOrv2FactoryNatives(lua_State* L, ScriptContext& context) {
    registerWindowType<FactoryGame>(context, "FactoryGame", std::ref(context));
    registerWindowType<game::orv2::FactoryStatus>(context, "FactoryStatus", std::ref(context));
    registerNatives(L, context, kFactoryNatives);
}

}  // namespace kestrel::script
