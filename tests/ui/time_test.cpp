/*
 * Checks the manager's two clock-driven services: timers that call a window back, and transitions
 * that change its alpha or rectangle over time. Timer tests tick at absolute times or advance
 * whole frames, and count the events that probe windows log. Transition tests start from one
 * bitmap with a child, advance the clock by elapsed time and read the bitmap back. Both parts also
 * cover changes made while a tick or update is running, where the order of the entries matters.
 */
#include <climits>

#include "ui/transition.h"
#include "ui_test.h"

namespace kestrel::ui {
namespace {

class Timers : public UiTest {
protected:
    Probe& ticking(const char* name, double intervalMs, bool catchUp) {
        // The probe answers true to "timer" because it is listed here; clearing `takes` makes it
        // answer false, which ends the timer after that firing.
        Probe& window = probe(name, {}, {"timer"});
        manager.addTimer(window.id, intervalMs, catchUp);
        return window;
    }

    /// How often timers fire in a tick at each of these times.
    std::vector<int> firingsAt(std::initializer_list<double> times) {
        std::vector<int> counts;
        for (const double time : times) {
            manager.tickTimers(time);
            counts.push_back(static_cast<int>(take(events).size()));
        }
        return counts;
    }
};

TEST_F(Timers, APlainOneCountsFromItsLastFiring) {
    ticking("plain", 100, false);
    // However late the tick at 450 is, it fires once, and the next firing is due at 550. A tick a
    // tiny fraction early still counts as on time.
    EXPECT_EQ(firingsAt({99, 450, 549, 550 - 1e-7}), (std::vector{0, 1, 0, 1}));
}

TEST_F(Timers, ACatchUpOneMakesUpForAtMostASecond) {
    ticking("catchUp", 100, true);
    // At 1600 the oldest firing due, 600, is exactly 1000 late, and all eleven up to 1600 are made
    // up. At 3250 the oldest, 1700, is 1550 late, so the timer fires once and counts afresh from
    // 3250.
    EXPECT_EQ(firingsAt({450, 499, 500, 1600, 3250, 3349, 3350}), (std::vector{4, 0, 1, 11, 1, 0, 1}));
}

TEST_F(Timers, ACatchUpOneWithoutAnIntervalFiresOnceATick) {
    ticking("eager", 0, true);
    // With no interval there is no number of missed firings to make up, so each tick brings one.
    EXPECT_EQ(firingsAt({10, 20}), (std::vector{1, 1}));
}

TEST_F(Timers, CoveredOnesResumeWithoutABurst) {
    const Window& window = ticking("catchUp", 100, true);
    ticking("plain", 100, false);
    EXPECT_EQ(firingsAt({60}), std::vector{0});
    manager.pushModal("first");
    EXPECT_EQ(firingsAt({400}), std::vector{0});
    manager.pushModal("second");
    manager.popModal("second");
    EXPECT_EQ(firingsAt({860}), std::vector{0});
    EXPECT_EQ(manager.windowClock(window), 60);
    manager.popModal("first");
    // The windows' clock stood still at 60 while they were covered, from 60 to 860. Both timers
    // need 40 more, so they fire together at 900, once each.
    EXPECT_EQ(firingsAt({860, 899, 900}), (std::vector{0, 0, 2}));
}

TEST_F(Timers, EndWithAFalseAnswerOrWithTheirWindow) {
    for (const bool catchUp : {false, true}) {
        ticking("once", 10, catchUp).takes.clear();
        Probe& doomed = ticking("doomed", 10, catchUp);
        doomed.action = [&] { manager.destroyWindow(&doomed); };
        manager.removeTimer(ticking("removed", 10, catchUp).id);
        const WindowId gone = doomed.id;
        frame(50);
        frame(50);
        // A catch-up timer would have five firings due at 50. The false answer and the destroyed
        // window each end theirs after the first, in the middle of that run.
        EXPECT_EQ(take(events), (Lines{"once timer", "doomed timer"}));
        EXPECT_EQ(manager.addTimer(gone, 10, catchUp), 0U);
    }
}

TEST_F(Timers, OneStartedDuringATickWaitsAndGoesLast) {
    Probe& first = ticking("first", 10, true);
    const WindowId removed = ticking("removed", 10, false).id;
    ticking("last", 10, false);
    first.takes.clear();
    // This runs inside the tick. The removed timer is due in the same tick but later in the list,
    // so it must not fire any more. The new one waits for the second frame and comes after "last".
    first.action = [&] {
        manager.removeTimer(removed);
        manager.addTimer(first.id, 0, false);
    };
    frame(50);
    frame(50);
    EXPECT_EQ(events, (Lines{"first timer", "last timer", "last timer", "first timer"}));
}

TEST_F(Timers, SurviveANewParent) {
    Window& window = ticking("moved", 10, false);
    probe("parent").addChild(manager.screen()->removeChild(&window));
    EXPECT_EQ(firingsAt({10}), std::vector{1});
}

class Transitions : public UiTest {
protected:
    using Kind = Transition::Kind;

    Transitions() {
        writeImage("image.png", 100, 50);
        bitmap = &add("Bitmap", {{"image", "image"}}, [&] { add("Rectangle", {{"name", "rectangle"}}); });
    }

    void start(Transition transition) {
        transition.windowId = bitmap->id;
        // The start is the current clock, so a transition started later in a test still runs from
        // its beginning.
        transition.startMs = manager.clockMs;
        manager.addTransition(std::move(transition));
    }

    std::string rectAfter(double elapsedMs) {
        frame(elapsedMs);
        return str(bitmap->rect);
    }

    Window* bitmap = nullptr;
};

TEST_F(Transitions, AFadeInShowsTheWindowAndMayGoInSteps) {
    bitmap->setVisible(false);
    start({.kind = Kind::kFadeIn, .durationMs = 900, .stepMs = 225});
    std::vector<float> alphas;
    for (int i = 0; i < 5; ++i) {
        frame(200);
        alphas.push_back(bitmap->alpha);
    }
    // Elapsed time is rounded down to whole steps of 225: at 200 none has passed, at 400 one,
    // which is 225 / 900 = 0.25. At 1000 the fade is over and the alpha is 1.
    EXPECT_EQ(alphas, (std::vector<float>{0, 0.25, 0.5, 0.75, 1}));
    EXPECT_TRUE(bitmap->isVisible());
}

TEST_F(Transitions, AFadeOutScalesByItsAlphaAndItsFactorAndRunsUnderAModal) {
    start({.kind = Kind::kFadeOut, .durationMs = 1000, .alpha = 0.5F, .rectFactor = 0.5F});
    manager.pushModal("dialog");
    frame(250);
    // After a quarter of the time 0.75 is left, times the transition's alpha of 0.5. The child
    // rectangle gets a further factor of 0.5.
    EXPECT_EQ(bitmap->alpha, 0.375F);
    EXPECT_EQ(named("rectangle").alpha, 0.1875F);
    frame(750);
    EXPECT_EQ(bitmap->alpha, 0);
}

TEST_F(Transitions, AMoveTruncatesAndSaturates) {
    start({.kind = Kind::kMove, .durationMs = 1000, .endX = 10, .endY = -10});
    // 3.99 and -3.99 are both cut towards zero.
    EXPECT_EQ(rectAfter(399), "3,-3,100,50");
    EXPECT_EQ(rectAfter(601), "10,-10,100,50");
    // The distance between these ends does not fit in an int. With no duration given, the move is
    // finished at the first update.
    start({.kind = Kind::kMove, .startX = INT_MIN, .startY = INT_MAX, .endX = INT_MAX, .endY = INT_MIN});
    EXPECT_EQ(rectAfter(0), "2147483647,-2147483648,100,50");
}

TEST_F(Transitions, APathIsFollowedAtConstantSpeedAndRounded) {
    start({.kind = Kind::kPath,
           .durationMs = 1000,
           .path = gfx::BezierPath({{0, 5}, {10, 5}, {20, 5}, {30, 5}, {30, 35}, {30, 65}, {30, 95}})});
    // The path is 30 across and then 90 down, 120 in all. After 90 ms 10.8 is covered, rounded to
    // 11; after 500 ms it is 60, which is 30 down the second part.
    EXPECT_EQ(rectAfter(90), "11,5,100,50");
    EXPECT_EQ(rectAfter(410), "30,35,100,50");
    EXPECT_EQ(rectAfter(500), "30,95,100,50");
}

TEST_F(Transitions, AZoomScalesOnlyBitmaps) {
    Window& other = probe("other", {0, 0, 10, 10});
    start({.kind = Kind::kZoom, .durationMs = 100});
    manager.addTransition({.kind = Kind::kZoom, .windowId = other.id, .durationMs = 100, .onEnd = sink.function("f")});
    // A quarter of 50 is 12.5, rounded up to 13. The other window keeps its size, yet its end
    // function still runs when the time is up.
    EXPECT_EQ(rectAfter(25), "0,0,25,13");
    EXPECT_EQ(str(other.rect), "0,0,10,10");
    EXPECT_EQ(rectAfter(75), "0,0,100,50");
    EXPECT_EQ(scriptLog(), Lines{"call f"});
}

TEST_F(Transitions, AnEndFunctionRunsOnceAndWhatItStartsWaitsForTheNextUpdate) {
    sink.actions["next"] = [&] { start({.kind = Kind::kMove, .endX = 7}); };
    start({.kind = Kind::kMove, .endX = 1, .onEnd = sink.function("next")});
    start({.kind = Kind::kMove, .endX = 2, .onEnd = sink.function("other")});
    // If the move started by "next" ran in this same update, x would already be 7.
    EXPECT_EQ(rectAfter(0), "2,0,100,50");
    EXPECT_EQ(rectAfter(0), "7,0,100,50");
    EXPECT_EQ(scriptLog(), (Lines{"call next", "call other"}));
}

TEST_F(Transitions, TheLossOfTheWindowIsReportedOnlyForAnEndFunction) {
    start({.durationMs = 1000});
    start({.durationMs = 1000, .onEnd = sink.function("f")});
    manager.destroyWindow(bitmap);
    frame();
    frame();
    // Both transitions lose their window, but just the one with an end function is reported. The
    // second frame adds neither an error nor a call.
    EXPECT_EQ(errors, Lines{"[transition] target window        2 is gone; ending it and running onend"});
    EXPECT_EQ(scriptLog(), Lines{"call f"});
}

}  // namespace
}  // namespace kestrel::ui
