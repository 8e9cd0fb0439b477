/*
 * Checks the rollover windows and the popup they open, from mouse movement through placement to
 * closing, clicks and image pulses. A rollover sets the global `_rollover`, opens a popup filled
 * by a content script and leaves the popup's id in the world. Moving the mouse out of a square
 * around the opening point closes the popup. Some tests send mouse input through the manager,
 * others call openPopup or onMouseMove directly. Closed windows live on until the flush, so the
 * tests settle before they look at the result.
 */
#include "games/orv1/windows/rollover_window.h"

#include <stdexcept>

#include "games/orv1/orv1_world.h"
#include "support/ui/input.h"
#include "ui/widgets/bitmap_window.h"
#include "ui/window_search.h"
#include "window_fixture.h"

namespace kestrel::test {
namespace {

using game::orv1::RolloverPopup;
using game::orv1::RolloverWindow;

class Orv1Rollover : public Orv1WindowTest {
protected:
    Orv1Rollover() {
        // This is the content script for rollovers that name none of their own. Its label repeats
        // `_rollover`, which shows that the global is set before the script runs.
        assets.write("ui/rollover.lua", "MakeDialog{Text{name='about', label='#' .. _rollover, w=60, h=20}}");
        addImage("image/shelf", 20, 20);
        startGame();
        run("DispatchRolloverClick = function() clicked = (clicked or 0) + 1 end");
    }

    game::orv1::Orv1World& world() const { return *game::orv1::currentWorld(context); }

    // The popup is found afresh by id on each call, so a closed one gives null and a reopened one
    // gives the new window.
    RolloverPopup* popup() const { return ui::findAs<RolloverPopup>(manager, world().popupId); }

    /// Opens a screen of rollovers at the canvas's corner.
    void openRollovers(std::string_view rollovers) {
        run("PushModal('shop') MakeDialog{" + std::string(rollovers) + "}");
        settle();
    }
};

TEST_F(Orv1Rollover, SizesItsKeepOpenSquareFromTheHotKeys) {
    // The square is 40 by 40 unless told otherwise. A lone hotWidth also sets the height (50x50),
    // but a lone hotHeight leaves the width at 40 (40x20).
    openRollovers(
        "Rollover{name='a', w=100, h=100, hotSize=30}, Rollover{name='b', w=100, h=100, hotWidth=50},"
        " Rollover{name='c', w=100, h=100, hotHeight=20, area={{0, 0, 10, 10}, {20, 20, 30, 30}}}");
    EXPECT_EQ(window("a").describe(), " target=\"\" hot=30x30");
    EXPECT_EQ(window("b").describe(), " target=\"\" hot=50x50");
    EXPECT_EQ(window("c").describe(), " target=\"\" hot=40x20 areas=2");
    EXPECT_EQ(window("a").typeName(), "Rollover");
}

TEST_F(Orv1Rollover, OpensItsPopupWhereTheMouseIsAndClosesWhenItLeavesTheSquare) {
    openRollovers("Rollover{name='shelf', x=100, y=50, w=200, h=100, target='cocoa', popupsound='audio/sfx/pop.ogg'}");
    // The square is centred on the mouse: 150 - 20 = 130 and 80 - 20 = 60. The popup starts at the
    // square's right edge, 130 + 40 = 170, level with the mouse.
    moveMouse(manager, 150, 80);
    settle();
    RolloverPopup* open = popup();
    ASSERT_TRUE(open);
    const ui::WindowId firstId = open->id;
    EXPECT_EQ(open->keepRect(), (gfx::RectI{130, 60, 40, 40}));
    EXPECT_EQ(open->absolutePosition(), (gfx::PointF{170, 80}));
    EXPECT_EQ(eval("_rollover"), "cocoa");
    EXPECT_EQ(open->findByName("about")->label(), "cocoa");
    EXPECT_EQ(sounds, (std::vector<std::string>{"audio/sfx/pop.ogg (rollover)"}));

    moveMouse(manager, 165, 95);
    settle();
    EXPECT_TRUE(popup()) << "inside the square";
    // The square ends at x 170, so 175 closes the popup, while the rollover itself reaches to 300.
    // The new square starts at 175 - 20 = 155.
    moveMouse(manager, 175, 80);
    settle();
    ASSERT_TRUE(popup()) << "still over the rollover, so it opens again where the mouse is";
    EXPECT_NE(popup()->id, firstId);
    EXPECT_EQ(popup()->keepRect(), (gfx::RectI{155, 60, 40, 40}));
    moveMouse(manager, 500, 400);
    settle();
    EXPECT_FALSE(popup());
    EXPECT_EQ(world().popupId, ui::kNoWindow);
}

TEST_F(Orv1Rollover, RunsAContentScriptWhoseNameHoldsQuotes) {
    try {
        // The name holds both kinds of quote, so it can't be put into script text by simply
        // wrapping it in either one.
        assets.write("ui/odd\"it's.lua", "MakeDialog{Text{name='odd', label='#odd', w=60, h=20}}");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "this file system refuses quotes in names";
    }
    openRollovers("Rollover{name='shelf', w=100, h=100, script='ui/odd\"it\\'s.lua'}");
    window<RolloverWindow>("shelf").openPopup(10, 10);
    ASSERT_TRUE(popup());
    EXPECT_TRUE(popup()->findByName("odd"));
    EXPECT_EQ(timesLogged("[lua-error]"), 0);
}

TEST_F(Orv1Rollover, PlacesAnAbsolutePopupOnlyWithBothCoordinates) {
    openRollovers(
        "Rollover{name='half', w=300, h=300, xAbsolute=100, yAbsolute=0},"
        " Rollover{name='whole', x=400, w=300, h=300, xAbsolute=100, yAbsolute=200, xOffset=0, yOffset=5}");
    // A yAbsolute of 0 counts as not given, so the popup follows the mouse: 50 + 20 = 70 and 60.
    window<RolloverWindow>("half").openPopup(50, 60);
    EXPECT_EQ(popup()->absolutePosition(), (gfx::PointF{70, 60}));
    // The offset moves the popup alone, to 200 + 5 = 205. The square's centre ignores it: 2 x 100
    // - 450 = -250 and 2 x 200 - 260 = 140, less 20 on each axis.
    window<RolloverWindow>("whole").openPopup(450, 260);
    EXPECT_EQ(popup()->absolutePosition(), (gfx::PointF{100, 205}));
    EXPECT_EQ(popup()->keepRect(), (gfx::RectI{-270, 120, 40, 40})) << "around the point mirrored through (100, 200)";
}

TEST_F(Orv1Rollover, OnePopupAtATimeAndNoneDuringATrip) {
    openRollovers(
        "Rollover{name='a', w=100, h=100, target='first'}, Rollover{name='b', x=200, w=100, h=100, "
        "target='second', area={{0, 0, 50, 50}}}");
    auto& a = window<RolloverWindow>("a");
    auto& b = window<RolloverWindow>("b");
    // These coordinates count from the window's own corner, so (10, 10) lies inside b's area
    // although b stands at x 200.
    EXPECT_TRUE(a.onMouseMove(10, 10));
    RolloverPopup* first = popup();
    ASSERT_TRUE(first);
    const ui::WindowId firstId = first->id;
    EXPECT_FALSE(b.onMouseMove(60, 60)) << "outside its areas";
    EXPECT_TRUE(b.onMouseMove(10, 10));
    // `first` may be read here because the closed window is not flushed yet; after settle the
    // pointer must not be used.
    EXPECT_TRUE(first->isClosed()) << "it waits for the flush";
    EXPECT_NE(popup()->id, firstId);
    EXPECT_EQ(eval("_rollover"), "second");
    settle();

    popup()->close();
    world().runningTrips = 1;
    // During a trip the rollover still takes the move, hence true, but opens nothing.
    EXPECT_TRUE(a.onMouseMove(10, 10));
    EXPECT_FALSE(popup());
    world().runningTrips = 0;
    a.onMouseMove(10, 10);
    EXPECT_TRUE(popup());
}

TEST_F(Orv1Rollover, AClickClosesThenDispatchesThenSounds) {
    openRollovers("Rollover{name='shelf', w=100, h=100, clicksound='audio/sfx/click.ogg'}");
    moveMouse(manager, 10, 10);
    settle();
    ASSERT_TRUE(popup());
    sounds.clear();
    const gfx::PointF corner = popup()->absolutePosition();
    // The click lands on the popup, two pixels inside its corner, and not on the rollover beneath
    // it.
    test::click(manager, corner.x + 2, corner.y + 2);
    settle();
    frames(2);
    EXPECT_FALSE(popup());
    EXPECT_EQ(eval("clicked"), "1");
    EXPECT_EQ(sounds, (std::vector<std::string>{"audio/sfx/click.ogg"}));
}

TEST_F(Orv1Rollover, PulsesItsImageWhileOpenAndRestoresItAfter) {
    openRollovers(
        "BitmapTint{name='shelfart', image='image/shelf'}, Rollover{name='shelf', w=100, h=100, image='shelfart'}");
    run("UtilPulseImage('shelfart', 100)");
    // This lets the script's pulse run on before the popup opens, so a hover pulse that started
    // from zero would differ in phase.
    advance(250);
    window<RolloverWindow>("shelf").openPopup(10, 10);
    ASSERT_EQ(world().pulses.size(), 2u);
    // Both references point into the world's list and are good only until a pulse is removed,
    // which the next advance does.
    const game::orv1::Pulse& scripted = world().pulses[0];
    const game::orv1::Pulse& hover = world().pulses[1];
    EXPECT_TRUE(hover.fromRollover);
    EXPECT_EQ(hover.count, 1073741823);
    EXPECT_EQ(hover.phase, scripted.phase) << "in step with the script's pulse";
    EXPECT_EQ(hover.nextMs, scripted.nextMs);

    // A count of 0 lets the script's pulse run out, after which the hover pulse has to keep
    // tinting the image alone.
    run("UtilPulseImage('shelfart', 0)");
    advance(200);
    ASSERT_EQ(world().pulses.size(), 1u) << "the script's pulse ran out";
    advance(200);
    EXPECT_NE(window<ui::BitmapTintWindow>("shelfart").tint(), gfx::kWhite);
    // The pulse and its tint go in close itself; no settle is needed before the two checks.
    popup()->close();
    EXPECT_TRUE(world().pulses.empty());
    EXPECT_EQ(window<ui::BitmapTintWindow>("shelfart").tint(), gfx::kWhite);
}

}  // namespace
}  // namespace kestrel::test
