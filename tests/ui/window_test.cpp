/*
 * Exercises window management through its visible results: the order and lookup of children,
 * creation by type name, the modal stack, deferred destruction and the teardown of the manager
 * itself. Tests build windows with the fixture's helpers, then compare tree order, dump lines, or
 * what probes and scripts wrote down. The screen has id 1 and further windows take the next
 * numbers as they are created, so the literal ids in expectations depend on how many windows a
 * test made before. Destruction is queued, and tests that look at its final effects first run a
 * frame or a flush.
 */
#include "ui/modal_window.h"
#include "ui/placeholder_window.h"
#include "ui/window_search.h"
#include "ui_test.h"

namespace kestrel::ui {
namespace {

using WindowTree = UiTest;
using WindowTypes = UiTest;
using Modals = UiTest;
using Destruction = UiTest;

// Joins the names without a separator in the order of the child list, which runs from front to
// back, so short distinct names make an order readable as one word.
std::string childNames(const Window& window) {
    std::string names;
    for (const auto& child : window.children) names += child->name;
    return names;
}

// Reports its own death. The callback runs in the destructor body, while the Window base and its
// members still exist; whatever it captures by reference must outlive the window.
class Mortal : public Window {
public:
    Mortal(WindowManager& owner, std::function<void()> lastWords) : Window(owner), lastWords_(std::move(lastWords)) {}
    ~Mortal() override { lastWords_(); }

private:
    std::function<void()> lastWords_;
};

TEST_F(WindowTree, TheNewestChildIsInFrontUntilReordered) {
    Window& a = probe("a");
    Window& b = probe("b");
    probe("c");
    Window& screen = *manager.screen();
    EXPECT_EQ(childNames(screen), "cba");
    a.bringToFront();
    EXPECT_EQ(childNames(screen), "acb");
    a.sendToBack();
    EXPECT_EQ(childNames(screen), "cba");

    // The two are siblings, so nothing is detached and the later call on the real parent still
    // finds the window. That call hands ownership to the caller.
    EXPECT_EQ(a.removeChild(&b), nullptr);
    const std::unique_ptr<Window> removed = screen.removeChild(&b);
    EXPECT_EQ(childNames(screen), "ca");
    EXPECT_EQ(removed->parent, nullptr);
}

TEST_F(WindowTree, NamesAreSearchedDepthFirstFromTheFrontAndFromTheTopModal) {
    Window& behind = probe("x");
    Window* nested = nullptr;
    // The hidden front branch holds an "x" inside another "x". The outer one must win: a parent is
    // matched before its children, and visibility plays no part.
    Window& front = probe("front", {}, {}, [&] { nested = &probe("x", {}, {}, [&] { probe("x"); }); });
    front.setVisible(false);
    EXPECT_EQ(manager.findByName("x"), nested);
    EXPECT_EQ(behind.findByName("x"), &behind);
    EXPECT_EQ(manager.findByName("X"), nullptr);
    EXPECT_EQ(manager.findByName(""), nullptr);

    // The search limited to the top modal sees nothing beneath it, while the general one starts
    // there and falls through to the screen.
    manager.pushModal("dialog");
    EXPECT_EQ(manager.findInTopModal("x"), nullptr);
    EXPECT_EQ(manager.findByName("x"), nested);
    Window& above = probe("x");
    EXPECT_EQ(manager.findByName("x"), &above);
}

TEST_F(WindowTree, AlphaReachesOnlyTheWindowsThatTakeIt) {
    Window& root = add("Window", {}, [&] {
        add("Rectangle", {{"name", "rectangle"}}, [&] { add("Bitmap", {{"name", "bitmap"}}); });
    });
    // The rectangle gets the product, 0.5 * 0.8 = 0.4, the bitmap gets the first factor alone, and
    // the plain window stays at 1.
    root.setAlphaTree(0.5F, 0.8F);
    EXPECT_EQ(root.alpha, 1);
    EXPECT_FLOAT_EQ(named("rectangle").alpha, 0.4F);
    EXPECT_EQ(named("bitmap").alpha, 0.5F);

    // With a second factor of 1 the rectangle keeps its 0.4 instead of becoming 0.25.
    root.setAlphaTree(0.25F, 1);
    EXPECT_FLOAT_EQ(named("rectangle").alpha, 0.4F);
    EXPECT_EQ(named("bitmap").alpha, 0.25F);
}

TEST_F(WindowTree, AWindowOutsideTheTreeIsFoundByIdAndCanBeBuiltInto) {
    Window loose(manager);
    EXPECT_EQ(manager.findWindow(loose.id), &loose);
    {
        // createChild leaves the new window as the creation parent, and nothing here pops it. The
        // end of the guard's scope must discard that leftover too, or later windows would be built
        // into it.
        const CreationParentGuard inside(loose);
        probe("child");
        // As a script that fails halfway leaves it.
        manager.createChild(manager.createWindow("Window"), MapStyle{{"name", "+open"}});
    }
    EXPECT_EQ(childNames(loose), "+openchild");
    EXPECT_EQ(manager.currentParent(), manager.screen());
}

TEST_F(WindowTree, TheCreationParentIsTheInnermostOneAlive) {
    Window* outer = manager.createChild(manager.createWindow(""), MapStyle{});
    manager.destroyWindow(manager.createChild(manager.createWindow(""), MapStyle{}));
    EXPECT_EQ(manager.currentParent(), outer);
    // More pops than there are parents: the surplus ones must leave the screen in place.
    for (int i = 0; i < 5; ++i) manager.popParent();
    EXPECT_EQ(manager.currentParent(), manager.screen());
}

TEST_F(WindowTree, ForegroundChangesReachEveryWindowThatIsStillAlive) {
    probe("doomed");
    // The action runs in the middle of the dispatch and destroys a sibling further back that has
    // not been told yet, so the walk has to notice windows that die under it.
    probe("parent", {}, {}, [&] { probe("child"); }).action = [&] { manager.destroyWindow(&named("doomed")); };
    manager.pushModal("dialog");
    probe("above");
    manager.dispatchForeground(false);
    EXPECT_EQ(events, (Lines{"parent background", "child background", "above background"}));
}

TEST_F(WindowTypes, EveryBuiltinTypeHasItsWidget) {
    for (const char* type : {"Bitmap", "BitmapTint", "Rectangle", "Button", "Text", "TightText", "TextEdit", "Slider",
                             "HSQWindow", "Rollover", "OptionsWindow", "CreditsWindow"}) {
        const std::unique_ptr<Window> window = manager.createWindow(type);
        EXPECT_EQ(window->typeName(), type);
        // A placeholder reports the type name it was given, so the name check alone would also
        // pass for a type without a widget.
        EXPECT_EQ(dynamic_cast<PlaceholderWindow*>(window.get()), nullptr) << type;
    }
}

TEST_F(WindowTypes, AGameTypeWinsOnceItHasAFactory) {
    EXPECT_FALSE(manager.hasGameType("Bitmap"));
    // An empty factory marks the type as the game's, but creation still falls back to the builtin
    // widget.
    manager.registerWindowType("Bitmap", {});
    EXPECT_TRUE(manager.hasGameType("Bitmap"));
    EXPECT_EQ(manager.createWindow("Bitmap")->typeName(), "Bitmap");

    manager.registerWindowType("Bitmap",
                               [](WindowManager& owner) { return std::make_unique<PlaceholderWindow>(owner, "Own"); });
    // A later empty registration must not displace the factory already there.
    manager.registerWindowType("Bitmap", {});
    EXPECT_EQ(manager.createWindow("Bitmap")->typeName(), "Own");
}

TEST_F(WindowTypes, APlaceholderKeepsItsTypeGeometryAndLabel) {
    const MapStyle style = at({1, 2, 3, 4}, {{"name", "n"}, {"label", "hi"}});
    // The label is left out for this type; the placeholder named "Text" below does print it.
    EXPECT_EQ(add("Mystery", style).dumpLine(), R"(Mystery "n" id=2 rect=1,2,3,4)");
    EXPECT_EQ(add("", {}).typeName(), "Window");
    EXPECT_EQ(build(std::make_unique<PlaceholderWindow>(manager, "Text"), style).dumpLine(),
              R"(Text "n" id=4 rect=1,2,3,4 label="hi")");
}

TEST_F(Modals, PoppingOneClosesAllAboveItAndTellsTheScriptsAtTheFlush) {
    for (const char* name : {"a", "b", "c"}) manager.pushModal(name);
    EXPECT_EQ(manager.focusId(), 4U);
    EXPECT_EQ(str(manager.topModal()->rect), "0,0,800,600");

    // Closes c, b and a, ids 4, 3 and 2. The stack and focus change at once, but the close
    // messages are queued only when the frame flushes the windows, topmost first.
    EXPECT_TRUE(manager.popModal("a"));
    EXPECT_EQ(manager.topModal(), manager.screen());
    EXPECT_EQ(manager.focusId(), 1U);
    EXPECT_EQ(manager.currentParent(), manager.screen());
    EXPECT_EQ(scriptLog(), Lines{});
    frame();
    EXPECT_EQ(scriptLog(), (Lines{"message 6        4", "message 6        3", "message 6        2"}));
}

TEST_F(Modals, AreNamedByTheirNameOrTheirPaddedId) {
    manager.screen()->name = "screen";
    ModalWindow* lower = manager.pushModal("same");
    manager.pushModal("same");
    // The screen cannot be popped by name or id, and an id matches only when padded to eight
    // characters, so "2" fails where "       2" succeeds.
    for (const char* text : {"", "screen", "       1", "2", "other"}) EXPECT_FALSE(manager.popModal(text)) << text;
    EXPECT_TRUE(manager.popModal("same"));
    EXPECT_EQ(manager.topModal(), lower);
    EXPECT_TRUE(manager.popModal("       2"));
    EXPECT_EQ(formatWindowId(0xabc), "     abc");
}

TEST_F(Modals, ConsumeEveryCloseMessage) {
    manager.pushModal("dialog");
    manager.sendMessage({kCloseWindow, ""});
    manager.sendMessage({kCloseWindow, "other"});
    // The screen counts as the bottom entry of the stack. A close message naming another window
    // closes nothing, yet it does not reach the scripts either.
    EXPECT_EQ(manager.modalStack().size(), 2U);
    manager.sendMessage({kCloseWindow, "dialog"});
    EXPECT_EQ(manager.modalStack().size(), 1U);
    EXPECT_EQ(scriptLog(), Lines{});
}

TEST_F(Modals, AnEmptiedModalTakesTheNameAndTheSizeOfWhatFillsItNext) {
    ModalWindow& modal = *manager.pushModal("first.lua");
    const WindowId child = probe("old").id;
    manager.setModalScript("ignored.lua");
    // Clearing lets the modal accept one new script name: the call before it is ignored, the next
    // one is taken, and the one after that is ignored again.
    manager.clearModalChildren();
    EXPECT_EQ(manager.findWindow(child), nullptr);
    EXPECT_EQ(modal.scriptName, "first.lua");

    manager.setModalScript("assets/ui/menu.lua");
    manager.setModalScript("assets/ui/included.lua");
    probe("new", {10, 20, 190, 80});
    // The child reaches to 10 + 190 = 200 and 20 + 80 = 100, which becomes the modal's size.
    // Centred on 800 by 600 that gives x = 300 and y = 250, and the child moves along to 310,270.
    modal.postChildrenInit(MapStyle{{"x", kCenter}, {"y", kCenter}});
    EXPECT_EQ(modal.dumpLine(), R"(Modal "first.lua" id=2 rect=300,250,200,100 script="ui/menu.lua")");
    EXPECT_EQ(str(named("new").absoluteRect()), "310,270,190,80");
}

TEST_F(Modals, APopSurvivesAWindowThatPopsTheSameModalWhenTheMouseLeaves) {
    ModalWindow* lower = manager.pushModal("lower");
    manager.pushModal("dialog");
    Probe& hovered = probe("hovered", {0, 0, 10, 10}, {"move"});
    test::moveMouse(manager, 5, 5);
    // Set only after the mouse has moved in, so that it first fires on the leave event, inside the
    // outer pop. The nested pop must not take "lower" as well.
    hovered.action = [&] { manager.popModal("dialog"); };
    EXPECT_TRUE(manager.popModal("dialog"));
    EXPECT_EQ(manager.topModal(), lower);
}

TEST_F(Destruction, ASubtreeVanishesAtOnceAndDiesAtTheFlush) {
    bool destroyed = false;
    Window& parent = probe("parent");
    const WindowId child = parent.emplaceChild<Mortal>([&] { destroyed = true; })->id;
    manager.destroyWindow(&parent);
    // Neither a repeated request nor one for the screen adds to the queue, hence a count of 1.
    manager.destroyWindow(&parent);
    manager.destroyWindow(manager.screen());
    EXPECT_EQ(manager.pendingDestroyCount(), 1U);
    EXPECT_EQ(manager.findWindow(child), nullptr);
    EXPECT_EQ(manager.findByName("parent"), nullptr);
    EXPECT_FALSE(destroyed);

    frame();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scriptLog(), Lines{});
    // Ids are not reused after a window dies, so a stale id cannot come to mean a newer window.
    EXPECT_EQ(probe("next").id, child + 1);
}

TEST_F(Destruction, WhatADestructorDestroysWaitsForTheNextFlush) {
    Window& other = probe("other");
    // The destructor queues another window while the queue is being emptied; that one stays for
    // the second flush.
    manager.destroyWindow(manager.screen()->emplaceChild<Mortal>([&] { manager.destroyWindow(&other); }));
    manager.flushDestroyed();
    EXPECT_EQ(manager.pendingDestroyCount(), 1U);
    manager.flushDestroyed();
    EXPECT_EQ(manager.pendingDestroyCount(), 0U);
}

TEST(Teardown, GoesFromThePendingWindowsDownToTheScreenAndLetsDestructorsUseTheManager) {
    // Declared outside the block because the destructors write to it while the manager goes down.
    Lines order;
    {
        WindowManager manager;
        const auto addMortal = [&](const char* name) {
            // The parent is whichever modal is on top at the time: the screen for the first two
            // windows, the dialog for the last. The callback dereferences the top modal, so one
            // must remain reachable until the last child is gone.
            Window* window = manager.topModal()->emplaceChild<Mortal>([&order, &manager, name] {
                order.emplace_back(name);
                manager.releaseMouse(manager.topModal()->id);
                manager.destroyWindow(manager.findByName(name));
            });
            window->name = name;
            return window;
        };
        addMortal("screen");
        manager.destroyWindow(addMortal("pending"));
        manager.pushModal("dialog");
        addMortal("top");
    }
    EXPECT_EQ(order, (Lines{"pending", "top", "screen"}));
}

TEST(OpenWindowsOfAKind, TheNewestIsCurrentAndOlderOnesComeBackOnlyWhenAskedTo) {
    struct Kind : Window {
        // The entry ties registration to the window's lifetime: it is made with the window and
        // withdrawn when the window is destroyed.
        Kind(WindowManager& owner, OpenWindows::Older older) : Window(owner), entry(owner.openWindows, *this, older) {}
        OpenWindows::Entry entry;
    };
    WindowManager manager;
    const Kind first(manager, OpenWindows::Older::kComeBackLater);
    {
        const Kind second(manager, OpenWindows::Older::kComeBackLater);
        EXPECT_EQ(manager.openWindows.current<Kind>(), &second);
    }
    EXPECT_EQ(manager.openWindows.current<Kind>(), &first);
    { const Kind third(manager, OpenWindows::Older::kAreForgotten); }
    // The first window is still alive here, but the third one's choice dropped it from the
    // registry, so nothing becomes current again.
    EXPECT_EQ(manager.openWindows.current<Kind>(), nullptr);
}

}  // namespace
}  // namespace kestrel::ui
