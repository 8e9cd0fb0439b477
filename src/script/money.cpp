/*
 * Turns an amount into grouped text, with the currency sign and separator read from Lua globals at
 * each call.
 */
#include "script/money.h"

#include <cmath>

#include "base/format.h"
#include "lua/helpers.h"
#include "script/stack_access.h"

namespace kestrel::script {
namespace {

constexpr std::size_t kDigitsInGroup = 3;

std::string luaGlobalString(lua_State* L, std::string_view name, std::string_view fallback) {
    const StackGuard guard(L);
    pushGlobal(L, name);
    // Only a real string counts; a number in the global gives the fallback. The copy is made while
    // the Lua string is still on the stack.
    return std::string(lua_type(L, -1) == LUA_TSTRING ? toStringView(L, -1) : fallback);
}

}  // namespace

MoneyFormat moneyFormat(lua_State* L) {
    return {luaGlobalString(L, "_MONEY_SIGN", "$"), luaGlobalString(L, "_NUMERIC_SEPARATOR", ",")};
}

std::string formatMoneyText(double amount, std::string_view sign, std::string_view separator) {
    const std::string digits = std::isnan(amount) ? "0" : format("%.0f", std::abs(amount));
    // Testing the rounded digits keeps -0.4 from becoming "-$0".
    std::string text = amount < 0 && digits != "0" ? "-" : "";
    text += sign;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where a multiple of three digits remains: 1234567 gets one at i = 1
        // (six left) and at i = 4 (three left).
        if (i > 0 && (digits.size() - i) % kDigitsInGroup == 0) text += separator;
        text += digits[i];
    }
    return text;
}

std::string formatMoney(lua_State* L, double amount) {
    const MoneyFormat money = moneyFormat(L);
    return formatMoneyText(amount, money.sign, money.separator);
}

}  // namespace kestrel::script
