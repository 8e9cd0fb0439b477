#pragma once

#include <string>

namespace kestrel::assets {
class StringTable;
}

namespace kestrel::game::orv1 {

/// Whole units grouped by thousands, through the game's "formatOnes" to "formatBillions" templates when it has them:
/// "$1,234,567". A negative amount gets a "-" in front of the whole text.
std::string moneyText(const assets::StringTable& strings, double amount);

}  // namespace kestrel::game::orv1
