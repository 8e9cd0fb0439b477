#pragma once

#include <string_view>

namespace kestrel::game {

/// Whether a player table, written as a Lua constructor, never got its start values: it knows no recipe and has neither
/// money nor time. Saving such a table would wipe out a game.
bool isUninitialisedPlayer(std::string_view text);

}  // namespace kestrel::game
