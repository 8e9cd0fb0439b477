#pragma once

#include "script/game_module.h"

namespace kestrel::games::orv1 {

/// The first game.
const script::GameModule& module();

}  // namespace kestrel::games::orv1
