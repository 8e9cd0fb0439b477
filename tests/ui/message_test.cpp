/*
 * Sends messages through the manager and records who hears them and in which order. A message
 * passes the filter, the watchers and the target with its ancestors, then possibly the focus
 * child, and reaches the scripts if nobody took it. sendMessage delivers at once, while
 * postMessage queues until a pump. scriptLog pumps the queue before it returns and empties its
 * log, so it must run before a check on the effects of posted messages.
 */
#include "ui_test.h"

namespace kestrel::ui {
namespace {

using Messages = UiTest;

TEST_F(Messages, PassTheFilterTheWatchersAndTheAncestorsBeforeTheScripts) {
    Probe& parent = probe("parent", {}, {}, [&] { probe("child"); });
    // Both ends of the range belong to it: 1001 and 1002 meet the filter below, while 1003 passes
    // by it.
    manager.messageFilterLow = 1001;
    manager.messageFilterHigh = 1002;
    manager.messageFilter = [&](const Message& message) {
        events.push_back("filter");
        return message.name == "filtered";
    };
    // The watcher is bound to the parent but hears a message addressed to the child.
    manager.addWatcher({parent.id, 1002, [&](const Message&) { events.push_back("watcher"); }});
    const WindowId child = named("child").id;

    manager.sendMessage({1002, "m", child});
    EXPECT_EQ(take(events), (Lines{"filter", "watcher", "child message m", "parent message m"}));
    EXPECT_EQ(scriptLog(), Lines{"message 1002 m"});

    manager.sendMessage({1001, "filtered", child});
    EXPECT_EQ(take(events), Lines{"filter"});
    parent.takes = {"message"};
    manager.sendMessage({1003, "m", child});
    EXPECT_EQ(take(events), (Lines{"child message m", "parent message m"}));
    // One empty log covers two cases: the filter stopped 1001, and the parent took 1003.
    EXPECT_EQ(scriptLog(), Lines{});
}

TEST_F(Messages, WithoutALiveTargetStartAtTheFocusAndThenAtTheTopModal) {
    manager.pushModal("dialog");
    Window& gone = probe("gone");
    manager.setFocus(probe("focus").id);
    events.clear();
    manager.postMessage({kGeneric, "m", gone.id});
    // The target dies between posting and pumping, so delivery has to look it up anew and falls
    // back to the focus window.
    manager.destroyWindow(&gone);
    manager.pumpMessages();
    EXPECT_EQ(take(events), Lines{"focus message m"});

    // With no focus left, the close message starts at the top modal, which closes and leaves the
    // screen on top.
    manager.setFocus(kNoWindow);
    manager.sendMessage({kCloseWindow, "dialog"});
    EXPECT_EQ(manager.topModal(), manager.screen());
}

TEST_F(Messages, AreNotOfferedToTheFocusChildNorToAnotherModal) {
    const WindowId below = probe("below").id;
    ModalWindow& modal = *manager.pushModal("dialog");
    modal.focusChildId = probe("focusChild").id;
    manager.sendMessage({kGeneric, "a", modal.id});
    manager.sendMessage({kGeneric, "b", below});
    // A modal on top does not hold back a message sent to a window below it. Only the addressed
    // window hears it.
    EXPECT_EQ(events, Lines{"below message b"});
    EXPECT_EQ(scriptLog(), (Lines{"message 0 a", "message 0 b"}));
}

TEST_F(Messages, GoToTheFocusChildWhenTheGameAsksAndItHasNotSeenThem) {
    manager.options.offerToFocusChild = true;
    ModalWindow& modal = *manager.pushModal("dialog");
    Probe& holder = probe("holder", {}, {}, [&] { probe("button"); });
    Probe& focusChild = probe("focusChild");
    modal.focusChildId = focusChild.id;
    const WindowId button = named("button").id;
    events.clear();

    manager.sendMessage({kGeneric, "a", button});
    EXPECT_EQ(take(events), (Lines{"button message a", "holder message a", "focusChild message a"}));
    EXPECT_EQ(scriptLog(), Lines{"message 0 a"});

    // A focus child that holds the button has seen the press already.
    modal.focusChildId = holder.id;
    manager.sendMessage({kGeneric, "b", button});
    EXPECT_EQ(take(events), (Lines{"button message b", "holder message b"}));

    // The message is aimed at the modal itself, and its focus child takes it. The log therefore
    // holds only b from the step before, and c never gets to the scripts.
    focusChild.takes = {"message"};
    modal.focusChildId = focusChild.id;
    manager.sendMessage({kGeneric, "c", modal.id});
    EXPECT_EQ(take(events), Lines{"focusChild message c"});
    EXPECT_EQ(scriptLog(), Lines{"message 0 b"});
}

TEST_F(Messages, QuitReachesNobody) {
    const WindowId id = probe("window").id;
    manager.addWatcher({id, kQuitNow, [&](const Message&) { events.push_back("watcher"); }});
    manager.postMessage({kQuitNow, "", id});
    // Reading the log pumps the queue, which is what handles the quit message. The two checks
    // below rely on this having happened.
    EXPECT_EQ(scriptLog(), Lines{});
    EXPECT_EQ(events, Lines{});
    EXPECT_TRUE(manager.quitRequested);
}

TEST_F(Messages, APumpStopsAtItsCapAndLosesNothing) {
    // Exactly as many messages as one pump delivers: the queue is empty afterwards, so this is no
    // overflow.
    for (int i = 0; i < 10000; ++i) manager.postMessage({kGeneric});
    EXPECT_EQ(scriptLog().size(), 10000U);
    EXPECT_FALSE(manager.pumpOverflow);

    Probe& echo = probe("echo", {}, {"message"});
    // Every delivery posts the next message, so this queue would never run dry without the cap.
    echo.action = [&] { manager.postMessage({kGeneric, "", echo.id}); };
    echo.action();
    manager.pumpMessages();
    EXPECT_EQ(take(events).size(), 10000U);
    EXPECT_TRUE(manager.pumpOverflow);
    // After 10000 deliveries one message is still waiting. With the echo switched off, the next
    // pump delivers that one and ends.
    echo.action = {};
    manager.pumpMessages();
    EXPECT_EQ(events.size(), 1U);
}

TEST_F(Messages, AWatcherMayDestroyWindowsAndAddWatchers) {
    Window& doomed = probe("doomed");
    const auto held = std::make_shared<int>();
    manager.addWatcher({manager.screen()->id, kGeneric, [&](const Message&) {
                            manager.destroyWindow(&doomed);
                            for (int i = 0; i < 20; ++i) {
                                manager.addWatcher({1, kGeneric, [&](const Message&) { events.push_back("late"); }});
                            }
                            // The watcher uses its captures after it has added twenty others, so
                            // it must stay alive while the list grows around it. The new ones are
                            // not called for the message that is being delivered.
                            events.push_back("first");
                        }});
    manager.addWatcher({doomed.id, kGeneric, [this, held](const Message&) { events.push_back("dead"); }});
    manager.sendMessage({kGeneric});
    EXPECT_EQ(take(events), Lines{"first"});
    manager.sendMessage({kUserMessageBase});
    // Two owners are the local variable and the dead window's watcher. A message of another type
    // leaves that watcher in place; the next one of its own type drops it without calling it.
    EXPECT_EQ(held.use_count(), 2);
    manager.sendMessage({kGeneric});
    EXPECT_EQ(held.use_count(), 1);
    // The second generic message runs the twenty added during the first. The twenty added during
    // this one have to wait.
    EXPECT_EQ(std::ranges::count(events, "late"), 20);
    EXPECT_EQ(std::ranges::count(events, "dead"), 0);
}

}  // namespace
}  // namespace kestrel::ui
