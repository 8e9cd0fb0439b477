/*
 * Runs a sprite scene inside a real window tree and checks how the window connects the two: clock,
 * pointer, keys, focus and drawing. The window sits at (100, 100) within a larger one that counts
 * the presses reaching it, so a test can tell whether the scene took a press or let it through.
 * Input goes in through the window manager in screen coordinates and reaches sprites relative to
 * their own position. A frame has to run after a pointer move before the hover is up to date.
 */
#include "games/zephyr/sprites/sprite_window.h"
#include "sprite_fixture.h"
#include "support/ui/input.h"

namespace kestrel::games::zephyr::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Takes every press that reaches it.
struct PressCatcher : ui::Window {
    using ui::Window::Window;
    // Returning true marks the press as handled, so it goes no further.
    bool onMouseDown(int, int) override {
        ++presses;
        return true;
    }
    int presses = 0;
};

// Notes only x, and leaves out leave, move and release, so the expected lists stay short. The
// unnamed namespace keeps it apart from the struct of the same name in the scene tests.
struct NotingSprite : VSprite {
    NotingSprite(script::ScriptContext& scriptContext, std::string spriteName, std::vector<std::string>& sink)
        : VSprite(scriptContext, std::move(spriteName)), events(sink) {}
    void onMouseEnter() override { events.push_back(name + " enter"); }
    void onMousePress(PointI point) override { events.push_back(name + " press " + std::to_string(point.x)); }
    void onMouseDrag(PointI point) override { events.push_back(name + " drag " + std::to_string(point.x)); }
    void onClick() override { events.push_back(name + " click"); }

    std::vector<std::string>& events;
};

class SpriteWindowTest : public testing::Test, public SpriteFixture {
protected:
    SpriteWindowTest() {
        catcher = &build(std::make_unique<PressCatcher>(manager), ui::MapStyle{{"w", 800}, {"h", 600}}, [this] {
            // Built inside the callback, so the scene window becomes a child of the catcher and
            // presses it refuses go up to the catcher.
            window = &dynamic_cast<VSpriteWindow&>(build(std::make_unique<VSpriteWindow>(manager, context),
                                                         ui::MapStyle{{"x", 100}, {"y", 100}, {"w", 400}, {"h", 300}}));
        });
    }

    std::shared_ptr<NotingSprite> add(const std::string& spriteName, const std::string& picture, float x, float y) {
        auto made = std::make_shared<NotingSprite>(context, spriteName, events);
        made->setImage(textures.loadTexture(picture));
        made->x = x;
        made->y = y;
        // Without this a release would bring no click.
        made->clickable = true;
        window->scene().addSprite(made);
        return made;
    }

    int catcherPresses() const { return static_cast<const PressCatcher*>(catcher)->presses; }

    std::vector<std::string> events;
    ui::Window* catcher = nullptr;
    VSpriteWindow* window = nullptr;
};

TEST_F(SpriteWindowTest, TicksItsSceneOnTheWindowClock) {
    EXPECT_EQ(window->name, "sprite_window");
    EXPECT_EQ(window->scene().name, "sprite_window");
    EXPECT_EQ(window->scene().ownerWindowId(), static_cast<int>(window->id));
    frame(16);
    frame(16);
    EXPECT_EQ(window->scene().clock, manager.windowClock(*window));
    EXPECT_TRUE(window->scene().clockValid);
    // From here on the scene's window is no longer in the top modal, so the scene reports 0 as its
    // owner.
    manager.pushModal("over");  // scene buttons post only into the top modal
    EXPECT_EQ(window->scene().ownerWindowId(), 0);
}

TEST_F(SpriteWindowTest, RoutesHoverPressDragAndClickInWindowCoordinates) {
    add("button", "red.png", 50, 50);
    kestrel::test::moveMouse(manager, 152, 150);
    frame(16);
    kestrel::test::pressMouse(manager, 152, 150);
    kestrel::test::moveMouse(manager, 160, 150);
    kestrel::test::releaseMouse(manager, 160, 150);
    // Local x is the screen x less the window's 100 and the sprite's 50: 152 gives 2 and 160 gives
    // 10.
    EXPECT_THAT(events, ElementsAre("button enter", "button press 2", "button drag 10", "button click"));
    EXPECT_EQ(catcherPresses(), 0);
}

TEST_F(SpriteWindowTest, PassesOnPressesThatNoSpriteTakes) {
    const auto button = add("button", "red.png", 50, 50);
    add("other", "blue.png", 200, 50);
    kestrel::test::moveMouse(manager, 300, 150);
    frame(16);
    kestrel::test::pressMouse(manager, 300, 150);
    EXPECT_THAT(events, ElementsAre("other enter", "other press 0"));
    kestrel::test::releaseMouse(manager, 300, 150);

    // A whitelist takes effect by itself, without inputBlocked being set; the frame after it lets
    // the scene drop the sprite that was hovered.
    window->scene().allowInput(button);
    frame(16);
    kestrel::test::pressMouse(manager, 300, 150);  // the whitelist refuses the sprite under the pointer
    EXPECT_EQ(catcherPresses(), 1);
    // This point lies outside the window, whose corner is at (100, 100), so the catcher gets the
    // press directly.
    kestrel::test::pressMouse(manager, 50, 50);  // nothing of the scene there
    EXPECT_EQ(catcherPresses(), 2);
}

TEST_F(SpriteWindowTest, SwitchesItsDebugOverlayByKeyAndDumpsIt) {
    add("a", "red.png", 50, 50);
    add("b", "red.png", 60, 50);
    add("c", "red.png", 70, 50);
    // Keys go to the focused window, so the shortcut needs the focus here first.
    manager.setFocus(window->id);
    kestrel::test::pressKey(manager, {.name = "s", .ctrl = true});
    EXPECT_EQ(window->describe(), " sprites=3 debug=2");
    EXPECT_THAT(manager.dumpWindows(), HasSubstr("sprites=3 debug=2"));
    kestrel::test::moveMouse(manager, 170, 150);
    frame(16);
    recorder.calls.clear();
    draw();
    const auto fills = recorder.callsOf(DrawCall::Kind::kFill);
    // The overlay's background is the one fill: opaque, and starting at the window's left edge.
    ASSERT_EQ(fills.size(), 1U);
    EXPECT_EQ(fills[0].blend, gfx::BlendMode::Opaque);
    EXPECT_EQ(fills[0].destination.x, 100);
    EXPECT_EQ(window->scene().debugText(), "x: 70\ny: 50\n");
    kestrel::test::pressKey(manager, {.name = "s", .ctrl = true});
    // With no debug display on, that part of the description is left out.
    EXPECT_EQ(window->describe(), " sprites=3");
}

TEST_F(SpriteWindowTest, TakesBackTheFocusThatItsModalHolds) {
    // The window takes the focus only when the modal itself holds it and names this window as its
    // focus child. The first frame lacks the second condition, and the last one lacks the first.
    ui::ModalWindow& screen = *manager.screen();
    manager.setFocus(screen.id);
    frame(16);
    EXPECT_EQ(manager.focusId(), screen.id);
    screen.focusChildId = window->id;
    frame(16);
    EXPECT_EQ(manager.focusId(), window->id);
    manager.setFocus(catcher->id);  // focus elsewhere in the modal stays there
    frame(16);
    EXPECT_EQ(manager.focusId(), catcher->id);
}

TEST_F(SpriteWindowTest, DrawsItsSpritesAtTheWindowCorner) {
    add("button", "red.png", 50, 50);
    window->alpha = 0.2F;
    recorder.calls.clear();
    draw();
    const auto calls = recorder.callsOf(DrawCall::Kind::kGeometry);
    ASSERT_EQ(calls.size(), 1U);
    // The window's 100 plus the sprite's 50, less half of the 20x10 image: 140 and 145.
    EXPECT_EQ(calls[0].vertices[0].position, (gfx::PointF{140, 145}));
    EXPECT_EQ(calls[0].vertices[0].color.a, 1);  // the window's alpha does not reach the sprites
}

}  // namespace
}  // namespace kestrel::games::zephyr::test
