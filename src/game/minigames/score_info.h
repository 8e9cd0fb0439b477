#pragma once

#include <string>
#include <string_view>

#include "script/money.h"

namespace kestrel::assets {
class StringTable;
}

namespace kestrel::game {

/// The text of a hiscore row's info column, from what the game logged with the score: a rank's character, and then
/// perhaps a count and an amount of money, each behind a dash, as in "3-120-45000".
std::string formatScoreInfo(std::string_view logged, const assets::StringTable& strings,
                            const script::MoneyFormat& money);

}  // namespace kestrel::game
