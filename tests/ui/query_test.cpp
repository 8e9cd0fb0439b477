/*
 * Compares the manager's text dumps with exact expected text and searches the open windows by
 * class. Windows get their ids in the order of creation, starting with the screen as 1, so adding
 * or moving a window in a test changes the expected numbers. Destroyed windows still count in the
 * state dump for a while, but a search no longer finds them.
 */
#include "sdk/sprite/sprite.h"
#include "ui/transition.h"
#include "ui/window_search.h"
#include "ui_test.h"

namespace kestrel::ui {
namespace {

using Dumps = UiTest;
using Searches = UiTest;

class Scene : public Window {
public:
    explicit Scene(WindowManager& owner) : Window(owner) {
        root_.addChild(std::make_unique<sdk::Sprite>(0, "marker:a"));
    }

    // The window keeps the sprite tree as a member and hands out a plain pointer, which is good
    // only as long as the window lives.
    sdk::Sprite* rootSprite() override { return &root_; }
    std::optional<gfx::PointF> autoplayTarget() override { return gfx::PointF{1, 2}; }

private:
    sdk::Sprite root_{0, "root"};
};

TEST_F(Dumps, TheStateListsModalsMessagesAndTimers) {
    manager.addTimer(probe("slow").id, 1500, false);
    manager.pushModal("dialog")->luaErrors = 2;
    manager.addTimer(probe("fast").id, 0.5, true);
    Window& gone = probe("gone");
    manager.addTimer(gone.id, 10, false);
    // The timer outlives its window here. The dump must cope with an id that has no live window
    // and shows it as gone.
    manager.destroyWindow(&gone);
    manager.addTransition({});
    manager.postMessage({kButtonPress, "ok", 3});
    EXPECT_EQ(manager.dumpState(), R"dump(modal stack (2, Screen first, top last):
  [0] id=1 name="" script="" shown=1 clock=paused lua-errors=0
  [1] (top) id=3 name="dialog" script="dialog" shown=1 clock=running lua-errors=2
focus id=3, hover id=0, destroyed-pending=1, quit-requested=0
pending messages (1):
  type=3 name="ok" target=3
transitions running: 1
window animations (3):
  window id=2 Window name="slow" interval=1500 ms
  window id=4 Window name="fast" interval=0.5 ms (catch-up)
  window id=5 (gone) name="" interval=10 ms
)dump");
}

TEST_F(Dumps, ACutStateLineKeepsItsLineFeed) {
    manager.postMessage({kGeneric, std::string(300, 'x')});
    // A line holds at most 255 characters. The text before the name takes 15, so 240 of the 300
    // letters remain, and the closing quote and the target are cut off. The line feed must
    // survive, or the next heading would run on.
    const std::string line = ("  type=0 name=\"" + std::string(300, 'x')).substr(0, 255);
    EXPECT_NE(manager.dumpState().find('\n' + line + "\ntransitions"), std::string::npos);
}

TEST_F(Dumps, SpritesComeBetweenAWindowAndItsChildren) {
    build(std::make_unique<Scene>(manager), {}, [&] { probe("child"); });
    const std::string dump = manager.dumpWindows();
    const std::size_t sprites = dump.find("id=2 rect=0,0,0,0\n      sprite root ");
    const std::size_t child = dump.find("\n      Window \"child\"");
    EXPECT_LT(sprites, child);
    // A failed find returns the largest possible value, so the comparison above would also pass if
    // the child were missing.
    EXPECT_NE(child, std::string::npos);
}

TEST_F(Dumps, NeverShowAPassword) {
    add("Button", {}, [&] { add("TextEdit", {{"name", "label"}, {"password", true}, {"label", "secret"}}); });
    // The whole dump is searched, including the line of the button around the field. Only the
    // dumped text is masked; label still returns the real one.
    EXPECT_EQ(manager.dumpWindows().find("secret"), std::string::npos);
    EXPECT_NE(named("label").dumpLine().find("label=\"******\""), std::string::npos);
    EXPECT_EQ(named("label").label(), "secret");
}

TEST_F(Searches, TheOpenWindowOfAClassIsTheFirstFromTheTopModalDown) {
    probe("below");
    EXPECT_EQ(findFirstOf<Probe>(manager), &named("below"));
    ModalWindow& modal = *manager.pushModal("dialog");
    add("Window", {{"name", "outer"}}, [&] {
        probe("older");
        add("Window", {{"name", "newer"}}, [&] { probe("deep"); });
    });
    // The newest child comes first.
    EXPECT_EQ(findFirstOf<Probe>(manager), &named("deep"));
    EXPECT_EQ(findFirstOf<ModalWindow>(manager), &modal);
    // This takes both probes in the dialog away, so the search goes on to the screen below the
    // modal.
    manager.destroyWindow(&named("outer"));
    EXPECT_EQ(findFirstOf<Probe>(manager), &named("below"));
    EXPECT_EQ(findFirstOf<Scene>(manager), nullptr);
}

}  // namespace
}  // namespace kestrel::ui
