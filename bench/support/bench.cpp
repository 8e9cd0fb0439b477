#include "bench/support/bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "base/format.h"

namespace kestrel::bench {
namespace {

constexpr int kMinRounds = 5;
constexpr double kMinSeconds = 0.5;

bool goalMissed = false;

std::vector<Work>& registered() {
    static std::vector<Work> all;
    return all;
}

double timeOnce(const Work& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<double> fastestInTurns(const std::vector<Work>& works) {
    for (const Work& work : works) work();
    std::vector<double> fastest(works.size(), std::numeric_limits<double>::infinity());
    double spent = 0;
    for (int round = 0; round < kMinRounds || spent < kMinSeconds; ++round) {
        for (std::size_t i = 0; i < works.size(); ++i) {
            const double seconds = timeOnce(works[i]);
            fastest[i] = std::min(fastest[i], seconds);
            spent += seconds;
        }
    }
    return fastest;
}

std::string timeText(double seconds) {
    return seconds < 1e-3 ? format("%.1f us", seconds * 1e6) : format("%.2f ms", seconds * 1e3);
}

std::string amountText(double amount, std::string_view unit) {
    return format("%.4g ", amount).append(unit);
}

void printRow(std::string_view name, const std::string& figure, const std::string& yardstick, const std::string& ratio,
              const std::string& goal, bool met) {
    std::printf("%-58s %12s %12s %9s  %s%s\n", std::string(name).c_str(), figure.c_str(), yardstick.c_str(),
                ratio.c_str(), goal.c_str(), met ? "" : "  MISSED");
    std::fflush(stdout);
    goalMissed |= !met;
}

}  // namespace

Registration::Registration(Work measure) {
    registered().push_back(std::move(measure));
}

double secondsFor(const Work& work) {
    return fastestInTurns({work}).front();
}

void reportTimes(std::string_view name, double seconds, double yardstickSeconds, double maxRatio) {
    const double ratio = seconds / yardstickSeconds;
    printRow(name, timeText(seconds), timeText(yardstickSeconds), format("%.3f", ratio), format("<= %.3g", maxRatio),
             ratio <= maxRatio);
}

void reportAmount(std::string_view name, double amount, double limit, std::string_view unit) {
    printRow(name, amountText(amount, unit), "", "", "<= " + amountText(limit, unit), amount <= limit);
}

void reportFigure(std::string_view name, double amount, std::string_view unit) {
    printRow(name, amountText(amount, unit), "", "", "", true);
}

void compare(std::string_view name, const Work& work, const Work& yardstick, double maxRatio) {
    const std::vector<double> fastest = fastestInTurns({work, yardstick});
    reportTimes(name, fastest[0], fastest[1], maxRatio);
}

}  // namespace kestrel::bench

int main() {
    for (const kestrel::bench::Work& measure : kestrel::bench::registered()) measure();
    return kestrel::bench::goalMissed ? 1 : 0;
}
