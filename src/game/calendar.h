#pragma once

#include <string>

namespace kestrel::assets {
class StringTable;
}

/// The third game counts its time in weeks, from the 172nd day of 1946.
namespace kestrel::game {

struct CalendarDate {
    int year = 0;
    /// Both count from 1.
    int month = 1;
    int day = 1;

    bool operator==(const CalendarDate&) const = default;
};

/// Every year has 365 days. The first year and every fourth after it have a 29th of February, and so end on the 30th
/// of December; the games' scripts expect these dates.
CalendarDate calendarDate(double weeks);

/// In the words of "date_format" and "month_1" to "month_12".
std::string formatDate(const assets::StringTable& strings, double weeks);

/// From 0 to 364, counted from the start of the game rather than from New Year.
int dayOfYear(double weeks);

}  // namespace kestrel::game
