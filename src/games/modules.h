#pragma once

#include <span>
#include <string>
#include <string_view>

#include "script/game_module.h"

namespace kestrel::app {

/// In the order of `games::kGameIds`. The first is assumed where nothing names a game.
std::span<const script::GameModule* const> gameModules();

/// Null for an unknown id.
const script::GameModule* findGameModule(std::string_view id);

/// The first module that claims the folder, with its reason. Null when none does; `reason` then says what was found.
const script::GameModule* recogniseGame(const assets::AssetStore& assets, std::string& reason);

/// The module of `forcedId` if there is one, else the one that claims the folder, else the first.
const script::GameModule& detectGame(const assets::AssetStore& assets, std::string_view forcedId, std::string& reason);

}  // namespace kestrel::app
