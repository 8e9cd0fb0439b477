#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::app {

/// One line of a test script.
struct TestStep {
    enum class Kind {
        kClick,
        kMove,
        kDown,
        kUp,
        kClickWindow,
        kMoveWindow,
        kDownWindow,
        kUpWindow,
        kKey,
        kType,
        kLua,
        kWait,
        kScreenshot,
        kScreenshotLogical,
        kExpectWindow,
        kExpectLabel,
        kExpectSprite,
        kExpectLua,
        kDump,
        kAutoshoot,
        kRandom,
        kExpectDump,
        kFocus,
        kResize,
        kDiag,
        kQuit,
        kSwitch,
    };

    Kind kind = Kind::kClick;
    /// The mouse position, or the size of "resize".
    float x = 0;
    float y = 0;
    /// Milliseconds: how long to wait or shoot, or an expectation's time-out.
    double number = 5000;
    /// The key, text, code, path, window name, sprite-name prefix or the variant to switch to.
    std::string text;
    /// What "expect-label" expects.
    std::string label;
    /// What "random" draws its input from, and the windows that it never presses.
    std::uint32_t seed = 1;
    std::vector<std::string> keepOff;
    /// The fewest sprites that satisfy "expect-sprite".
    int count = 1;
    bool gained = false;
    /// Counted from 1.
    int line = 0;
};

/// The commands of `--script`, one a line; "#" starts a comment.
struct TestScript {
    std::vector<TestStep> steps;
    /// Each begins with its line number. A line with an error has no step.
    std::vector<std::string> errors;

    static TestScript parse(std::string_view text);
};

/// The word that starts such a line.
std::string_view commandName(TestStep::Kind kind);

}  // namespace kestrel::app
