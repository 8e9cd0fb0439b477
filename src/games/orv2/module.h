#pragma once

#include "script/game_module.h"

namespace kestrel::games::orv2 {

/// The second game.
const script::GameModule& module();

}  // namespace kestrel::games::orv2
