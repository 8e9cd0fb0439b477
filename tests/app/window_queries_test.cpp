/*
 * Builds small window trees on the fixture's manager and asks ManagerQueries about them by window
 * name or sprite prefix. The answers depend on the stack of modals, on visibility and on the order
 * in which windows were added, so the tests push modals and hide windows between questions. The
 * order of the statements in a test is therefore part of its setup.
 */
#include "app/window_queries.h"

#include <gtest/gtest.h>

#include "sdk/sprite/sprite.h"
#include "support/ui/ui_fixture.h"

namespace kestrel::app {
namespace {

using ui::MapStyle;

/// A window with a sprite "marker:a" under its root sprite, and an autoplay target at (1, 2).
class Scene : public ui::Window {
public:
    explicit Scene(ui::WindowManager& owner) : Window(owner) {
        root_.addChild(std::make_unique<sdk::Sprite>(0, "marker:a"));
    }

    // Points into the window itself, so the pointer is good only while the Scene lives.
    sdk::Sprite* rootSprite() override { return &root_; }
    std::optional<gfx::PointF> autoplayTarget() override { return gfx::PointF{1, 2}; }

private:
    sdk::Sprite root_{0, "root"};
};

class Queries : public test::UiFixture, public testing::Test {
protected:
    ui::Window& window(const char* name, const MapStyle& more = {}) {
        MapStyle style = more;
        // Replaces a name that the caller may have put in the style, so the window can be found
        // under the first argument.
        style.entries.insert_or_assign("name", name);
        return add("Window", style);
    }

    ManagerQueries queries{manager};
};

MapStyle at(int x, int y, int size) {
    return {{"x", x}, {"y", y}, {"w", size}, {"h", size}};
}

TEST_F(Queries, AWindowIsShownOnlyWithEveryAncestorAndEveryModalBelow) {
    ui::ModalWindow& modal = *manager.pushModal("name");
    // The modal now answers to two names, that of the push and that of its script.
    modal.scriptName = "ui/dialog.lua";
    window("button");
    for (const char* name : {"name", "ui/dialog.lua", "button"}) EXPECT_TRUE(queries.isWindowShown(name)) << name;
    for (const char* name : {"", "absent"}) EXPECT_FALSE(queries.isWindowShown(name)) << name;
    // The button belongs to the modal, not to the screen, yet hiding the screen below is enough to
    // hide it.
    manager.screen()->setVisible(false);
    EXPECT_FALSE(queries.isWindowShown("button"));
}

TEST_F(Queries, ALabelIsSoughtPastAnUnlabelledNamesake) {
    add("Text", {{"name", "money"}, {"label", "12.50"}});
    manager.pushModal("dialog");
    // A second "money", without a label and in the higher modal. The search must go on past it to
    // the Text on the screen.
    window("money");
    std::string label = "untouched";
    EXPECT_FALSE(queries.getLabel("dialog", label));
    // A failed query leaves the caller's string as it was.
    EXPECT_EQ(label, "untouched");
    EXPECT_TRUE(queries.getLabel("money", label));
    EXPECT_EQ(label, "12.50");
}

TEST_F(Queries, SpritesAndTargetsOfHiddenWindowsDoNotCount) {
    const auto addScene = [&] { build(std::make_unique<Scene>(manager), at(10, 20, 5)); };
    addScene();
    manager.pushModal("dialog");
    // The Scene on the screen has a target, but the modal on top has none, and only the top one is
    // asked.
    EXPECT_FALSE(queries.autoplayTarget());
    build(manager.createWindow("Window"), at(100, 200, 50), addScene);
    build(manager.createWindow("Window"), {}, addScene).setVisible(false);
    // The Scene on the screen and the one in the visible window count; the one in the hidden
    // window does not. Each has a root and a marker, so the empty prefix finds 4.
    EXPECT_EQ(queries.countSprites("marker:"), 2);
    EXPECT_EQ(queries.countSprites(""), 4);
    // Offsets add up from the parent to the target: 100 + 10 + 1 = 111 and 200 + 20 + 2 = 222.
    EXPECT_EQ(queries.autoplayTarget(), (gfx::PointF{111, 222}));
}

TEST_F(Queries, AWindowsRectIsGivenOnlyWhileItIsShownInTheTopModal) {
    build(manager.createWindow("Window"), at(100, 200, 50), [&] { window("quit", at(10, 20, 5)); });
    const std::optional<gfx::RectF> rect = queries.shownRectInTopModal("quit");
    ASSERT_TRUE(rect);
    // The position is absolute, 100 + 10 and 200 + 20, while the size is the window's own.
    EXPECT_EQ(std::tie(rect->x, rect->y, rect->w, rect->h), std::make_tuple(110.0F, 220.0F, 5.0F, 5.0F));
    EXPECT_FALSE(queries.shownRectInTopModal("absent"));
    manager.screen()->setVisible(false);
    EXPECT_FALSE(queries.shownRectInTopModal("quit"));
    manager.screen()->setVisible(true);
    manager.pushModal("dialog");
    EXPECT_FALSE(queries.shownRectInTopModal("quit"));
}

TEST_F(Queries, ScriptErrorsAreThoseOfTheTopmostModalOfTheName) {
    manager.screen()->luaErrors = 1;
    manager.pushModal("dialog")->luaErrors = 1;
    EXPECT_TRUE(queries.hasScriptErrors("dialog"));
    EXPECT_FALSE(queries.hasScriptErrors(""));
    // The new dialog has no errors and hides the older one of the same name, which still has its
    // error.
    manager.pushModal("dialog");
    EXPECT_FALSE(queries.hasScriptErrors("dialog"));
}

}  // namespace
}  // namespace kestrel::app
