/*
 * Feeds mouse events to overlapping, captured and modal windows and checks which of them hear an
 * event and at which local coordinates. Captured windows are asked first, then the windows under
 * the point from front to back, then their parents, until one takes the event. Probes record what
 * they are offered and pass it on unless told to take it, so the event list shows the whole route.
 */
#include "ui_test.h"

namespace kestrel::ui {
namespace {

using Mouse = UiTest;
using test::moveMouse;
using test::pressMouse;
using test::releaseMouse;

TEST_F(Mouse, FallsThroughToWhatLiesBehindAndThenToTheParent) {
    probe("parent", {100, 100, 300, 300}, {}, [&] {
        probe("back", {10, 10, 100, 100}, {}, [&] { probe("inner", {5, 5, 50, 50}); });
        probe("aside", {21, 0, 50, 50});
        probe("hidden", {0, 0, 50, 50}).setVisible(false);
        probe("front", {20, 20, 1, 1});
    });
    // Coordinates are rounded down, so 120.9 is 120, or 20 inside the parent. That hits the
    // one-pixel "front" and misses "aside", which begins at 21. Rounding to the nearest would swap
    // the two.
    releaseMouse(manager, 120.9F, 120.9F);
    EXPECT_EQ(take(events), (Lines{"front up 0,0", "inner up 5,5", "back up 10,10", "parent up 20,20"}));
    EXPECT_EQ(scriptLog(), Lines{"message 4 mouse:up"});

    static_cast<Probe&>(named("inner")).takes = {"up"};
    releaseMouse(manager, 120, 120);
    EXPECT_EQ(take(events), (Lines{"front up 0,0", "inner up 5,5"}));
    EXPECT_EQ(scriptLog(), Lines{});
}

TEST_F(Mouse, TheOlderGamesTestASiblingsChildrenInTheParentsSpace) {
    probe("sibling", {100, 100, 100, 100}, {"down"}, [&] {
        probe("near", {0, 0, 50, 50}, {"down"});
        probe("far", {100, 100, 50, 50}, {"down"});
    });
    // This window covers everything and lies in front, so the presses reach "sibling" only as a
    // window behind it.
    add("Window", at({0, 0, 800, 600}));
    pressMouse(manager, 120, 120);
    // "far" really starts at 200,200, but its rectangle is now tested as if it started at 100,100.
    // The press at 120 hits it and is reported from its real place: 120 - 200 = -80. At 170 both
    // children are missed.
    manager.options.siblingHitParentSpace = true;
    pressMouse(manager, 120, 120);
    pressMouse(manager, 170, 170);
    EXPECT_EQ(events, (Lines{"near down 20,20", "far down -80,-80", "sibling down 70,70"}));
}

TEST_F(Mouse, OtherButtonsAndFilteredEventsReachNobody) {
    probe("window", {0, 0, 800, 600});
    manager.handleInput(test::mouseEvent(InputEvent::Kind::kMouseDown, 5, 5, 3));
    manager.handleInput(test::mouseEvent(InputEvent::Kind::kMouseUp, 5, 5, 2));
    manager.inputFilter = [](const InputEvent&) { return true; };
    test::click(manager, 5, 5);
    key("A");
    EXPECT_EQ(events, Lines{});
    EXPECT_EQ(scriptLog(), Lines{});
}

TEST_F(Mouse, APressFirstFocusesTheNearestFocusableWindow) {
    Window& field = probe("field", {0, 0, 50, 50}, {}, [&] { probe("child", {0, 0, 10, 10}, {"down"}); });
    field.flags |= kWindowFocusable;
    pressMouse(manager, 1, 1);
    pressMouse(manager, 2, 2);
    // The field is focused before the child hears the press. The second press finds the focus in
    // place and sends no second focus event.
    EXPECT_EQ(events, (Lines{"field focus 1", "child down 1,1", "child down 2,2"}));
    pressMouse(manager, 100, 100);
    EXPECT_EQ(manager.focusId(), manager.screen()->id);
}

TEST_F(Mouse, TheHoverIsTheWindowThatHandledTheLastMove) {
    const WindowId taker = probe("taker", {0, 0, 50, 50}, {"move"}).id;
    probe("glass", {0, 0, 100, 50});
    moveMouse(manager, 1, 1);
    // "glass" lies in front but does not take the move, so the hover belongs to the window behind
    // that did.
    EXPECT_EQ(manager.hoverId(), taker);
    events.clear();
    moveMouse(manager, 60, 1);
    EXPECT_EQ(events, (Lines{"glass move 60,1", "taker leave"}));
    EXPECT_EQ(manager.hoverId(), kNoWindow);

    moveMouse(manager, 1, 1);
    events.clear();
    // A point left of the canvas ends the hover, and no window is offered the move.
    moveMouse(manager, -1, 1);
    EXPECT_EQ(events, Lines{"taker leave"});
}

TEST_F(Mouse, CapturedWindowsComeFirstAndGetReleasesOffTheCanvas) {
    probe("under", {0, 0, 800, 600}, {"down", "up"});
    Probe& first = probe("first", {100, 0, 10, 10});
    Probe& second = probe("second", {200, 0, 10, 10});
    // Capturing "first" twice must not make it hear an event twice, nor change the order.
    for (const WindowId id : {first.id, second.id, first.id}) manager.captureMouse(id);
    pressMouse(manager, 5, 5);
    EXPECT_EQ(take(events), (Lines{"first down -95,5", "second down -195,5", "under down 5,5"}));

    pressMouse(manager, 900, 5);
    // -0.5 rounds down to -1, which gives -1 - 100 = -101. Off the canvas only captured windows
    // hear a release, and nobody hears the press at 900.
    releaseMouse(manager, -0.5F, 5);
    EXPECT_EQ(take(events), (Lines{"first up -101,5", "second up -201,5"}));
    EXPECT_EQ(scriptLog(), Lines{"message 4 mouse:up"});

    // The list of captured windows changes while the press is going through it. The destroyed
    // window must be skipped and lose its capture.
    first.action = [&] { manager.destroyWindow(&second); };
    pressMouse(manager, 5, 5);
    EXPECT_EQ(take(events), (Lines{"first down -95,5", "under down 5,5"}));
    EXPECT_FALSE(manager.isCaptured(second.id));
}

TEST_F(Mouse, ANewModalEndsHoverAndCapturesAndKeepsTheMouseToItself) {
    const WindowId captured = probe("captured").id;
    const WindowId hovered = probe("hovered", {0, 0, 800, 600}, {"move"}).id;
    moveMouse(manager, 5, 5);
    manager.captureMouse(captured);
    manager.captureMouse(hovered);
    events.clear();

    manager.pushModal("dialog")->rect = {100, 100, 50, 50};
    probe("above", {10, 10, 10, 10});
    pressMouse(manager, 5, 5);
    pressMouse(manager, 111, 112);
    // The hovered window is captured too but is told to leave only once. The press at 5,5 lies
    // outside the dialog and reaches nobody, not even the windows below. The other gives 111 - 100
    // - 10 = 1 and 112 - 100 - 10 = 2.
    EXPECT_EQ(events, (Lines{"captured leave", "hovered leave", "above down 1,2"}));
}

TEST_F(Mouse, AWindowThatDestroysItselfEndsTheRouting) {
    probe("behind", {0, 0, 10, 10});
    Probe& window = probe("window", {0, 0, 10, 10});
    window.action = [&] { manager.destroyWindow(&window); };
    pressMouse(manager, 5, 5);
    // "behind" lies under the same point, but the route ends with the window that is gone.
    EXPECT_EQ(events, Lines{"window down 5,5"});
}

}  // namespace
}  // namespace kestrel::ui
