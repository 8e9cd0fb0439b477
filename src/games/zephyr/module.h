#pragma once

#include "script/game_module.h"

namespace kestrel::games::zephyr {

/// The spin-off.
const script::GameModule& module();

}  // namespace kestrel::games::zephyr
