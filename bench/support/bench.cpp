/*
 * Runs the registered measurements one after the other, prints a row for each figure and returns 1
 * from main if a goal was missed. Registration objects fill a list, and each measurement in it
 * calls the comparing, timing or reporting functions. For timing, a warm-up run sets the number of
 * rounds, the benchmark library interleaves the rounds of all works in one call, and the shortest
 * time of each work is kept.
 */
#include "bench/support/bench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/numbers.h"

namespace kestrel::bench {
namespace {

constexpr int kMinRounds = 5;
constexpr int kMaxRounds = 500;
constexpr double kWantedSeconds = 0.5;

bool goalMissed = false;

// A local static is built on first use, so registrations in other source files can add to it in
// whatever order their globals are set up.
std::vector<Work>& registered() {
    static std::vector<Work> all;
    return all;
}

/// Keeps the shortest time of each benchmark, and prints nothing.
class FastestRuns : public benchmark::BenchmarkReporter {
public:
    explicit FastestRuns(std::size_t count) : seconds(count, std::numeric_limits<double>::infinity()) {}

    bool ReportContext(const Context& /*context*/) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // The family index follows the order of registration, which matches the order of the
            // works because the library's list is emptied after every run.
            double& fastest = seconds[static_cast<std::size_t>(run.family_index)];
            // Repetitions also report aggregates such as the mean, which must not count as times.
            // A run has one iteration, so its accumulated time is that of one call, in seconds.
            if (run.run_type == Run::RT_Iteration) fastest = std::min(fastest, run.real_accumulated_time);
        }
    }

    std::vector<double> seconds;
};

/// Runs everything once, and tells how many more rounds are worth their time.
int warmUp(const std::vector<Work>& works) {
    const auto start = std::chrono::steady_clock::now();
    for (const Work& work : works) work();
    const std::chrono::duration<double> round = std::chrono::steady_clock::now() - start;
    // A round of 20 ms gives 0.5 / 0.02 = 25 rounds; one of 1 s is raised to 5 and one of 10 us is
    // cut to 500.
    return std::clamp(saturate(kWantedSeconds / round.count()), kMinRounds, kMaxRounds);
}

std::vector<double> fastestInTurns(const std::vector<Work>& works) {
    const int rounds = warmUp(works);
    for (const Work& work : works) {
        const auto timed = [&work](benchmark::State& state) {
            while (state.KeepRunning()) work();
        };
        benchmark::RegisterBenchmark("work", timed)->Iterations(1)->Repetitions(rounds);
    }
    FastestRuns fastest(works.size());
    benchmark::RunSpecifiedBenchmarks(&fastest);
    // Left in place, these would run again in the next call, and its indices would reach past the
    // end of its seconds.
    benchmark::ClearRegisteredBenchmarks();
    return fastest.seconds;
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

void reportTimes(std::string_view name, double seconds, double yardstickSeconds) {
    printRow(name, timeText(seconds), timeText(yardstickSeconds), format("%.3f", seconds / yardstickSeconds), "", true);
}

void reportAmount(std::string_view name, double amount, double limit, std::string_view unit) {
    // The limit itself still passes, so a limit of 0 asks for exactly none.
    printRow(name, amountText(amount, unit), "", "", "<= " + amountText(limit, unit), amount <= limit);
}

void reportFigure(std::string_view name, double amount, std::string_view unit) {
    printRow(name, amountText(amount, unit), "", "", "", true);
}

void compare(std::string_view name, const Work& work, const Work& yardstick, double maxRatio) {
    const std::vector<double> fastest = fastestInTurns({work, yardstick});
    reportTimes(name, fastest[0], fastest[1], maxRatio);
}

void compare(std::string_view name, const Work& work, const Work& yardstick) {
    const std::vector<double> fastest = fastestInTurns({work, yardstick});
    reportTimes(name, fastest[0], fastest[1]);
}

}  // namespace kestrel::bench

int main(int /*argc*/, char** argv) {
    // Mixes the repetitions of the works at random, so that a slow spell of the machine does not
    // fall on one side alone.
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    char* arguments[] = {argv[0], interleave.data()};
    int count = std::size(arguments);
    benchmark::Initialize(&count, arguments);

    for (const kestrel::bench::Work& measure : kestrel::bench::registered()) measure();
    return kestrel::bench::goalMissed ? 1 : 0;
}
