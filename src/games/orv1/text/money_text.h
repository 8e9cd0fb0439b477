#pragma once

#include <string>

namespace kestrel::assets {
class StringTable;
}

namespace kestrel::game::orv1 {

/// Whole units grouped by thousands, through the game's "formatOnes" to "formatBillions" templates when it has them:
/// "$1,234,567". A negative amount gets a "-" before the "$" that leads the amount, or else before the amount itself:
/// "-$1,500", "Cash: -$12", "-12 dollars".
std::string moneyText(const assets::StringTable& strings, double amount);

}  // namespace kestrel::game::orv1
