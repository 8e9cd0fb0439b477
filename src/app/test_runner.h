#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/random_input.h"
#include "app/test_script.h"

namespace kestrel::platform {
class InputInjector;
}
namespace kestrel::app {

class WindowQueries;

/// Plays a test script against a running game, frame by frame, and prints "ok" or "FAIL" for each expectation.
class TestRunner {
public:
    struct ScreenshotRequest {
        std::string path;
        bool gameAreaOnly = false;
    };

    /// Starts at step `first`: a run that follows a "switch" goes on after it.
    TestRunner(std::vector<TestStep> steps, platform::InputInjector& injector, std::size_t first = 0);

    /// Runs steps until one needs the game to go on for a frame.
    void step(double nowMs);

    /// The script stands still until its request has been taken.
    std::optional<ScreenshotRequest> takeScreenshotRequest();

    /// For a run that ends early: fails the first expectation that is waiting or was never reached, if there is one.
    void fail(const std::string& reason);

    bool failed() const { return failed_; }
    bool quitRequested() const { return quitRequested_; }
    /// The variant that a "switch" asks for. The steps after it are for the next run, from `nextStep()` on.
    std::optional<std::string> takeSwitchRequest() { return std::exchange(switchRequest_, std::nullopt); }
    std::size_t nextStep() const { return pc_; }
    /// Every step has run and none is waiting.
    bool finished() const;

    std::string dumpText() const;

    /// The ways into the game. A run without a script host leaves them empty.
    const WindowQueries* windows = nullptr;
    std::function<std::string()> dumpExtra;
    std::function<void(const std::string&)> runLua;
    std::function<bool(const std::string&)> evalLua;
    std::function<void()> diag;

private:
    enum class Flow { kContinue, kEndFrame };
    struct Finding;

    void autoshoot(double nowMs);
    void sendRandomInput(double nowMs);
    RandomInput::Rules randomRules(const TestStep& step) const;
    Flow resume(double nowMs);
    Flow run(const TestStep& step, double nowMs);
    void click(float x, float y);
    void pressKey(const TestStep& step);
    void runLuaStep(const TestStep& step);
    void printDump() const;
    void printDiagnostics() const;

    Flow expect(const TestStep& step, bool timedOut);
    Finding examine(const TestStep& step) const;
    Finding examineWindow(const TestStep& step) const;
    Finding examineLabel(const TestStep& step) const;
    Finding examineSprites(const TestStep& step) const;
    Finding examineLua(const TestStep& step) const;
    Finding examineDump(const TestStep& step) const;
    std::string frameText() const;
    void reportFailure(const TestStep& step, const std::string& reason);

    const std::vector<TestStep> steps_;
    std::size_t pc_ = 0;
    /// Where this run's steps end: at a "switch", or at the end of the script.
    std::size_t end_ = 0;
    std::optional<std::string> switchRequest_;
    platform::InputInjector& injector_;
    std::uint64_t frame_ = 0;
    std::optional<double> waitUntil_;
    std::optional<double> autoshootUntil_;
    std::optional<RandomInput> random_;
    double randomUntil_ = 0;
    std::optional<ScreenshotRequest> screenshot_;
    /// The expectation that is not met yet, and when it fails.
    const TestStep* pending_ = nullptr;
    double deadline_ = 0;
    bool failed_ = false;
    bool quitRequested_ = false;
};

}  // namespace kestrel::app
