/*
 * Opens a port in pulse mode, built from records instead of a Lua table, and checks its glowing
 * buildings, its commands and its popups. The fixture fills a PortSpec with three buildings and a
 * sprite, and a small PortWindow subclass hands it over when the window asks for it. The tests
 * then move the mouse and the clock and read the pulse of the glow sprites, the script's count of
 * visits and the open popup.
 */
#include <gtest/gtest.h>

#include "game/port/port_window.h"
#include "game/port/pulse_sprite.h"
#include "support/game/scene_assets.h"
#include "support/game/scene_fixture.h"
#include "support/ui/open_popup.h"
#include "ui/window_search.h"

namespace kestrel::game {
namespace {

/// A port as the second game makes it, from records instead of a table.
class CollectedPort final : public PortWindow {
public:
    CollectedPort(test::SceneFixture& fixture, PortSpec spec)
        : PortWindow(fixture.manager, fixture.context.random, fixture.context.log, &fixture.world(),
                     {.fadeIn = false, .music = false, .pulseMode = true}),
          spec_(std::move(spec)) {}

private:
    // Moves the records out, so they can be read once. The window has to ask after construction:
    // while the base constructor runs, spec_ does not exist yet and this override is not reached.
    PortSpec readPortSpec(const ui::Style& /*style*/) override { return std::move(spec_); }

    PortSpec spec_;
};

/// The port lies at (10, 20). The shop has a command; the tower, a disc, has a command and a popup; the market has only
/// a popup.
struct PulseModeTest : test::SceneFixture, testing::Test {
    PulseModeTest() {
        write(test::portAssets());
        // A building is hit only where its picture is opaque enough, which the popup test needs
        // for the corners of the disc.
        manager.options.spriteHitAlpha = 192;
        start();
        run("visits = 0 function visit() visits = visits + 1 end");
        takeLog();

        const std::string popupScript = "MakeDialog{Window{w=20, h=20}}";
        PortSpec spec;
        // The shop brings its texture along, so its image name is not used.
        spec.buildings.push_back({.name = "shop",
                                  .x = 100,
                                  .y = 100,
                                  .image = "unused",
                                  .command = context.global("visit").ref(),
                                  .texture = textures.loadTexture("ports/harbour/shop"),
                                  .scale = 0.5F});
        spec.buildings.push_back({.name = "tower",
                                  .x = 300,
                                  .y = 100,
                                  .image = "ports/harbour/tower",
                                  .popupScript = popupScript,
                                  .command = context.global("visit").ref()});
        spec.buildings.push_back({.name = "market",
                                  .x = 500,
                                  .y = 100,
                                  .labelx = 600,
                                  .labely = 300,
                                  .image = "ports/harbour/market",
                                  .popupScript = popupScript});
        // The scale of 3 is set to show that cycle mode disregards it.
        spec.sprites.push_back(
            {.image = "ships/flag", .hasPath = true, .scale = 3, .headingFrames = false, .cycleMode = true});
        build(std::make_unique<CollectedPort>(*this, std::move(spec)), {{"x", 10}, {"y", 20}, {"w", 700}, {"h", 500}},
              [&] {
                  add("Window", {{"name", "buildinglabels"}});
              });
    }

    PortWindow& port() const { return *world().portWindow(); }
    sdk::Sprite& sprite(const std::string& name) const { return test::onlySprite(*port().rootSprite(), name); }
    /// -1 for a building that does not glow.
    float glowOf(const std::string& building) const {
        // The cast to a reference throws if the sprite found is of another type, so a wrong sprite
        // cannot pass as one without a glow.
        const auto& glow = dynamic_cast<PulseSprite&>(sprite("pulse:" + building));
        return glow.visible ? glow.pulse : -1;
    }
    ui::Window* popup() const { return test::openPopup(manager); }
};

TEST_F(PulseModeTest, HasNoFadeAndNoMusicAndAnimatesWhatHasNoHeading) {
    EXPECT_EQ(sprite("bg").tint, gfx::kWhite);
    EXPECT_TRUE(sprite("path:flag").isScriptRunning());
    frame(50);
    EXPECT_EQ(sprite("bg").tint, gfx::kWhite);
    EXPECT_EQ(sprite("path:flag").scale, 1) << "cycle mode knows no fixed scale";
    // A port with music sends its first stop after 25 s; this frame goes far beyond that.
    frame(100'000);
    EXPECT_EQ(takeLog(), std::vector<std::string>{});
}

TEST_F(PulseModeTest, BuildingsWithACommandGlowAtFirstAndLaterOnlyUnderThePointer) {
    EXPECT_EQ(sprite("pulse:tower").texture->path, "$pulse:ports/harbour/tower.png|");
    // The pulse rises from 0 to 1 in 650 ms and falls back in the next 650, so 325 ms give 0.5.
    // The market has no command and stays dark.
    port().advance(325);
    EXPECT_EQ((std::array{glowOf("shop"), glowOf("tower"), glowOf("market")}), (std::array{0.5F, 0.5F, -1.0F}));

    test::moveMouse(manager, 110, 120);
    // Pointing at the shop started its pulse again from 0, and 650 ms later it is at its peak. The
    // tower is 975 ms into its own pulse and on the way down, at 0.5.
    port().advance(650);
    EXPECT_EQ((std::array{glowOf("shop"), glowOf("tower")}), (std::array{1.0F, 0.5F}));

    // This brings the total to 3899 ms. The opening lasts for three pulses of 1300 ms, so the next
    // millisecond ends it and hides the labels.
    port().advance(3899 - 975);
    EXPECT_TRUE(port().findByName("buildinglabels")->isVisible());
    port().advance(1);
    EXPECT_FALSE(port().findByName("buildinglabels")->isVisible());
    // The shop goes dark as well, although the pointer is still on it.
    EXPECT_EQ((std::array{glowOf("shop"), glowOf("tower")}), (std::array{-1.0F, -1.0F}));

    test::moveMouse(manager, 310, 120);
    // The glow starts at 0 with the mouse event, before time moves on, and is visible at that
    // value.
    EXPECT_EQ((std::array{glowOf("shop"), glowOf("tower")}), (std::array{-1.0F, 0.0F}));
    test::moveMouse(manager, 15, 25);
    EXPECT_EQ(glowOf("tower"), -1);
}

TEST_F(PulseModeTest, AClickRunsTheCommandDirectlyOrThroughThePopup) {
    // The shop is 100 pixels wide and drawn at half scale, so it reaches 25 pixels from its centre
    // and a click 30 pixels away misses it.
    click(110 + 30, 120);
    EXPECT_EQ(eval("visits"), "0") << "the shop is drawn at half its size";
    click(110, 120);
    EXPECT_EQ(eval("visits"), "1");
    // Moving to the tower opens its popup first. The click still runs the command once, and no
    // popup is left open.
    click(310, 120);
    EXPECT_EQ(eval("visits"), "2");
    EXPECT_FALSE(popup());

    // Two clicks on a building without a command leave a single line in the log.
    for (int round = 0; round < 2; ++round) click(510, 120);
    EXPECT_EQ(takeLog(), std::vector<std::string>{"[port] building 'market' has no `command`; a click does nothing"});
}

TEST_F(PulseModeTest, APopupStaysWhileThePointerIsOnItsBuildingsPixels) {
    test::moveMouse(manager, 310, 120);
    ASSERT_TRUE(popup());
    EXPECT_EQ(popup()->absolutePosition(), (gfx::PointF{260, 120}));
    const ui::WindowId first = popup()->id;
    // This is 45 pixels right of the centre and still on the disc. The unchanged id shows that the
    // popup stayed open and was not made anew.
    test::moveMouse(manager, 355, 120);
    EXPECT_EQ(popup()->id, first);
    // Moving 45 pixels down as well puts the pointer about 64 pixels from the centre, in the
    // transparent corner of the picture, and the popup closes.
    test::moveMouse(manager, 355, 165);
    EXPECT_FALSE(popup());

    test::moveMouse(manager, 510, 120);
    ASSERT_TRUE(popup());
    // The market's label coordinates, (600, 300), are counted from the port's corner at (10, 20).
    EXPECT_EQ(popup()->absolutePosition(), (gfx::PointF{610, 320}));
}

}  // namespace
}  // namespace kestrel::game
