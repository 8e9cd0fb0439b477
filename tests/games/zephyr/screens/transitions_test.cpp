/*
 * Checks the screen transitions from both sides: as a Lua call or posted message that may make a
 * script wait, and as objects created and started directly on the world's manager. A started
 * transition runs or queues behind the running one, moves on as frames are drawn, and lets the
 * waiting script or command continue at its end. The tests therefore pair the passing of time with
 * drawing, and judge progress by the alpha of the full-screen fill, the swallowed input and the
 * status line.
 */
#include "games/zephyr/screens/transitions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "games/zephyr/module.h"
#include "games/zephyr/widgets/panels.h"
#include "games/zephyr/widgets/tint_window.h"
#include "games/zephyr/zephyr_world.h"
#include "support/script/script_fixture.h"
#include "ui/input_event.h"
#include "ui/message.h"

namespace kestrel::test {
namespace {

using testing::HasSubstr;

class Transitions : public ScriptFixture, public testing::Test {
protected:
    // Empties the log of start-up lines, so that later counts concern the test's own calls.
    Transitions() {
        start(games::zephyr::module());
        takeLog();
    }

    games::zephyr::TransitionManager& transitions() { return games::zephyr::findZephyrWorld(context)->transitions; }

    /// The alpha of the last full-screen fill of a drawn frame, or -1.
    float screenAlpha() {
        float alpha = -1;
        // Later fills overwrite earlier ones, so the topmost decides. The call draws a frame
        // itself, and drawing is what moves transitions, so it is not a passive look.
        for (const DrawCall& call : UiFixture::draw()) {
            if (call.kind == DrawCall::Kind::kFill && call.destination.w == 800 && call.destination.h == 600) {
                alpha = call.color.a;
            }
        }
        return alpha;
    }

    /// Drawn frames: transitions advance only when drawn.
    void play(double ms) {
        // Rounds up to whole frames: were a frame 16 ms, play(600) would take 38 of them, 608 ms
        // in total.
        for (double passed = 0; passed < ms; passed += kFrameMs) {
            frame();
            UiFixture::draw();
        }
    }

    bool swallows(ui::InputEvent::Kind kind) {
        ui::InputEvent event;
        event.kind = kind;
        // An unset filter counts as swallowing nothing.
        return manager.inputFilter && manager.inputFilter(event);
    }
};

TEST_F(Transitions, SuspendMainUntilTheFadeHasFinished) {
    // `faded` is assigned after the call, so it stays nil for as long as main is suspended inside
    // DoTransition.
    runInMain("DoTransition(1001); faded = true");
    EXPECT_TRUE(swallows(ui::InputEvent::Kind::kMouseDown));
    EXPECT_TRUE(swallows(ui::InputEvent::Kind::kKey));
    EXPECT_FALSE(swallows(ui::InputEvent::Kind::kText));
    frame();
    const float early = screenAlpha();
    advance(250);
    const float half = screenAlpha();
    EXPECT_GT(half, early);
    EXPECT_LT(half, 1);
    EXPECT_EQ(eval("faded"), "nil");
    advance(300);
    EXPECT_EQ(screenAlpha(), 1);
    // The fill is already opaque here; these further frames give main its chance to resume.
    frames(3);
    EXPECT_EQ(eval("faded"), "true");
    EXPECT_FALSE(swallows(ui::InputEvent::Kind::kMouseDown));
}

TEST_F(Transitions, QueueAPostedTransitionAndRunItsCommandAfterwards) {
    runInMain("DoTransition(1001); first = true");
    frame();
    // Posted while the first fade runs, 1002 has to wait, and its command runs after its own fade.
    // `posted` is true only if main had already gone past its DoTransition by then. The command of
    // 1012 never runs.
    manager.postMessage({1002, "posted = (first == true)", ui::kNoWindow});
    manager.postMessage({1012, "never = true", ui::kNoWindow});
    settle();
    play(600);
    EXPECT_EQ(eval("first, posted"), "true, nil") << "the second fade runs now";
    EXPECT_GT(screenAlpha(), 0.5F);
    play(600);
    EXPECT_EQ(eval("posted, never"), "true, nil");
}

TEST_F(Transitions, ShowInTheStatusWhileOneRunsOrWaits) {
    // Cuts the word out up to the end of its line. Without a match it returns the whole status, so
    // a failed comparison prints what was there.
    const auto word = [&] {
        std::string status;
        games::zephyr::module().describeStatus(context, status);
        const std::size_t at = status.find(" transitions=");
        return at == std::string::npos ? status : status.substr(at, status.find('\n', at) - at);
    };
    EXPECT_EQ(word(), " transitions=idle");
    transitions().start(transitions().create(1001, {}));
    // Two are started in a row, so the first 600 ms finish one and leave the other running; the
    // word must not fall back to idle in between.
    transitions().start(transitions().create(1002, {}));
    EXPECT_EQ(word(), " transitions=active");
    play(600);
    ASSERT_GT(screenAlpha(), 0.5F) << "the second one runs";
    EXPECT_EQ(word(), " transitions=active");
    play(600);
    EXPECT_EQ(word(), " transitions=idle");
}

TEST_F(Transitions, AnswerAtOnceWhereTheyCannotWait) {
    // An unknown number and a word that is no number both give false, without a line in the log.
    EXPECT_EQ(eval("Lua_DoTransition(999), Lua_DoTransition('x')"), "false, false");
    EXPECT_EQ(timesLogged("DoTransition"), 0);
    // A numeric string is accepted. eval() cannot suspend, so the call returns true at once and
    // the transition runs on without anybody waiting.
    EXPECT_EQ(eval("Lua_DoTransition('1003')"), "true");
    EXPECT_EQ(timesLogged("[zephyr] DoTransition: cannot suspend here, not waiting for the transition"), 1);
    EXPECT_TRUE(transitions().busy());
}

TEST_F(Transitions, HideTheScreenForACrossFade) {
    ui::Window* screen = manager.topModal();
    transitions().start(transitions().create(1006, {}));
    EXPECT_THAT(takeLog(), testing::Contains(HasSubstr("[unimplemented] RCrossFade snapshot (no render targets)")));
    EXPECT_FALSE(screen->isVisible());
    play(400);
    EXPECT_FALSE(screen->isVisible()) << "1006 leaves it hidden";
    // Both kinds hide or show the same modal: 1006 ends with it hidden, and 1005 brings it back.
    transitions().start(transitions().create(1005, {}));
    play(400);
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(Transitions, SendBouncingPanelsAwayAndReverseTints) {
    auto& panel = dynamic_cast<games::zephyr::RBounceWindow&>(
        build(manager.createWindow("RBounceWindow"),
              ui::MapStyle{{"x", 900}, {"y", 100}, {"targetposx", 100}, {"targetposy", 100}, {"bouncelen", 200}}));
    auto& tint = dynamic_cast<games::zephyr::VTintWindow&>(
        build(manager.createWindow("VTintWindow"), ui::MapStyle{{"fade", true}, {"time", 700}}));
    // Lets the panel travel from 900 to its target of 100; homeX keeps the 900 it came from.
    advance(400);
    ASSERT_EQ(panel.rect.x, 100);
    ASSERT_EQ(panel.homeX, 900);
    // create() alone already turns the panel round and, further down, reverses the tint; neither
    // transition is started here. Their durations come from the windows: 200 from bouncelen, 700
    // from the tint's time.
    auto bounce = transitions().create(1008, {});
    EXPECT_EQ(panel.targetX, -900) << "out the opposite side";
    EXPECT_EQ(bounce->duration, 200);
    // The exit is measured from the target of the panel's style, not from where the last bounce sent it.
    transitions().create(1009, {});
    // Measured from the last bounce, this would still be -900.
    EXPECT_EQ(panel.targetX, 100);
    EXPECT_EQ(panel.targetY, 900);
    auto tintOff = transitions().create(1011, {});
    EXPECT_FALSE(tint.fadingIn);
    EXPECT_EQ(tintOff->duration, 700);
}

}  // namespace
}  // namespace kestrel::test
