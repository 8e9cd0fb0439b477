/*
 * Runs short scripts through the parser and the runner against a fake game and compares everything
 * printed, word for word. The fake is both the injector that receives the input and the source of
 * the answers about windows. Its lines go to the same captured output as the runner's verdicts, so
 * the order of the two is checked as well. play() drives the usual case; the test of a switch
 * steps two runners by hand.
 */
#include "app/test_runner.h"

#include <gmock/gmock.h>

#include "app/window_queries.h"
#include "base/log.h"
#include "base/text.h"
#include "platform/input_injector.h"

namespace kestrel::app {
namespace {

// Frames fall on 0, 10, 20 and so on, which gives the times in the expected output.
constexpr int kFrameMs = 10;

/// A game that prints its input, and in which everything appears at 20 ms.
struct FakeGame final : platform::InputInjector, WindowQueries {
    void moveMouse(float x, float y) override { note(format("move %g %g", x, y)); }
    void mouseButton(float, float, bool down) override { note(down ? "down" : "up"); }
    void moveMouseWindow(float x, float y) override { note(format("window move %g %g", x, y)); }
    void mouseButtonWindow(float, float, bool down) override { note(down ? "window down" : "window up"); }
    bool pressKey(std::string_view key) override {
        note("key " + std::string(key));
        return true;
    }
    void typeText(const std::string& text) override { note("type " + text); }
    void requestQuit() override { note("quit"); }
    void setFocus(bool gained) override { note(gained ? "gained" : "lost"); }
    void resize(int width, int height) override { note(format("resize %d %d", width, height)); }

    bool isWindowShown(std::string_view name) const override { return isReady() && name != "never"; }
    // The text is set for any name, and the return value alone says whether there is such a label.
    bool getLabel(std::string_view name, std::string& out) const override {
        out = "$5";
        return name == "money";
    }
    int countSprites(std::string_view) const override { return isReady() ? 3 : 0; }
    std::string dumpWindows() const override { return isReady() ? "tree\n" : ""; }
    std::optional<gfx::PointF> autoplayTarget() const override { return gfx::PointF{7, 8}; }
    bool hasScriptErrors(std::string_view name) const override { return name == "broken"; }
    // The rectangle reaches from -100 to 900 both ways, so for this one name there is no point
    // left to press. Other names have no rectangle and keep nothing off.
    std::optional<gfx::RectF> shownRectInTopModal(std::string_view name) const override {
        if (name != "everywhere") return std::nullopt;
        return gfx::RectF{-100, -100, 1000, 1000};
    }

    // Time 20 is the third frame, hence "frame 3" in the verdicts below.
    bool isReady() const { return nowMs >= 20; }
    void note(const std::string& input) const { logInfo("%d: %s\n", nowMs, input.c_str()); }

    int nowMs = 0;
};

/// All that is printed by a run that stops after 100 ms at the latest, and "failed" if it did.
std::string play(const char* text, bool hasHost = true) {
    FakeGame game;
    TestScript script = TestScript::parse(text);
    EXPECT_TRUE(script.errors.empty());
    TestRunner runner(std::move(script.steps), game);
    // Without a host the runner's window queries and callbacks stay unset.
    if (hasHost) {
        runner.windows = &game;
        runner.evalLua = [&](const std::string& expression) { return expression == "ready" && game.isReady(); };
        runner.dumpExtra = [] { return "audio\n"; };
    }
    testing::internal::CaptureStdout();
    // The game's clock is the loop variable, so the runner and the fake see the same time. At most
    // 11 frames run, from 0 to 100.
    for (; game.nowMs <= 100 && !runner.finished() && !runner.failed(); game.nowMs += kFrameMs) runner.step(game.nowMs);
    // Called after every run, also one that is finished. It must turn into a failure only if an
    // expectation is still open.
    runner.fail("the app stopped first");
    return testing::internal::GetCapturedStdout() + (runner.failed() ? "failed" : "");
}

using Cases = std::initializer_list<std::pair<const char*, const char*>>;

TEST(TestRunning, MouseStepsShareAFrameAndOtherInputEndsIt) {
    // The key ends frame 0, so the typing comes at 10. "wait 0" still costs frame 20, which puts
    // the window click at 30. The wait of 25 is over at 55 and the next frame is 60.
    EXPECT_EQ(play("click 1 2\n key A\n type b\n wait 0\n click-window 3 4\n wait 25\n focus lost\n resize 900 700"),
              "0: move 1 2\n0: down\n0: up\n0: key A\n10: type b\n"
              "30: window move 3 4\n30: window down\n30: window up\n60: lost\n70: resize 900 700\n");
    EXPECT_EQ(play("autoshoot 20\n wait 50"), "10: move 7 8\n10: down\n10: up\n");
}

TEST(TestRunning, RandomInputHoldsTheScriptAndFollowsItsSeed) {
    const std::string seven = play("random 50 7\n move 1 1");
    EXPECT_EQ(play("random 50 7\n move 1 1"), seven);
    EXPECT_NE(play("random 50 8\n move 1 1"), seven);
    // Input comes in the frames after the command until 50 ms have passed; then the next step runs.
    // The windows that it keeps off are never pressed, and no key goes to their dialog; the moves go on.
    const std::string pressless = play("random 50 7 elsewhere everywhere\n move 1 1");
    EXPECT_THAT(pressless, testing::Not(testing::HasSubstr("down")));
    EXPECT_THAT(pressless, testing::Not(testing::HasSubstr("key")));
    EXPECT_THAT(pressless, testing::HasSubstr("move"));
    const std::vector<std::string_view> lines = split(seven, '\n');
    ASSERT_GE(lines.size(), 4U);
    // The last three entries are the summary, the move at 50 and the empty piece after the final
    // line break. Comparing the times as text works because all of them have two digits here.
    for (std::size_t i = 0; i + 3 < lines.size(); ++i) {
        EXPECT_TRUE(lines[i] >= "10: " && lines[i] < "50: ") << lines[i];
    }
    EXPECT_THAT(lines[lines.size() - 3], testing::StartsWith("[script] random input: "));
    EXPECT_EQ(lines[lines.size() - 2], "50: move 1 1");
    EXPECT_EQ(lines.back(), "");
}

TEST(TestRunning, AnExpectationHoldsTheScriptUntilItIsMet) {
    // What appears at 20 ms is met in frame 3, and the next step runs in that same frame. Three
    // sprites satisfy a demand for two, so the number is a minimum. The label is compared at once,
    // without waiting.
    for (const auto& [script, output] : Cases{
             {"expect-window menu\n move 1 1", "[script] ok expect-window menu (frame 3)\n20: move 1 1\n"},
             {"expect-sprite ship 2 20", "[script] ok expect-sprite ship 2 (found 3, frame 3)\n"},
             {"expect-lua 20 ready", "[script] ok expect-lua ready (frame 3)\n"},
             {"expect-dump 20 tree\n dump", "[script] ok expect-dump tree (frame 3)\ntree\naudio\n"},
             {"expect-label money $5", "[script] ok expect-label money \"$5\"\n"},
         }) {
        EXPECT_EQ(play(script), output);
    }
}

TEST(TestRunning, TheFirstFailureEndsTheScriptWithItsReason) {
    // A timeout of 30 runs out in frame 4, and one of 10 ends before "ready" turns true at 20.
    // Without a timeout, "ship 4" is still waiting when play() stops. After "wait 500" two
    // expectations are left, and the verdict names the first.
    for (const auto& [script, verdict] : Cases{
             {"expect-window never 30", "expect-window never (not shown after the timeout, frame 4)"},
             {"expect-window broken", "expect-window broken (its script logged a Lua error)"},
             {"expect-sprite ship 4 30", "expect-sprite ship 4 (found 3 after the timeout, frame 4)"},
             {"expect-lua 10 ready", "expect-lua ready (false after the timeout)"},
             {"expect-dump 0 tree", "expect-dump tree (not in the dump after the timeout)"},
             {"expect-label money $6", "expect-label money \"$6\" (the label is \"$5\")"},
             {"expect-label nobody", "expect-label nobody \"\" (no such window with a label)"},
             {"expect-sprite ship 4", "expect-sprite ship 4 (the app stopped first)"},
             {"wait 500\n move 1 1\n expect-label money $5", "expect-label money \"$5\" (the app stopped first)"},
         }) {
        // The two added steps must leave no trace, which proves that nothing runs after the
        // failure.
        EXPECT_EQ(play((script + std::string("\n move 0 0\n expect-window menu")).c_str()),
                  "[script] FAIL " + std::string(verdict) + "\nfailed");
    }
}

TEST(TestRunning, StoppingEarlyIsNoFailureWhenNoExpectationIsLeft) {
    EXPECT_EQ(play("wait 500\n move 1 1"), "");
    // A script that quits by itself has ended, so the expectation behind the quit is not held
    // against it.
    EXPECT_EQ(play("quit\n expect-window never"), "");
}

TEST(TestRunning, ASwitchEndsThisRunsStepsAndTheNextRunGoesOnAfterIt) {
    FakeGame game;
    TestScript script = TestScript::parse("move 1 1\n switch orv3\n expect-window menu\n move 2 2\n quit");
    ASSERT_TRUE(script.errors.empty());
    // The steps are copied, not moved, because the second runner needs the same list.
    TestRunner first(script.steps, game);
    testing::internal::CaptureStdout();
    first.step(0);
    EXPECT_EQ(first.takeSwitchRequest(), "orv3");
    // The request is handed out once; asking again gives nothing.
    EXPECT_FALSE(first.takeSwitchRequest());
    EXPECT_TRUE(first.finished());
    // What follows the switch is the next run's to meet.
    first.fail("the app stopped first");
    EXPECT_FALSE(first.failed());
    // A step after the end must print nothing.
    first.step(kFrameMs);

    game.nowMs = 20;
    // Starts at the step after the switch with a frame count of its own, which is why the window
    // is met in "frame 1" although the clock says 20.
    TestRunner next(script.steps, game, first.nextStep());
    next.windows = &game;
    next.step(20);
    next.step(30);
    // The quit is reported by the runner and not sent to the injector, so no "quit" line appears
    // in the output.
    EXPECT_TRUE(next.quitRequested());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "0: move 1 1\n[script] ok expect-window menu (frame 1)\n20: move 2 2\n");
}

TEST(TestRunning, SaysWhatCannotBeDoneWithoutAScriptHost) {
    // Commands that only print say what is missing and go on, while expectations fail at once
    // instead of waiting for their timeout.
    for (const auto& [script, output] : Cases{
             {"dump\n diag", "[script] dump: there are no windows\n[script] diag: there is no script host\n"},
             {"expect-window a", "[script] FAIL expect-window a (no script host, there are no windows)\nfailed"},
             {"expect-lua 5 a", "[script] FAIL expect-lua a (no script host)\nfailed"},
         }) {
        EXPECT_EQ(play(script, false), output);
    }
}

}  // namespace
}  // namespace kestrel::app
