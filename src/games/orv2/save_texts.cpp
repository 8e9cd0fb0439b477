/*
 * Builds the date, money and log texts of the game and reads which mode, and so which save slot,
 * is in force. The date is pure integer arithmetic on a running week count, worded through the
 * string table. Money takes its sign and separator from Lua globals at each call, so a script's
 * change shows in the next text. Input that is absent or unusable yields a default: mode 0, a
 * fallback sign, or "-" for a save field.
 */
#include "games/orv2/save_texts.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "assets/string_table.h"
#include "base/numbers.h"
#include "base/text.h"
#include "lua/helpers.h"
#include "script/money.h"
#include "script/script_context.h"
#include "script/stack_access.h"
#include "sdk/user/user_store.h"

namespace kestrel::script {
namespace {

constexpr std::uint32_t kFirstYear = 1925;
constexpr std::uint32_t kWeeksInYear = 52;
constexpr std::uint32_t kMonthsInYear = 12;
constexpr std::uint32_t kDaysInWeek = 7;
constexpr std::uint32_t kLastDayOfMonth = 28;
constexpr std::size_t kShortMonthCharacters = 3;

std::uint32_t calendarCount(double value) {
    return saturate<std::uint32_t>(value);
}

// Steps by whole UTF-8 characters, so the cut never splits one; a shorter text comes back whole.
std::string firstCharacters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < count && end < text.size(); ++i) end = nextUtf8(text, end);
    return std::string(text.substr(0, end));
}

// Replaces one "%d" per call, so successive calls fill the placeholders from left to right. A text
// without one stays unchanged.
void replaceFirstNumber(std::string& text, std::uint32_t value) {
    if (text.size() < 2) return;
    const auto at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(value));
}

std::string globalText(lua_State* L, std::string_view name, std::string_view fallback) {
    const StackGuard guard(L);
    pushGlobal(L, name);
    // Copied into a string before the guard goes out of scope, since the view points at a value on
    // the Lua stack.
    return std::string(lua_isstring(L, -1) ? toStringView(L, -1) : fallback);
}

std::string fieldValue(std::string_view text, std::string_view field) {
    // The comma and "=" keep "quest" from matching "questWeek" or the tail of a longer name. In
    // "a=1,quest=5,weeks=12" quest gives "5"; a field at the very start has no comma and gives
    // "-".
    const std::string pattern = "," + std::string(field) + "=";
    const auto at = text.find(pattern);
    if (at == std::string_view::npos) return "-";
    const auto start = at + pattern.size();
    // For the last field find returns npos; the count is then still huge, and substr stops at the
    // end of the text.
    return std::string(text.substr(start, text.find(',', start) - start));
}

}  // namespace

double currentGameMode(const ScriptContext& context) {
    if (!context.userStore) return 0;
    const std::string text = context.userStore->pref("gamemode", "0");
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old value would be taken for a
    // failure.
    errno = 0;
    const double mode = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || errno == ERANGE || !std::isfinite(mode)) return 0;
    return mode;
}

bool isFreeModeSlot(double mode) {
    // Truncation goes toward zero: 0.5 and -0.5 use slot 0, 1.5 the free slot.
    return std::trunc(mode) != 0;
}

// Week 57, day 3: year 1925 + 1, week 5 of the year, month 5 * 12 / 52 = 1, which starts at week
// 4, so the day is 1 * 7 + 3 = 10 in the second month of 1926. Week 4, day 3 still falls in month
// 0 and gives 31, which is cut to 28.
std::string orv2DateText(const assets::StringTable& strings, double week, double day, bool shortForm) {
    const std::uint32_t weeks = calendarCount(week);
    const std::uint32_t year = kFirstYear + weeks / kWeeksInYear;
    const std::uint32_t weekOfYear = weeks % kWeeksInYear;
    const std::uint32_t month = weekOfYear * kMonthsInYear / kWeeksInYear;
    const std::uint32_t monthStart = month * kWeeksInYear / kMonthsInYear;
    std::uint32_t dayOfMonth = (weekOfYear - monthStart) * kDaysInWeek + calendarCount(day);
    if (dayOfMonth == 0) dayOfMonth = 1;
    if (dayOfMonth > kLastDayOfMonth) dayOfMonth = kLastDayOfMonth;

    const std::string monthName = strings.format("month_" + std::to_string(month + 1));
    if (shortForm) {
        // Three characters, not bytes: a month's name may be any UTF-8 text.
        return std::to_string(dayOfMonth) + " " + firstCharacters(monthName, kShortMonthCharacters) + " " +
               std::to_string(year);
    }
    std::string text = strings.format("formatDate", {monthName});
    // Day first, then year: "formatDate" has to hold its two "%d" in that order.
    replaceFirstNumber(text, dayOfMonth);
    replaceFirstNumber(text, year);
    return text;
}

std::string orv2MoneyText(lua_State* L, double amount) {
    const std::string separator = globalText(L, "_NUMERIC_SEPARATOR", ",");
    const std::string sign = globalText(L, "_MONEY_SIGN", "$");
    return formatMoneyText(std::trunc(amount), sign, separator);
}

std::string saveSummary(std::string_view saveText) {
    return "quest=" + fieldValue(saveText, "quest") + " weeks=" + fieldValue(saveText, "weeks") +
           " questWeek=" + fieldValue(saveText, "questWeek") + " bytes=" + std::to_string(saveText.size());
}

}  // namespace kestrel::script
