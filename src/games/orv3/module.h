#pragma once

#include "games/editions.h"
#include "script/game_module.h"

namespace kestrel::games::orv3 {

/// The third game, in both of its editions.
const script::GameModule& module();

/// Which of the two a tree of this game is.
const Edition& editionOf(const assets::AssetStore& assets);

}  // namespace kestrel::games::orv3
