#pragma once

#include <string>
#include <string_view>

#include "games/editions.h"

namespace kestrel::app {

using GameVariant = games::Edition;

/// A row of `games::kEditions`, so variants compare by address. Null for an unknown id.
const GameVariant* findVariant(std::string_view id);

struct FolderCheck {
    /// Null when the folder holds no playable game.
    const GameVariant* variant = nullptr;
    /// What `--assets` would name.
    std::string assets;
    /// Without a variant: a sentence for the player.
    std::string problem;
};

/// Looks for a game in the folder's `assets`, then in the folder itself. With `wanted`, any other game is refused.
/// Quick even on a huge folder, because it does not walk the tree of what is plainly no game.
FolderCheck checkGameFolder(const std::string& folder, const GameVariant* wanted = nullptr);

}  // namespace kestrel::app
