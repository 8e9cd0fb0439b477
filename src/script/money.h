#pragma once

#include <string>
#include <string_view>

struct lua_State;

namespace kestrel::script {

struct MoneyFormat {
    std::string sign;
    std::string separator;
};

/// What the scripts set in `_MONEY_SIGN` and `_NUMERIC_SEPARATOR`, else "$" and ",".
MoneyFormat moneyFormat(lua_State* L);

/// Whole units, grouped by thousands, with a minus in front of the sign: "-$1,250".
std::string formatMoneyText(double amount, std::string_view sign, std::string_view separator);
std::string formatMoney(lua_State* L, double amount);

}  // namespace kestrel::script
