/*
 * Opens port windows from Lua tables and checks what they build, how they change with time and how
 * they answer the mouse. A test writes the port as script text, opens it, moves the clock with
 * frames or steps of 50 ms and then inspects sprites, labels, the log and the sounds. Clicks are
 * followed through Lua handlers that append the building's name to one string. Random choices come
 * from a fixed seed, so some tests depend on the exact order of the draws.
 */
#include "game/port/port_window.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "support/game/scene_assets.h"
#include "support/game/scene_fixture.h"

namespace kestrel::game {
namespace {

using Lines = std::vector<std::string>;

/// The shop covers (150, 160) to (250, 240), and the market (350, 160) to (450, 240).
const std::string kTwoBuildings = "{name='shop', x=200, y=200}, {name='market', x=400, y=200}";
const std::string kTwoLabels = "Text{name='shop', w=60, h=20}, Text{name='market', w=60, h=20}";
// A straight run of 1000 pixels to the right. With a time of 1000 ms, one step of 50 ms covers 50
// pixels.
const std::string kEastward = "path={{0, 0}, {0, 0}, {1000, 0}, {1000, 0}}";

struct PortWindowTest : test::SceneFixture, testing::Test {
    PortWindowTest() {
        write(test::portAssets());
        start();
        run(R"(clicks = ''
               for _, name in {'shop', 'market', 'tower'} do
                   _G[name] = {name=name, OnClick=function(self) clicks = clicks .. self.name .. ';' end}
               end)");
        takeLog();
    }

    // The fields are pasted into the table as Lua source. The window fields follow the port table,
    // which is how labels become children of the window.
    void open(const std::string& portFields, const std::string& windowFields = {}) {
        openScene("PortWindow", "port={name='harbour', " + portFields + "}, " + windowFields);
    }
    void openBuildings(const std::string& buildings, const std::string& labels = {}) {
        open("buildings={" + buildings + "}", labels);
    }
    void openSprites(const std::string& sprites) { open("sprites={" + sprites + "}"); }

    PortWindow& port() const { return *world().portWindow(); }
    sdk::Sprite& sprite(std::string_view name) const { return test::onlySprite(*port().rootSprite(), name); }
    std::vector<sdk::Sprite*> sprites(std::string_view prefix) const {
        return test::spritesNamed(*port().rootSprite(), prefix);
    }
    ui::Window& label(std::string_view name) const { return *port().findByName(name); }
    // Advances in frames of 50 ms, so 20 steps make one second.
    void steps(int count) {
        for (int i = 0; i < count; ++i) frame(50);
    }
};

TEST(SceneName, IsTheFileNameWithoutTheSheetsExtension) {
    // The extension goes only from the last part of the path, and only if something is left before
    // it: "a/.xml" keeps its name.
    const std::pair<std::string, std::string> cases[] = {
        {"harbour/ships/brig.xml", "brig"}, {"a.xml", "a"}, {"a/.xml", ".xml"}, {"a.xml/b.png", "b.png"}, {"", ""}};
    for (const auto& [path, name] : cases) EXPECT_EQ(sceneName(path), name) << path;
}

TEST_F(PortWindowTest, WithoutATableItIsJustTheBackground) {
    openScene("PortWindow", "background='ports/harbour/bg'");
    EXPECT_EQ(takeLog(), Lines{"[port] PortWindow has no `port` table; the scene is just the background"});
    draw();
    EXPECT_EQ(recorder.drawnPaths(), Lines{"ports/harbour/bg.png"});
}

TEST_F(PortWindowTest, LinesUpTheBuildingsThatHaveNoPicture) {
    openBuildings(
        "{name='a', x=7}, {name='a'}, 'skipped', {name='a'}, {name='shop', x=9}, {name='a'}, {name='a'}, {name='a'}");
    std::vector<gfx::PointF> places;
    for (const sdk::Sprite* building : sprites("building:a")) places.push_back(building->position());
    // Buildings without a picture fill rows of five, each 100 pixels right of and 20 below the one
    // before, and the sixth starts a row 200 pixels lower. The x of the first is ignored, and
    // neither the string nor the shop, which has a picture, takes up a place.
    EXPECT_EQ(places, (std::vector<gfx::PointF>{{50, 100}, {150, 120}, {250, 140}, {350, 160}, {450, 180}, {50, 300}}));
    EXPECT_EQ(takeLog(), Lines{"[port] no picture for building 'a'; using ports/temp_building"});
}

TEST_F(PortWindowTest, KeepsALabelUnderItsBuildingAndInsideThePort) {
    // A label is centred under its building, 20 pixels below its y: 200 - 60 / 2 = 170 and 100 +
    // 20 = 120. Given label coordinates are cut to whole numbers. At the sides the label is held
    // within the port's 800 pixels, so x = 10 gives 0 and a huge x gives 800 - 60 = 740. For a
    // label wider than the port the right edge wins: 800 - 900 = -100.
    const std::tuple<std::string, int, gfx::PointI> cases[] = {{"x=200, y=100", 60, {170, 120}},
                                                               {"x=200, labelx=5.9, labely=7.9", 60, {5, 7}},
                                                               {"x=10", 60, {0, 20}},
                                                               {"x=1e300", 60, {740, 20}},
                                                               {"x=400", 900, {-100, 20}}};
    for (const auto& [fields, width, corner] : cases) {
        openBuildings("{name='shop', " + fields + "}", "Window{name='shop', h=20, w=" + std::to_string(width) + "}");
        EXPECT_EQ((gfx::PointI{label("shop").rect.x, label("shop").rect.y}), corner) << fields;
    }
}

TEST_F(PortWindowTest, BrightensTheSceneryAndThenFadesTheLabelsButForTheHoveredOne) {
    open("buildings={" + kTwoBuildings + "}, sprites={{image='ships/buoy'}}", kTwoLabels);
    EXPECT_EQ(sprite("bg").tint, (gfx::Color{0.25F, 0.25F, 0.25F, 1}));
    steps(20);
    // After 1000 ms the scenery is halfway from 0.25 to 1: 0.25 + 0.75 * 0.5 = 0.625. The
    // buildings keep their full brightness throughout.
    EXPECT_FLOAT_EQ(sprite("bg").tint.g, 0.625F);
    EXPECT_EQ(sprite("scenery:buoy").tint, sprite("bg").tint);
    EXPECT_EQ(sprite("building:shop").tint, gfx::kWhite);
    EXPECT_EQ(label("shop").alpha, 1);

    test::moveMouse(manager, 400, 170);
    steps(15);
    EXPECT_FLOAT_EQ(label("shop").alpha, 0.25F);
    // One long frame takes the opening to its end, where the label under the pointer is the one
    // that remains.
    frame(5000);
    EXPECT_EQ(sprite("bg").tint, gfx::kWhite);
    EXPECT_EQ(label("shop").alpha, 0);
    EXPECT_EQ(label("market").alpha, 1);

    test::moveMouse(manager, 5, 5);
    steps(1);
    EXPECT_FALSE(label("market").isVisible()) << "the fade is over, so it no longer shows the labels";
}

TEST_F(PortWindowTest, OnlyTheHoveredBuildingSwellsAndShowsItsLabel) {
    openBuildings(kTwoBuildings, kTwoLabels);
    // The opening fade shows the labels by itself, so it has to be over before a label can tell
    // where the pointer is.
    frame(5000);
    test::moveMouse(manager, 200, 170);
    steps(3);
    test::moveMouse(manager, 400, 170);
    // No frame has passed since the move: the highlight and the label change over with the mouse
    // event itself.
    EXPECT_FALSE(sprite("highlight:shop").visible || label("shop").isVisible());
    EXPECT_TRUE(sprite("highlight:market").visible && label("market").isVisible());
    EXPECT_EQ(port().describe(), " buildings=2 paths=0 hover=market");

    // Counted from the arrival at the market, the moments are 300, 1500, 2250 and 3000 ms. The
    // scale rises to 1.2 in 1500 ms and sinks back in another 1500, so 300 ms give 1 + 0.2 * 0.2 =
    // 1.04. The alpha falls to 0.5 at the largest size and is capped at 0.8 near the smallest. The
    // time spent on the shop does not count.
    const std::tuple<int, float, float> moments[] = {
        {6, 1.04F, 0.8F}, {24, 1.2F, 0.5F}, {15, 1.1F, 0.75F}, {15, 1, 0.8F}};
    for (const auto& [count, scale, alpha] : moments) {
        // The pointer moves within the building, which must not start the swelling afresh.
        test::moveMouse(manager, 400 + static_cast<float>(count), 170);
        steps(count);
        EXPECT_NEAR(sprite("highlight:market").scale, scale, 0.0001);
        EXPECT_NEAR(sprite("highlight:market").alpha, alpha, 0.0001);
    }
}

TEST_F(PortWindowTest, AClickNeedsPressAndReleaseOnOneBuildingAndPutsOutItsHighlight) {
    openBuildings(kTwoBuildings);
    test::pressMouse(manager, 200, 200);
    test::releaseMouse(manager, 400, 200);
    EXPECT_EQ(eval("clicks"), "");

    // A click has to clear this global, so it needs a value beforehand.
    run("gCurrentBuilding = 1");
    click(400, 200);
    EXPECT_EQ(eval("clicks, gCurrentBuilding"), "market;, nil");
    // Moving on within the clicked building does not bring the highlight back; the pointer has to
    // leave and return.
    test::moveMouse(manager, 401, 200);
    EXPECT_FALSE(sprite("highlight:market").visible);
    test::moveMouse(manager, 5, 5);
    test::moveMouse(manager, 400, 200);
    EXPECT_TRUE(sprite("highlight:market").visible);
}

TEST_F(PortWindowTest, TheHighestLayerIsHitThenTheFirstListedAndOptionallyOnlyWhereOpaque) {
    openBuildings("{name='market', x=200, y=200}, {name='shop', x=200, y=200}, {name='tower', x=250, y=250, layer=1}");
    // Here the market and the shop overlap on the same layer, and the market is listed first. At
    // (205, 205) the tower covers both with its higher layer.
    click(160, 170);
    click(205, 205);
    // From now on a building is hit only where its picture is opaque enough. The tower is too
    // transparent at (205, 205), so the market below gets that click, while (235, 235) still hits
    // the tower.
    manager.options.spriteHitAlpha = 192;
    test::moveMouse(manager, 5, 5);
    click(205, 205);
    click(235, 235);
    EXPECT_EQ(eval("clicks"), "market;tower;market;tower;");
}

TEST_F(PortWindowTest, PlacesASpriteByItsFrequency) {
    // The frequency is a percentage. A value of 0.9 counts as 0, 30 leaves about 60 of 200
    // sprites, for which the range allows some scatter, and both a negative value and one above
    // 100 show them all.
    const std::tuple<std::string, std::size_t, std::size_t> cases[] = {
        {"0", 0, 0}, {"0.9", 0, 0}, {"30", 40, 80}, {"100", 200, 200}, {"1e300", 200, 200}, {"-1", 200, 200}};
    for (const auto& [frequency, least, most] : cases) {
        run("many = {} for i = 1, 200 do many[i] = {image='ships/buoy', frequency=" + frequency + "} end");
        open("sprites=many");
        EXPECT_GE(sprites("scenery:").size(), least) << frequency;
        EXPECT_LE(sprites("scenery:").size(), most) << frequency;
    }
}

TEST_F(PortWindowTest, DrawsChancePictureStartAndTintInThatOrder) {
    // The single mask belongs to the first picture, so a brig carries an overlay and a buoy has
    // none. The list of masks takes precedence over the single mask field.
    run("many = {} for i = 1, 20 do many[i] = {images={'ships/brig', 'ships/buoy'}, masks={'ships/sail'}, "
        "mask='unused',"
        " tints={{0}, {0.5}}, motion='bounce', time=1000, " +
        kEastward + "} end");
    open("sprites=many");
    ASSERT_EQ(sprites("path:").size(), 20U);

    // The run of seed 1, worked out apart from the engine: for each sprite a draw of the chance, of the picture
    // (1 for the brig), of the start (in 21 places along the path) and, for a brig, of the tint (1 for the first).
    struct Ship {
        const char* name;
        float x;
        float red;
    };
    // Marks a ship without an overlay, and so without a tint to compare.
    constexpr float kBuoy = -1;
    const Ship ships[] = {
        {"path:buoy", 0, kBuoy},   {"path:brig", 50, 0},       {"path:brig", 550, 0},     {"path:brig", 900, 0},
        {"path:brig", 550, 0},     {"path:buoy", 1000, kBuoy}, {"path:buoy", 900, kBuoy}, {"path:brig", 0, 0},
        {"path:brig", 400, 0.5},   {"path:buoy", 300, kBuoy},  {"path:buoy", 0, kBuoy},   {"path:buoy", 750, kBuoy},
        {"path:buoy", 100, kBuoy}, {"path:buoy", 300, kBuoy},  {"path:brig", 0, 0.5},     {"path:brig", 500, 0},
        {"path:brig", 600, 0.5},   {"path:brig", 700, 0},      {"path:buoy", 650, kBuoy}, {"path:buoy", 600, kBuoy}};
    const std::vector<sdk::Sprite*> shown = sprites("path:");
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const sdk::Sprite& ship = *shown[i];
        const Ship& expected = ships[i];
        EXPECT_EQ(ship.name, expected.name) << i;
        EXPECT_NEAR(ship.x, expected.x, 0.01) << i;
        ASSERT_EQ(ship.children().size(), expected.red == kBuoy ? 0U : 1U) << i;
        if (expected.red == kBuoy) continue;

        const sdk::Sprite& overlay = *ship.children().front();
        // The tints give just the red part; the parts left out are 1.
        EXPECT_EQ(overlay.tint, (gfx::Color{expected.red, 1, 1, 1})) << i;
        EXPECT_EQ(overlay.sheet()->image->maskPath, "ships/sail.png");
        EXPECT_EQ(overlay.frame, ship.frame);
    }
}

TEST_F(PortWindowTest, ARandomStartOnAnEndlessRunTakesALimitedNumberOfSteps) {
    openSprites("{image='ships/buoy', time=1e30, " + kEastward + "}, {image='ships/brig', time=5e10, " + kEastward +
                "}");
    // The start is cut off at 100,000 steps of 50 ms, which is 5,000,000 ms of 5e10 and puts the
    // brig at 0.1 pixels. For the buoy it is enough that opening the port comes to an end.
    EXPECT_NEAR(sprite("path:brig").x, 1000 * (100'000 * 50 / 5e10), 0.001);
}

TEST_F(PortWindowTest, ReadsASpritesLayer) {
    // A fraction is cut off. A sprite behind something goes one layer below it, whatever its own
    // layer says, and without a layer there it gets 0. The huge negative value stops at INT_MIN
    // and does not wrap round when 1 is taken off.
    const std::pair<std::string, int> cases[] = {{"layer=3.9", 3},
                                                 {"layer=9, behind={layer=5}", 4},
                                                 {"layer=9, behind={}", 0},
                                                 {"behind={layer=-1e300}", INT_MIN}};
    for (const auto& [fields, layer] : cases) {
        openSprites("{image='ships/buoy', " + fields + "}");
        EXPECT_EQ(sprite("scenery:buoy").layer(), layer) << fields;
    }
}

TEST_F(PortWindowTest, AStillSpriteIsASheetOnlyByItsExtensionAndCanRepeat) {
    openSprites(
        "{image='ships/flag.xml', htile=30}, {image='ships/brig', mask='ships/sail', tint={1, 0, 0}},"
        "{image='ships/gone'}, {image='ships/gone', path={}}, {}");
    EXPECT_TRUE(sprite("scenery:flag").isScriptRunning());
    EXPECT_FALSE(sprite("scenery:brig").sheet());
    EXPECT_EQ(sprite("mask").texture->path, "ships/sail.png");
    EXPECT_EQ(sprite("mask").tint, (gfx::Color{1, 0, 0, 1}));
    // Two sprites name the missing picture, but it is reported once. The entry without an image is
    // reported with an empty name.
    EXPECT_EQ(takeLog(), (Lines{"[port] cannot load 'ships/gone'", "[port] cannot load ''"}));

    std::vector<float> offsets;
    // A tile without a sheet is entered as 0, which makes the comparison fail.
    for (const sdk::Sprite* tile : sprites("tile")) offsets.push_back(tile->sheet() ? tile->x : 0);
    EXPECT_EQ(offsets, (std::vector<float>{-30, -60, 30, 60}));
}

TEST_F(PortWindowTest, AMovingSpriteTakesThePortsDepthUnlessItHasItsOwn) {
    // The sprite runs 1000 pixels down in 1000 ms, so a step ends at y = 50, where the port's
    // depth gives 1 + 0.5 = 1.5. With the sprite's own scaleNear it is 1 + 4 * 0.5 = 3. A speed of
    // 3 leads to y = 150, beyond yNear, and the scale goes on growing to 2.5. In the last case the
    // range has no height, and then neither scale nor speed applies.
    const std::tuple<std::string, float, float> cases[] = {{"", 50, 1.5F},
                                                           {"scaleNear=5", 50, 3},
                                                           {"scale=0.25", 50, 0.25F},
                                                           {"speedFar=3, speedNear=9", 150, 2.5F},
                                                           {"yNear=0, scaleFar=7, speedFar=3", 50, 1}};
    for (const auto& [fields, y, scale] : cases) {
        open(
            "yNear=100, scaleNear=2, sprites={{image='ships/buoy', path={{0, 0}, {0, 0}, {0, 1000}, {0, 1000}},"
            " time=1000, random=false, " +
            fields + "}}");
        steps(1);
        EXPECT_NEAR(sprite("path:buoy").y, y, 0.01) << fields;
        EXPECT_NEAR(sprite("path:buoy").scale, scale, 0.001) << fields;
    }
}

TEST_F(PortWindowTest, HoldsItsMovingSpritesWhilePausedOrInTheBackgroundButNotItsAnimations) {
    openSprites("{image='ships/buoy', time=1000, random=false, " + kEastward + "}, {image='ships/flag.xml'}");
    const auto distanceOfTwoSteps = [&] {
        const float before = sprite("path:buoy").x;
        steps(2);
        return std::round(sprite("path:buoy").x - before);
    };

    run("PausePortAnimations(1)");
    EXPECT_EQ(distanceOfTwoSteps(), 0);
    EXPECT_GT(sprite("scenery:flag").frame, 0);
    // Activating the window does not lift the pause. The two conditions are separate, and the
    // sprites move only when the window is active and not paused.
    world().setActive(true, manager.clockMs);
    EXPECT_EQ(distanceOfTwoSteps(), 0);
    run("PausePortAnimations()");
    EXPECT_EQ(distanceOfTwoSteps(), 100);
    world().setActive(false, manager.clockMs);
    EXPECT_EQ(distanceOfTwoSteps(), 0);
    world().setActive(true, manager.clockMs);
    EXPECT_EQ(distanceOfTwoSteps(), 100);
}

TEST_F(PortWindowTest, AlternatesSilenceAndMusicAfterTheDelay) {
    open("");
    frame(24'900);
    EXPECT_EQ(timesSounded("Stop_Music"), 0);
    frame(100);
    EXPECT_EQ(timesSounded("Stop_Music"), 1);

    // Seed 1 draws a silence of 12085 ms from 10 to 15 s, the third of three tracks, and 40002 ms from 40 to 60 s.
    const int silenceMs = 12'085;
    const std::string track = "port_music3";
    const int trackMs = 40'002;
    // Stopping 50 ms short of each change and then adding the rest pins down the length of the
    // silence and of the track.
    frame(silenceMs - 50);
    EXPECT_EQ(timesSounded(track), 0);
    frame(50);
    EXPECT_EQ(timesSounded(track), 1);
    frame(trackMs - 50);
    EXPECT_EQ(timesSounded("Stop_Music"), 1);
    frame(50);
    // The end of the track begins the next silence.
    EXPECT_EQ(timesSounded("Stop_Music"), 2);
}

}  // namespace
}  // namespace kestrel::game
