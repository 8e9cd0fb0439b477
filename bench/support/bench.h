#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

/// Every figure is held against a yardstick measured in the same run, so the result does not depend on the machine.
namespace kestrel::bench {

using Work = std::function<void()>;

/// Define one at namespace scope to have the program run `measure`.
struct Registration {
    explicit Registration(Work measure);
};

/// Seconds of the fastest of several calls, after one call to warm up.
double secondsFor(const Work& work);

/// Calls of operator new that `work` makes, on any thread.
std::size_t allocationsIn(const Work& work);

/// Each prints one row of the table. A missed goal makes the program exit with 1.
void reportTimes(std::string_view name, double seconds, double yardstickSeconds, double maxRatio);
/// A ratio that has no goal of its own, such as one of several that a mean is held to.
void reportTimes(std::string_view name, double seconds, double yardstickSeconds);
void reportAmount(std::string_view name, double amount, double limit, std::string_view unit);
/// A row that has no goal.
void reportFigure(std::string_view name, double amount, std::string_view unit);

/// Times both in turns, so that a busy moment hits them alike, and reports the ratio.
void compare(std::string_view name, const Work& work, const Work& yardstick, double maxRatio);
/// A comparison that has no goal, such as one that the disk decides.
void compare(std::string_view name, const Work& work, const Work& yardstick);

}  // namespace kestrel::bench
