/*
 * Checks how the game's week count, which may be fractional, negative or NaN, becomes a date, a
 * day number and a worded date.
 */
#include "game/calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "assets/string_table.h"

namespace kestrel::game {
namespace {

// Week -25 lies 175 days before 20 June, which would fall in 1945, so the date stops at 1 January
// 1946, as it does for NaN.
TEST(Calendar, CountsWeeksFromTheSummerOf1946) {
    const std::pair<double, std::tuple<int, int, int>> cases[] = {
        {0, {1946, 6, 20}},
        {1, {1946, 6, 27}},
        {28, {1947, 1, 3}},
        {52, {1947, 6, 20}},
        {104.3, {1948, 6, 21}},
        {184, {1949, 12, 31}},
        {-1, {1946, 6, 13}},
        {-25, {1946, 1, 1}},
        {NAN, {1946, 1, 1}},
        // 1950 is the calendar's leap year: its day 59 is in February, and it lacks the last day of December.
        {192.6, {1950, 2, 29}},
        {236.2, {1950, 12, 30}}};
    for (const auto& [weeks, expected] : cases) {
        const CalendarDate date = calendarDate(weeks);
        EXPECT_EQ(std::tuple(date.year, date.month, date.day), expected) << weeks;
    }
}

// Days wrap at 365: 104.3 weeks are 730.1 days, two full years, giving 0.
TEST(Calendar, DayOfYearStartsWithTheGame) {
    const std::pair<double, int> cases[] = {{0.5, 3}, {52, 364}, {104.3, 0}, {-3, 0}, {NAN, 0}, {1e12, 250}};
    for (const auto& [weeks, day] : cases) EXPECT_EQ(dayOfYear(weeks), day) << weeks;
}

TEST(Calendar, WordsADateFromTheStringTable) {
    assets::StringTable strings;
    strings.set(assets::StringTarget::kGame, "month_6", "Juni");
    // The placeholders are month name, day and year, in that order.
    strings.set(assets::StringTarget::kGame, "date_format", "%2%. %1% %3%");
    EXPECT_EQ(formatDate(strings, 1), "27. Juni 1946");
}

}  // namespace
}  // namespace kestrel::game
