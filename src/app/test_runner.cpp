/*
 * Plays a test script's steps against the game, one frame per call of `step()`. Each frame first
 * sends the input that runs on beside the script, then lets `resume()` decide whether whatever
 * held the script last time still does, and only then runs steps until one ends the frame. A
 * pending expectation, a wait, an untaken screenshot or random input can hold the script.
 * Expectations go through `expect()`, which looks at the game afresh each frame until the step is
 * met, fails or runs out of time. A failure is recorded, and the script goes on with the next
 * step.
 */
#include "app/test_runner.h"

#include <algorithm>
#include <utility>

#include "app/window_queries.h"
#include "base/log.h"
#include "platform/input_injector.h"

namespace kestrel::app {
namespace {

using Kind = TestStep::Kind;

// Goes by the command's name, so `fail()` finds a new kind of expectation only if its name starts
// with "expect-".
bool isExpectation(const TestStep& step) {
    return commandName(step.kind).starts_with("expect-");
}

void printVerdict(const std::string& verdict, const TestStep& step, const std::string& detail) {
    std::string line = "[script] " + verdict + " " + std::string(commandName(step.kind)) + " " + step.text;
    if (step.kind == Kind::kExpectSprite) line += " " + std::to_string(step.count);
    if (step.kind == Kind::kExpectLabel) line += " \"" + step.label + "\"";
    if (!detail.empty()) line += " (" + detail + ")";
    // The line holds text from the script, which may contain a percent sign, so it must not be
    // passed as the format of `logInfo`.
    logInfoText(line + "\n");
}

}  // namespace

/// How an expectation stands in this frame.
struct TestRunner::Finding {
    // `kNotYet` is looked at again in the next frame until the deadline, while `kFailed` ends the
    // expectation at once, however much time is left.
    enum class State { kMet, kNotYet, kFailed };

    State state;
    /// For the brackets of the verdict; with `kNotYet`, what to say should the time be up.
    std::string detail;
};

// `first` is cut to the number of steps, so a run that follows a "switch" on the last line has
// nothing to do and is finished from the start. The sizes come from `steps_`, since `steps` has
// been moved from by then.
TestRunner::TestRunner(std::vector<TestStep> steps, platform::InputInjector& injector, std::size_t first)
    : steps_(std::move(steps)), pc_(std::min(first, steps_.size())), end_(steps_.size()), injector_(injector) {}

void TestRunner::step(double nowMs) {
    ++frame_;
    autoshoot(nowMs);
    // Comes before `resume()`, which holds the script while `random_` is set: when the time is up,
    // the script goes on in this same frame.
    sendRandomInput(nowMs);
    Flow flow = resume(nowMs);
    while (flow == Flow::kContinue && pc_ < end_) flow = run(steps_[pc_++], nowMs);
}

std::optional<TestRunner::ScreenshotRequest> TestRunner::takeScreenshotRequest() {
    return std::exchange(screenshot_, std::nullopt);
}

// Does nothing after an earlier failure, so an early end adds no second verdict. With no
// expectation left between `pc_` and `end_`, the run does not count as failed.
void TestRunner::fail(const std::string& reason) {
    if (failed_) return;
    if (pending_) return reportFailure(*std::exchange(pending_, nullptr), reason);
    const auto end = steps_.begin() + static_cast<std::ptrdiff_t>(end_);
    const auto unreached = std::find_if(steps_.begin() + static_cast<std::ptrdiff_t>(pc_), end, isExpectation);
    if (unreached != end) reportFailure(*unreached, reason);
}

bool TestRunner::finished() const {
    // Autoshoot does not keep a script open: one that ends with it needs a wait after it for the
    // shooting to go on.
    return pc_ == end_ && !screenshot_ && !waitUntil_ && !pending_ && !random_;
}

std::string TestRunner::dumpText() const {
    std::string text = windows ? windows->dumpWindows() : std::string();
    if (dumpExtra) text += dumpExtra();
    return text;
}

void TestRunner::autoshoot(double nowMs) {
    if (autoshootUntil_ && nowMs >= *autoshootUntil_) autoshootUntil_.reset();
    if (!autoshootUntil_ || !windows) return;
    // At most one click a frame, and none while there is no target.
    if (const auto target = windows->autoplayTarget()) click(target->x, target->y);
}

void TestRunner::sendRandomInput(double nowMs) {
    if (!random_) return;
    if (nowMs < randomUntil_) return random_->frame(injector_);
    random_->finish(injector_);
    logInfo("[script] random input: %llu events\n", static_cast<unsigned long long>(random_->events()));
    random_.reset();
}

// A key would reach the default button of a dialog that holds a window to keep off, so keys wait until it has gone.
RandomInput::Rules TestRunner::randomRules(const TestStep& step) const {
    if (!windows || step.keepOff.empty()) return {};
    // Both rules ask for the rectangles at every call, so they follow dialogs that open and close
    // meanwhile. They refer to `step` itself, which therefore has to be an element of `steps_` and
    // not a temporary.
    const auto rectOf = [this](const std::string& name) { return windows->shownRectInTopModal(name); };
    return {.mayPress =
                [&step, rectOf](gfx::PointF point) {
                    return std::ranges::none_of(step.keepOff, [&](const std::string& name) {
                        const std::optional<gfx::RectF> rect = rectOf(name);
                        return rect && rect->contains(point);
                    });
                },
            .mayKey =
                [&step, rectOf] {
                    return std::ranges::none_of(step.keepOff,
                                                [&](const std::string& name) { return rectOf(name).has_value(); });
                }};
}

TestRunner::Flow TestRunner::resume(double nowMs) {
    if (screenshot_ || random_) return Flow::kEndFrame;
    // The expectation is taken out first, and `expect()` puts it back if it is still not met. It
    // is examined once more in the frame that reaches the deadline, so one that is met just then
    // still passes.
    if (pending_) return expect(*std::exchange(pending_, nullptr), nowMs >= deadline_);
    // With a wait of 500 begun at 1000, a frame at 1496 ends here and one at 1512 goes on.
    if (waitUntil_ && nowMs < *waitUntil_) return Flow::kEndFrame;
    waitUntil_.reset();
    return Flow::kContinue;
}

// Steps that return `kContinue` share a frame with the next one, so a move, a press and a release
// can all arrive together. Those that break out give the game a frame to respond before the script
// goes on.
TestRunner::Flow TestRunner::run(const TestStep& step, double nowMs) {
    switch (step.kind) {
        case Kind::kClick: click(step.x, step.y); return Flow::kContinue;
        case Kind::kMove: injector_.moveMouse(step.x, step.y); return Flow::kContinue;
        case Kind::kDown: injector_.mouseButton(step.x, step.y, true); return Flow::kContinue;
        case Kind::kUp: injector_.mouseButton(step.x, step.y, false); return Flow::kContinue;
        case Kind::kClickWindow:
            injector_.moveMouseWindow(step.x, step.y);
            injector_.mouseButtonWindow(step.x, step.y, true);
            injector_.mouseButtonWindow(step.x, step.y, false);
            return Flow::kContinue;
        case Kind::kMoveWindow: injector_.moveMouseWindow(step.x, step.y); return Flow::kContinue;
        case Kind::kDownWindow: injector_.mouseButtonWindow(step.x, step.y, true); return Flow::kContinue;
        case Kind::kUpWindow: injector_.mouseButtonWindow(step.x, step.y, false); return Flow::kContinue;
        case Kind::kAutoshoot: autoshootUntil_ = nowMs + step.number; return Flow::kContinue;
        case Kind::kDump: printDump(); return Flow::kContinue;
        case Kind::kDiag: printDiagnostics(); return Flow::kContinue;

        case Kind::kExpectWindow:
        case Kind::kExpectLabel:
        case Kind::kExpectSprite:
        case Kind::kExpectLua:
        // The first look never counts as timed out, so even a timeout of 0 gets a second look in
        // the next frame.
        case Kind::kExpectDump: deadline_ = nowMs + step.number; return expect(step, false);

        case Kind::kKey: pressKey(step); break;
        case Kind::kType: injector_.typeText(step.text); break;
        case Kind::kLua: runLuaStep(step); break;
        case Kind::kWait: waitUntil_ = nowMs + step.number; break;
        case Kind::kRandom:
            random_.emplace(step.seed, randomRules(step));
            randomUntil_ = nowMs + step.number;
            break;
        case Kind::kScreenshot: screenshot_ = {step.text, false}; break;
        case Kind::kScreenshotLogical: screenshot_ = {step.text, true}; break;
        case Kind::kFocus: injector_.setFocus(step.gained); break;
        case Kind::kResize: injector_.resize(static_cast<int>(step.x), static_cast<int>(step.y)); break;
        case Kind::kQuit:
            quitRequested_ = true;
            // Skips the remaining steps, so `fail()` finds no unreached expectation among them.
            pc_ = end_;
            break;
        case Kind::kSwitch:
            switchRequest_ = step.text;
            // Ends this run right after the "switch" but leaves `pc_` there, so `nextStep()` gives
            // the next run its start. If the switch is step 4, both become 5.
            end_ = pc_;
            break;
    }
    return Flow::kEndFrame;
}

void TestRunner::click(float x, float y) {
    injector_.moveMouse(x, y);
    injector_.mouseButton(x, y, true);
    injector_.mouseButton(x, y, false);
}

void TestRunner::pressKey(const TestStep& step) {
    if (injector_.pressKey(step.text)) return;
    logError("script line %d: unknown key '%s'\n", step.line, step.text.c_str());
    // Only marks the run as failed: the script goes on, and later expectations still print their
    // verdicts.
    failed_ = true;
}

void TestRunner::runLuaStep(const TestStep& step) {
    if (runLua) return runLua(step.text);
    logError("script line %d: 'lua' needs a script host\n", step.line);
    failed_ = true;
}

void TestRunner::printDump() const {
    const std::string text = dumpText();
    logInfoText(text.empty() ? "[script] dump: there are no windows\n" : text);
}

void TestRunner::printDiagnostics() const {
    if (diag) return diag();
    logInfo("[script] diag: there is no script host\n");
}

// A met expectation lets the next step run in the same frame. A failed one ends the frame, and as
// `pending_` is then empty, the script moves on in the next.
TestRunner::Flow TestRunner::expect(const TestStep& step, bool timedOut) {
    const Finding finding = examine(step);
    if (finding.state == Finding::State::kMet) {
        printVerdict("ok", step, finding.detail);
        return Flow::kContinue;
    }
    if (finding.state == Finding::State::kFailed || timedOut) {
        reportFailure(step, finding.detail);
    } else {
        // The pointer stays good because `steps_` is const and so never reallocates.
        pending_ = &step;
    }
    return Flow::kEndFrame;
}

TestRunner::Finding TestRunner::examine(const TestStep& step) const {
    switch (step.kind) {
        case Kind::kExpectWindow: return examineWindow(step);
        case Kind::kExpectLabel: return examineLabel(step);
        case Kind::kExpectSprite: return examineSprites(step);
        case Kind::kExpectLua: return examineLua(step);
        default: return examineDump(step);
    }
}

TestRunner::Finding TestRunner::examineWindow(const TestStep& step) const {
    if (!windows) return {Finding::State::kFailed, "no script host, there are no windows"};
    // Asked before whether the window is shown, so a window that appears in spite of a script
    // error still fails.
    if (windows->hasScriptErrors(step.text)) return {Finding::State::kFailed, "its script logged a Lua error"};
    if (windows->isWindowShown(step.text)) return {Finding::State::kMet, frameText()};
    return {Finding::State::kNotYet, "not shown after the timeout, " + frameText()};
}

// Never answers `kNotYet`: a missing window or a different label fails at once, so a script has to
// wait for the window first.
TestRunner::Finding TestRunner::examineLabel(const TestStep& step) const {
    std::string label;
    if (!windows || !windows->getLabel(step.text, label)) {
        return {Finding::State::kFailed, "no such window with a label"};
    }
    if (label != step.label) return {Finding::State::kFailed, "the label is \"" + label + "\""};
    return {Finding::State::kMet};
}

TestRunner::Finding TestRunner::examineSprites(const TestStep& step) const {
    const int count = windows ? windows->countSprites(step.text) : 0;
    const std::string found = "found " + std::to_string(count);
    // More than asked for is enough: with a count of 2, finding 3 passes.
    if (count >= step.count) return {Finding::State::kMet, found + ", " + frameText()};
    return {Finding::State::kNotYet, found + " after the timeout, " + frameText()};
}

TestRunner::Finding TestRunner::examineLua(const TestStep& step) const {
    if (!evalLua) return {Finding::State::kFailed, "no script host"};
    if (evalLua(step.text)) return {Finding::State::kMet, frameText()};
    return {Finding::State::kNotYet, "false after the timeout"};
}

TestRunner::Finding TestRunner::examineDump(const TestStep& step) const {
    if (dumpText().find(step.text) != std::string::npos) return {Finding::State::kMet, frameText()};
    return {Finding::State::kNotYet, "not in the dump after the timeout"};
}

std::string TestRunner::frameText() const {
    return "frame " + std::to_string(frame_);
}

void TestRunner::reportFailure(const TestStep& step, const std::string& reason) {
    printVerdict("FAIL", step, reason);
    failed_ = true;
}

}  // namespace kestrel::app
