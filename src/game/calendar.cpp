#include "game/calendar.h"

#include <cstdint>

#include "assets/string_table.h"
#include "base/numbers.h"

namespace kestrel::game {
namespace {

constexpr int kFirstYear = 1946;
constexpr double kDaysBeforeStart = 171;
constexpr double kDaysPerWeek = 7;
constexpr std::uint32_t kDaysPerYear = 365;
constexpr int kFebruary = 2;
constexpr int kDecember = 12;
constexpr int kMonthLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool isLeap(int yearsSinceStart) {
    return yearsSinceStart % 400 == 0 || (yearsSinceStart % 4 == 0 && yearsSinceStart % 100 != 0);
}

int monthLength(int month, bool leap) {
    return kMonthLengths[month - 1] + (leap && month == kFebruary ? 1 : 0);
}

}  // namespace

CalendarDate calendarDate(double weeks) {
    const auto days = saturate<std::uint32_t>(weeks * kDaysPerWeek + kDaysBeforeStart);
    const auto years = static_cast<int>(days / kDaysPerYear);
    const bool leap = isLeap(years);

    CalendarDate date{.year = kFirstYear + years, .day = static_cast<int>(days % kDaysPerYear) + 1};
    while (date.month < kDecember && date.day > monthLength(date.month, leap)) {
        date.day -= monthLength(date.month, leap);
        ++date.month;
    }
    return date;
}

std::string formatDate(const assets::StringTable& strings, double weeks) {
    const CalendarDate date = calendarDate(weeks);
    const std::string month = strings.format("month_" + std::to_string(date.month));
    return strings.format("date_format", {month, std::to_string(date.day), std::to_string(date.year)});
}

int dayOfYear(double weeks) {
    return static_cast<int>(saturate<std::uint32_t>(weeks * kDaysPerWeek) % kDaysPerYear);
}

}  // namespace kestrel::game
