#pragma once

#include <string>
#include <string_view>

#include "game/factory/chocolate_spec.h"

namespace kestrel::ui {
class Style;
}

namespace kestrel::game::orv2 {

/// The second game's chocolate factory from its description: its own keys, art, miss points and window names.
ChocolateSpec factorySpec(const ui::Style& style);

/// The second game's name of a chocolate factory sound; empty for one that this game does not play.
std::string factorySoundName(std::string_view event);

}  // namespace kestrel::game::orv2
