/*
 * Lets scripts drive the dice window. Each dice native looks up the current DiceGame anew, so no
 * pointer outlives a call, and without a game it does nothing or gives 0. A script rolls in two
 * parts and reads totals that cover only the dice at rest.
 */
#include "game/minigames/crates.h"
#include "game/minigames/crates_game.h"
#include "game/window_types.h"
#include "games/orv2/dice_game.h"
#include "games/orv2/registrars.h"
#include "script/native.h"

// The second game's dice and its crate-picking bonus game.
namespace kestrel::script {
namespace {

using game::orv2::DiceGame;

constexpr int kPlayerDice = 4;

DiceGame* findOrv2DiceGame(NativeCall& call) {
    DiceGame* game = DiceGame::current(call.context().windows);
    if (!game) {
        const std::string name(call.name());
        // The native's name is part of the log key, so each native gets its own single warning.
        call.context().logOnce("dice-no-game-" + name, "[native-warning] " + name + ": there is no DiceGame");
    }
    return game;
}

int rollFirst(NativeCall& call) {
    if (DiceGame* game = findOrv2DiceGame(call)) game->roll({0, 1});
    return 0;
}

int rollSecond(NativeCall& call) {
    // Completes the player's four dice and rolls all four of the character's. DiceGame::roll drops
    // this while dice 0 and 1 still tumble.
    if (DiceGame* game = findOrv2DiceGame(call)) game->roll({2, 3, 4, 5, 6, 7});
    return 0;
}

int stopOne(NativeCall& call) {
    if (DiceGame* game = findOrv2DiceGame(call)) game->stopOne();
    return 0;
}

int playerTotal(NativeCall& call) {
    const DiceGame* game = findOrv2DiceGame(call);
    return call.results(game ? game->dice().stoppedSum(0, kPlayerDice) : 0);
}

int characterTotal(NativeCall& call) {
    const DiceGame* game = findOrv2DiceGame(call);
    return call.results(game ? game->dice().stoppedSum(kPlayerDice, game::orv2::DiceRoll::kDice) : 0);
}

constexpr Native kDiceNatives[] = {
    {"RollFirst", rollFirst},     {"RollSecond", rollSecond},         {"StopOne", stopOne},
    {"PlayerTotal", playerTotal}, {"CharacterTotal", characterTotal},
};

}  // namespace

void registerOrv2DiceNatives(lua_State* L, ScriptContext& context) {
    registerNatives(L, context, kDiceNatives);
    registerWindowType<DiceGame>(context, "DiceGame", std::ref(context));
}

void registerOrv2BonusNatives(lua_State* /*L*/, ScriptContext& context) {
    // std::cref accepts only an lvalue, so bonusCratesSetup has to return a reference, not a
    // temporary.
    registerWindowType<game::CratesGame>(context, "BonusGame", std::ref(context), std::cref(game::bonusCratesSetup()));
}

}  // namespace kestrel::script
