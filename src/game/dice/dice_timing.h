#pragma once

#include <algorithm>

/// When the dice of a roll come to rest, in the first and second games alike: all tumble for two seconds, then one
/// stops every 750 ms, on the timer's 62 ms ticks.
namespace kestrel::game::dice {

inline constexpr int kTickMs = 62;
inline constexpr int kAllTumbleMs = 2000;
inline constexpr int kStopEveryMs = 750;

/// How many of `count` dice still tumble `elapsedMs` after the roll began. The dice stop in turn, so it is always the
/// first this many of the roll that still tumble.
constexpr int tumblingAt(int count, int elapsedMs) {
    if (elapsedMs <= kAllTumbleMs) return count;
    return std::max(0, count - (elapsedMs - kAllTumbleMs) / kStopEveryMs);
}

/// The roll time that makes the next tick stop exactly one more die while `tumbling` of `count` still tumble. Later
/// dice keep their 750 ms from there.
constexpr int stopOneAt(int count, int tumbling) {
    return (count - tumbling) * kStopEveryMs + kAllTumbleMs + kStopEveryMs - kTickMs;
}

}  // namespace kestrel::game::dice
