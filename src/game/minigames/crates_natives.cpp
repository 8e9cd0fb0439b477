/*
 * Gives scripts the two calls of the crates game, dealing and picking, and registers its window
 * type.
 */
#include "game/minigames/minigame_natives.h"

#include "base/numbers.h"
#include "game/minigames/crates_game.h"
#include "game/native_target.h"
#include "game/window_types.h"

namespace kestrel::script {
namespace {

game::CratesGame* openCrates(NativeCall& call) {
    return game::openWindowFor<game::CratesGame>(call, "CratesGame window");
}

// The total is clamped to the range of the prize type before dealing. Without a window the script
// still gets a number, 0.
int prepareGame(NativeCall& call) {
    const auto total = saturate<std::uint32_t>(call.number(1));
    game::CratesGame* crates = openCrates(call);
    return call.results(crates ? crates->prepare(total) : 0);
}

// The arguments are read before the window is looked for, so they are checked even when there is
// none.
int selectPrize(NativeCall& call) {
    const int crate = call.integer(1);
    const bool reveal = call.boolean(2);
    game::CratesGame* crates = openCrates(call);
    return call.results(crates ? crates->selectPrize(crate, reveal) : 0);
}

constexpr Native kCratesNatives[] = {{"PrepareGame", prepareGame}, {"SelectPrize", selectPrize}};

}  // namespace

void registerCratesNatives(lua_State* L, ScriptContext& context) {
    // The setup is passed by reference and the window keeps that reference, so it must outlive
    // every window made from this type.
    registerWindowType<game::CratesGame>(context, "CratesGame", std::ref(context), std::cref(game::cratesSetup()));
    registerNatives(L, context, kCratesNatives);
}

}  // namespace kestrel::script
