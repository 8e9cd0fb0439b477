/*
 * Drives a sprite scene by hand, setting its clock, moving the pointer and ticking, and checks
 * draw order, removal, input routing, debug text and scene effects. The recording sprites append
 * to one shared event list, so the order of calls across sprites can be compared in one go. A
 * pointer move alone does not change the hover: the scene looks for the sprite under the pointer
 * at its next tick, so the tests pair a move with a tick. A drag, by contrast, is passed on at
 * once while a press is held.
 */
#include "sprite_fixture.h"
#include "ui/input_event.h"

namespace kestrel::games::zephyr::test {
namespace {

using testing::ElementsAre;

/// Notes its mouse events as "name kind x,y".
struct NotingSprite : VSprite {
    NotingSprite(script::ScriptContext& scriptContext, std::string spriteName, std::vector<std::string>& sink)
        : VSprite(scriptContext, std::move(spriteName)), events(sink) {}

    // An x of -1 stands for "no point", so expected coordinates need another local x; a press at
    // {2, 1} on "button" is noted as "button press 2,1".
    void note(const std::string& kind, PointI point = {-1, -1}) {
        events.push_back(name + " " + kind +
                         (point.x == -1 ? "" : " " + std::to_string(point.x) + "," + std::to_string(point.y)));
    }
    void onMouseEnter() override { note("enter"); }
    void onMouseLeave() override { note("leave"); }
    void onMousePress(PointI point) override { note("press", point); }
    void onMouseMove(PointI point) override { note("move", point); }
    void onMouseRelease(PointI point) override { note("release", point); }
    void onMouseDrag(PointI point) override { note("drag", point); }
    void onClick() override { note("click"); }
    void onHoverTime(double ms) override { hoverTimes.push_back(ms); }
    void tick(bool paused) override {
        VSprite::tick(paused);
        // The request comes from inside the scene's own tick, which is the case the removal test
        // needs.
        if (removeOnTick) removeSprite();
    }

    // Refers to the fixture's list, which has to outlive the sprite's last event.
    std::vector<std::string>& events;
    std::vector<double> hoverTimes;
    bool removeOnTick = false;
};

class SpriteSceneTest : public testing::Test, public SpriteFixture {
protected:
    SpriteSceneTest() : scene(context) {}

    std::shared_ptr<NotingSprite> noting(const std::string& spriteName, const std::string& picture, float x, float y) {
        // Hit searches need a sprite that a shared pointer owns, so it is never made on the stack
        // here.
        auto made = std::make_shared<NotingSprite>(context, spriteName, events);
        made->setImage(textures.loadTexture(picture));
        made->x = x;
        made->y = y;
        scene.addSprite(made);
        return made;
    }

    void tickAt(double now) {
        scene.clock = now;
        scene.tick();
    }

    /// Moves the pointer and lets the scene find what is under it.
    void pointAt(PointI point, double now = 0) {
        scene.mouseMove(point);
        tickAt(now);
    }

    // Empties the list as it returns it, so the next expectation sees only later events; the
    // sprites' references to the list stay valid.
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

    std::vector<std::string> events;
    SpriteScene scene;
};

TEST_F(SpriteSceneTest, DrawsRootsByLayerThenByHeight) {
    const auto low = sprite("low", "red.png", 0, 90);
    const auto high = sprite("high", "blue.png", 0, 10);
    const auto top = sprite("top", "half.png", 0, 0);
    top->spriteLayer = 1;
    const auto same = sprite("same", "red.png", 0, 10);
    for (const auto& root : {top, low, high, same}) scene.addSprite(root);
    drawScene(scene);
    // Sorted by layer, then by y: high and same at 10, low at 90, then top in layer 1. The tie
    // between high and same keeps the order in which they were added.
    EXPECT_THAT(drawnTextures(), ElementsAre("blue.png", "red.png", "red.png", "half.png"));
    EXPECT_EQ(scene.roots[1], same);  // the sorted order stays
}

TEST_F(SpriteSceneTest, RemovesASpriteAtTheTickAfterItAsked) {
    const auto leaving = noting("leaving", "red.png", 50, 50);
    leaving->removeOnTick = true;
    tickAt(0);
    EXPECT_EQ(scene.roots.size(), 1U);
    // Cleared so that the second tick cannot ask again: the one request from the first tick must
    // be enough.
    leaving->removeOnTick = false;
    tickAt(16);
    EXPECT_TRUE(scene.roots.empty());
    EXPECT_EQ(leaving->scene, nullptr);
}

TEST_F(SpriteSceneTest, RoutesHoverPressDragReleaseAndClick) {
    const auto button = noting("button", "red.png", 50, 50);
    button->clickable = true;
    pointAt({52, 51});
    EXPECT_THAT(takeEvents(), ElementsAre("button enter", "button move 2,1"));
    EXPECT_TRUE(scene.mouseDown({52, 51}));
    // The press holds on to the button although the pointer is far outside its image. Drag points
    // are relative to the sprite's position: 300 - 50 = 250.
    EXPECT_TRUE(scene.mouseMove({300, 300}));
    EXPECT_FALSE(button->hovered);
    EXPECT_TRUE(scene.mouseUp({300, 300}));  // a release anywhere clicks
    EXPECT_THAT(takeEvents(),
                ElementsAre("button press 2,1", "button drag 250,250", "button release 250,250", "button click"));
    // The hover stays until the pointer moves without a press.
    EXPECT_TRUE(scene.mouseDown({300, 300}));
    EXPECT_TRUE(scene.mouseUp({300, 300}));
    takeEvents();
    pointAt({300, 300}, 16);
    EXPECT_THAT(takeEvents(), ElementsAre("button leave"));
    EXPECT_FALSE(scene.mouseDown({300, 300}));
    EXPECT_FALSE(scene.mouseUp({300, 300}));
}

TEST_F(SpriteSceneTest, BlocksInputUnlessWhitelisted) {
    const auto button = noting("button", "blue.png", 50, 50);
    const auto panel = noting("panel", "red.png", 50, 50);  // above the button
    pointAt({50, 50});
    EXPECT_EQ(scene.hoveredSprite, panel);
    EXPECT_TRUE(scene.mouseDown({50, 50}));

    scene.inputBlocked = true;
    scene.mouseMove({51, 50});  // the drag of the press before the block goes on
    EXPECT_FALSE(scene.mouseUp({51, 50}));
    pointAt({50, 50});
    EXPECT_EQ(scene.hoveredSprite, nullptr);
    EXPECT_FALSE(scene.mouseDown({50, 50}));

    scene.allowInput(button);
    // The pointer does not move here. The tick alone finds the button, passing over the panel that
    // is drawn above it but is not whitelisted.
    tickAt(16);
    EXPECT_EQ(scene.hoveredSprite, button);
    EXPECT_TRUE(scene.mouseDown({50, 50}));
    EXPECT_TRUE(scene.mouseUp({50, 50}));
    // There is no "panel release", because that release came while input was blocked, and no
    // "button click", because this button is not clickable.
    EXPECT_THAT(takeEvents(),
                ElementsAre("panel enter", "panel move 0,0", "panel press 0,0", "panel drag 1,0", "panel leave",
                            "button enter", "button move 0,0", "button press 0,0", "button release 0,0"));

    scene.inputWhitelist = {nullptr};  // a single empty entry matches nothing
    pointAt({50, 50});
    EXPECT_EQ(scene.hoveredSprite, nullptr);
}

TEST_F(SpriteSceneTest, CountsHoverTimeOnOneSprite) {
    const auto first = noting("first", "red.png", 50, 50);
    const auto second = noting("second", "blue.png", 200, 50);
    pointAt({50, 50}, 1000);
    tickAt(1016);
    tickAt(1050);
    // The first tick adds no step, whatever the clock reads; after it the time adds up to 1016 -
    // 1000 = 16 and 1050 - 1000 = 50.
    EXPECT_THAT(first->hoverTimes, ElementsAre(0, 16, 50));
    pointAt({200, 50}, 1100);
    EXPECT_THAT(second->hoverTimes, ElementsAre(50));  // the change restarts it before this tick's step
}

TEST_F(SpriteSceneTest, ShowsTheMemoryReportAndTheTraceByKey) {
    const auto root = sprite("root", "red.png", 50, 50);
    const auto child = sprite("child<b>", "blue.png");
    root->addChild(child);
    scene.addSprite(root);
    drawScene(scene);
    const auto ctrl = [](const char* key) { return ui::KeyPress{.name = key, .ctrl = true}; };
    EXPECT_FALSE(scene.debugKey(ctrl("t"), true));
    // The bytes follow the real picture sizes at four bytes a pixel: 20 * 10 * 4 + 8 * 8 * 4 =
    // 1056, and 1056 / 1024 gives 1.03 kB. The list below them groups by rounded-up sizes, so the
    // 20x10 picture counts as 32 x 32.
    EXPECT_EQ(scene.debugText(),
              "SystemRam: 0 bytes\nCurrent VRam: 1.03 kB\nMax VRam: 1.03 kB\nPeak VRam: 1.03 kB\n"
              "8 x 8 : 1\n32 x 32 : 1\n");
    // Either case of the letter works. Both displays are now switched on, and the trace text takes
    // the place of the memory report.
    scene.debugKey(ctrl("S"), true);
    scene.mouseMove({50, 50});
    tickAt(0);
    EXPECT_EQ(scene.debugText(), "x: 50\ny: 50\n\nTraceSprite: root");
    scene.debugKey(ctrl("T"), true);
    scene.debugKey(ui::KeyPress{.name = "s"}, false);  // without Ctrl nothing changes
    EXPECT_EQ(scene.debugFlags, SpriteScene::kDebugTrace);
    scene.debugKey(ctrl("s"), true);
    EXPECT_EQ(scene.debugText(), "");
}

TEST(FormatBytes, SwitchesUnitsAtKilobytesAndMegabytes) {
    // The unit is chosen from the exact count before rounding, so 1048575 is still in kilobytes
    // and its 1023.999 prints as 1024.00.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 bytes"},       {1023, "1023 bytes"}, {1024, "1.00 kB"}, {1048575, "1024.00 kB"},
        {1048576, "1.00 MB"}, {5767168, "5.50 MB"}, {1536, "1.50 kB"}};
    for (const auto& [count, text] : cases) EXPECT_EQ(formatBytes(count), text) << count;
}

TEST_F(SpriteSceneTest, GivesSceneEffectsToEveryRootAndFindsSprites) {
    const auto first = sprite("first", "red.png");
    scene.addSprite(first);
    const auto tint = std::make_shared<TintEffect>(gfx::Color{0, 0, 0, 1}, 1, 100, 0);
    scene.addSceneEffect(tint);
    const auto later = sprite("later", "red.png");
    const auto child = sprite("child");
    later->addChild(child);
    // The effect was added before this root existed, so joining the scene must hand it on, down to
    // the child.
    scene.addSprite(later);
    EXPECT_TRUE(first->hasEffect(*tint));
    EXPECT_TRUE(child->hasEffect(*tint));
    EXPECT_EQ(scene.findSprite("child"), child.get());

    std::vector<std::string> visited;
    scene.forEachSprite(
        [&](VSprite& sprite) {
            visited.push_back(sprite.name);
            // Returning false at "later" keeps the walk from reaching its child.
            return sprite.name != "later";
        },
        true);
    EXPECT_THAT(visited, ElementsAre("first", "later"));
    // Calling an empty std::function throws, and the scene lets that through.
    EXPECT_THROW(scene.forEachSprite({}, false), std::bad_function_call);

    // A stopped effect stays listed until a tick drops it.
    tint->stop();
    tickAt(0);
    EXPECT_TRUE(scene.sceneEffects.empty());
    scene.reset();
    EXPECT_TRUE(scene.roots.empty());
    EXPECT_EQ(first->scene, nullptr);
    EXPECT_EQ(child->scene, nullptr);
}

}  // namespace
}  // namespace kestrel::games::zephyr::test
