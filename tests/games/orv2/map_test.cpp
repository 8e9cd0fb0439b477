/*
 * Checks the map window of a scripted dialog: the mask that colours visited ports, its hold on the
 * keyboard focus, and when it opens the pause dialog. Port masks are merged by composeColorMask()
 * into the alpha of the coloured map, and the result is kept in the run's world, so it outlives
 * the dialog that built it. Most tests open a dialog through MapRun and then compare the map's
 * description, mask pixels or script variables.
 */
#include <gtest/gtest.h>

#include "games/orv2/color_mask.h"
#include "games/orv2/map.h"
#include "games/orv2/module.h"
#include "games/orv2/orv2_world.h"
#include "gfx/texture_cache.h"
#include "support/gfx/images.h"
#include "support/script/script_fixture.h"
#include "support/ui/input.h"
#include "ui/modal_window.h"
#include "ui/widgets/bitmap_window.h"

namespace kestrel::game::orv2 {
namespace {

using test::pixelAt;
using test::Rgba;

gfx::ImageData alphaImage(int width, int height, int alpha) {
    return test::solidImage(width, height, {10, 20, 30, alpha});
}

TEST(ColorMask, TakesTheLargerAlphaOfTheMasksWhereTheyOverlapThePicture) {
    gfx::ImageData map = test::solidImage(4, 2, {10, 20, 30, 255});
    gfx::ImageData shortMask = alphaImage(4, 2, 255);
    // Eight bytes hold only two of this mask's eight pixels. The mask is passed over as a whole:
    // its alpha 255 would otherwise win at (0, 0), where the masks with 100 and 60 give 100. Pixel
    // (3, 1) lies under no usable mask and ends at 0.
    shortMask.pixels.resize(8);
    composeColorMask(map, {alphaImage(2, 2, 100), alphaImage(9, 1, 60), std::move(shortMask)});
    EXPECT_EQ(pixelAt(map, 0, 0), (Rgba{10, 20, 30, 100}));
    EXPECT_EQ(pixelAt(map, 3, 0), (Rgba{10, 20, 30, 60}));
    EXPECT_EQ(pixelAt(map, 1, 1), (Rgba{10, 20, 30, 100}));
    EXPECT_EQ(pixelAt(map, 3, 1), (Rgba{10, 20, 30, 0}));

    // A map picture with 4 of its 16 bytes is left as it was, even though the mask would set its
    // alpha to 0.
    gfx::ImageData broken = test::solidImage(2, 2);
    broken.pixels.resize(4);
    composeColorMask(broken, {alphaImage(2, 2, 0)});
    EXPECT_EQ(broken.pixels.size(), 4u);
    EXPECT_EQ(broken.pixels[3], 255);
}

/// A run of the second game with a coloured map and two port masks.
struct MapRun : test::ScriptFixture {
    // Taking the log at the end drops the lines of the start, so a test sees just what its own
    // actions log.
    explicit MapRun(bool withArt = true) {
        if (withArt) assets.write("image/map_color.png", test::solidPng(4, 4, {200, 100, 50, 255}));
        assets.write("ports/map_mask_rome.png", test::solidPng(2, 2, {0, 0, 0, 255}));
        assets.write("ports/map_mask_oslo.png", test::solidPng(4, 1, {0, 0, 0, 80}));
        assets.write("ui/pausedialog.lua", "paused = (paused or 0) + 1");
        assets.write("image/traveldot.png", test::solidPng(2, 2));
        start(games::orv2::module());
        takeLog();
    }
    // The third route is a number and is not counted, which is why the descriptions say routes=2.
    void open(const std::string& ports) {
        run("MakeDialog{Map{name='map', w=800, h=600, current='rome', routes={{}, {}, 3}, ports={" + ports +
            "}, Bitmap{name='colormask'}}}");
    }
    Map& map() { return dynamic_cast<Map&>(*manager.findByName("map")); }
    const gfx::ImageData& mask() { return orv2World(context)->colorMask.image; }
};

struct MapTest : MapRun, testing::Test {
    using MapRun::MapRun;
};

TEST_F(MapTest, ColoursTheVisitedPortsUntilTheScriptResetsTheMask) {
    // The empty name and the 7 are dropped, leaving three ports. Lima is available but not
    // visited, so it adds no mask.
    open(
        "{name='rome', available=true, visited=true}, {name='oslo', available=true, visited=true},"
        "{name='lima', available=true}, {name='', available=true, visited=true}, 7");
    EXPECT_EQ(map().visited(), (std::vector<std::string>{"rome", "oslo"}));
    EXPECT_EQ(map().describe(), " ports=3 routes=2 current=rome visited=2 colormask");
    const auto* bitmap = dynamic_cast<ui::BitmapWindow*>(manager.findByName("colormask"));
    ASSERT_TRUE(bitmap && bitmap->texture());
    EXPECT_EQ(bitmap->rect.w, 4);
    // Rome's mask covers the left 2x2 pixels with alpha 255 and Oslo's the top row with 80. They
    // overlap at (0, 0), where 255 wins; (3, 0) has Oslo's 80 alone, and (3, 3) has neither.
    EXPECT_EQ(pixelAt(mask(), 0, 0), (Rgba{200, 100, 50, 255}));
    EXPECT_EQ(pixelAt(mask(), 3, 0), (Rgba{200, 100, 50, 80}));
    EXPECT_EQ(pixelAt(mask(), 3, 3), (Rgba{200, 100, 50, 0}));

    run("PopModal()");
    open("{name='oslo', available=true, visited=true}");
    EXPECT_EQ(pixelAt(mask(), 0, 0).back(), 255) << "the mask stays until it is reset";
    run("ResetColorMap() PopModal()");
    open("{name='oslo', available=true, visited=true}");
    EXPECT_EQ(pixelAt(mask(), 0, 0).back(), 80);
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(MapTest, MakesNoMaskWithoutVisitedPorts) {
    // A port needs both flags to count as visited, and each of these has one.
    open("{name='rome', visited=true}, {name='oslo', available=true}");
    EXPECT_EQ(map().describe(), " ports=2 routes=2 current=rome visited=0");
    EXPECT_FALSE(orv2World(context)->colorMask.built);
}

TEST(MapRuns, ANewRunStartsWithoutTheMaskOfTheLast) {
    // The run with a visited port comes first, so a mask leaking out of it would show in the
    // second run.
    for (const bool visited : {true, false}) {
        MapRun run;
        run.open(visited ? "{name='rome', available=true, visited=true}" : "");
        EXPECT_EQ(run.map().describe().ends_with(" colormask"), visited) << visited;
    }
}

struct MapWithoutArt : MapTest {
    MapWithoutArt() : MapTest(false) {}
};

TEST_F(MapWithoutArt, MakesNoMaskAndSaysNothing) {
    // Rome still counts as visited without the coloured map; only the mask is left out, and no
    // line is logged.
    open("{name='rome', available=true, visited=true}");
    EXPECT_EQ(map().describe(), " ports=1 routes=2 current=rome visited=1");
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(MapTest, KeepsEveryKeyAndPausesOnEscape) {
    open("");
    EXPECT_EQ(manager.focusId(), map().id);
    EXPECT_EQ(manager.topModal()->focusChildId, map().id);
    test::pressKey(manager, {.name = "A"});
    // Escape runs ui/pausedialog.lua, which counts its runs in `paused`; the key A before it adds
    // nothing to that count.
    test::pressKey(manager, {.name = "Escape"});
    settle();
    EXPECT_EQ(eval("paused"), "1");
    EXPECT_EQ(eval("table.getn(received)"), "0");
}

// The map takes the focus back from the top modal that holds it whenever it lies in that modal, whichever window
// the modal last recorded as its focus child.
TEST_F(MapTest, TakesTheFocusBackFromItsModalWhateverItsFocusChild) {
    open("");
    ui::ModalWindow& modal = *manager.topModal();
    // The recorded child is tried as the map itself, as no window, and as the modal. In each case
    // the modal holds the focus until onTimer() moves it to the map.
    for (const ui::WindowId child : {map().id, ui::WindowId{0}, modal.id}) {
        modal.focusChildId = child;
        manager.setFocus(modal.id);
        map().onTimer();
        EXPECT_EQ(manager.focusId(), map().id) << child;
    }
}

TEST_F(MapTest, PausesInTheBackgroundOnlyDuringAJourney) {
    run("MakeDialog{Map{name='map', w=800, h=600}, MapTravel{name='trip', w=800, h=600}}");
    map().onForegroundChanged(false);
    map().onForegroundChanged(true);
    EXPECT_EQ(eval("paused"), "nil");
    // Travel has to be under way before the loss of the foreground counts. The same loss above,
    // with no journey begun, left `paused` unset.
    run("InitiateTravel{{0, 0}, {1, 0}, {2, 0}, {3, 0}} TravelOneWeek('ship')");
    map().onForegroundChanged(false);
    settle();
    EXPECT_EQ(eval("paused"), "1");
}

}  // namespace
}  // namespace kestrel::game::orv2
