/*
 * Checks the port scene as a script builds it: the order of layers, the offset, the company sign,
 * the fireworks and the warnings. The function at the end of the Port table runs while the window
 * is being built, and hsqAddSprite and StartFireworks take their layers from one shared counter
 * during that time. Calls made later or with no port open change nothing and are logged once. The
 * tests then look up the finished sprites by name under the port's root.
 */
#include <gtest/gtest.h>

#include "games/orv2/module.h"
#include "games/orv2/port.h"
#include "gfx/texture_cache.h"
#include "support/game/scene_fixture.h"
#include "support/gfx/images.h"
#include "ui/map_style.h"

namespace kestrel::game::orv2 {
namespace {

using Lines = std::vector<std::string>;

struct PortTest : test::ScriptFixture, testing::Test {
    PortTest() {
        assets.write("ports/bank.png", test::solidPng(30, 20));
        assets.write("ports/gull.png", test::solidPng(12, 6));
        assets.write("logo/bg4.png", test::solidPng(35, 20, test::kRed));
        assets.write("glitz/firework_red.png", test::solidPng(4, 4, test::kRed));
        start(games::orv2::module());
        takeLog();
    }
    /// A port whose description runs `build` while the port is built.
    void open(const std::string& build, const std::string& fields = "") {
        // The extra fields land in front of the function, so a caller that passes any must end
        // them with a comma.
        run("MakeDialog{Port{name='port', w=800, h=600, " + fields + " function() " + build + " end}}");
    }
    Port& port() { return dynamic_cast<Port&>(*manager.findByName("port")); }
    sdk::Sprite& sprite(std::string_view name) { return test::onlySprite(*port().rootSprite(), name); }
};

TEST_F(PortTest, NumbersTheDescriptionsAndFireworksInTheOrderOfTheBuild) {
    open(
        "for i = 1, 3 do hsqAddSprite{image='ports/gull.png', x=i} end StartFireworks() StartFireworks()"
        " hsqAddSprite{image='ports/bank.png', contents=\"ByName('bank')\"} hsqAddSprite{image='ports/gull.png'}");
    // Three gulls take layers 0 to 2, two calls of five fireworks take 3 to 12, and the bank and
    // the last gull take 13 and 14, which leaves the counter at 15.
    EXPECT_EQ(port().layoutCounter(), 15);
    EXPECT_EQ(port().fireworks().size(), 10u);
    EXPECT_EQ(port().fireworks().front()->layer(), 3);
    EXPECT_EQ(port().fireworks().back()->layer(), 12);
    EXPECT_EQ(sprite("building:bank").layer(), 13);
    // The line names the place of the first call; the second adds its five without a line.
    EXPECT_EQ(takeLog(), (Lines{"[port] StartFireworks: five fireworks between layout items 2 and 3"}));

    // Each call is made twice after the build, but one warning per function appears and the
    // counter stays.
    run("StartFireworks() StartFireworks()");
    for (int i = 0; i < 2; ++i) port().addSprite(ui::MapStyle{{"image", "late"}});
    EXPECT_EQ(port().layoutCounter(), 15);
    EXPECT_EQ(takeLog(), (Lines{"[native-warning] StartFireworks after the Port was built; ignored",
                                "[native-warning] hsqAddSprite after the Port was built; ignored"}));
}

TEST_F(PortTest, ShiftsWhatItCollectsByItsOffset) {
    open(
        "hsqAddSprite{image='ports/bank.png', contents=\"ByName('bank')\", x=50, y=5, labelx=60}"
        " hsqAddSprite{image='ports/gull.png', command=function() end, x=1}"
        " hsqAddSprite{image='ports/gull.png', x=20, y=30, path={{0, 0}, {1, 1}}}",
        "xOffset=100, yOffset=10,");
    // The offset is added to the position in the table: 50 + 100 and 5 + 10.
    EXPECT_EQ(sprite("building:bank").x, 150);
    EXPECT_EQ(sprite("building:bank").y, 15);
    // With no contents to name it, this building goes by its image file, extension included.
    EXPECT_EQ(sprite("building:gull.png").x, 101);
    EXPECT_EQ(port().rootSprite()->countNamed("path:gull"), 1);
}

TEST_F(PortTest, ShowsTheCompanySignAsBuildingOrScenery) {
    open(
        "hsqAddSprite{image='.LOGO', logo={b='bg4'}, x=300, y=200}"
        " hsqAddSprite{image='.LOGO', logo={}, contents=\"ByName('office')\", x=10}"
        " hsqAddSprite{image='.LOGO', wait=1} hsqAddSprite{image='.LOGO', wait=2}");
    // Both signs share this one texture, whether they end up as scenery or as a building. The two
    // entries without a design add no sprite and log one warning between them.
    const auto sign = textures.findCreated("$logo-sign");
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->width, 350);
    EXPECT_EQ(sprite("scenery:.LOGO").texture, sign);
    EXPECT_EQ(sprite("building:office").texture, sign);
    EXPECT_EQ(takeLog(), (Lines{"[port] hsqAddSprite: .LOGO has no `logo` table; no sign"}));
}

TEST_F(PortTest, WarnsOfCallsOutsideAPort) {
    run("hsqAddSprite{image='a'} hsqAddSprite{image='b'} StopPulsing() for i = 1, 3 do StartFireworks() end");
    EXPECT_EQ(takeLog(), (Lines{"[native-warning] hsqAddSprite outside a Port",
                                "[unimplemented] StartFireworks (no Port is open)"}));
    // The log line appears once, but the count goes up with each call.
    EXPECT_EQ(context.unimplementedCounts["StartFireworks"], 3);
    open("");
    // Nothing from the earlier calls is kept for the port that opens now.
    EXPECT_EQ(port().rootSprite()->countNamed("building"), 0);
    EXPECT_EQ(takeLog(), Lines{});
}

TEST_F(PortTest, LaunchesFireworksWithTheirSounds) {
    open("StartFireworks()");
    advance(20000);
    // The fireworks need time to launch. Without this check the loop below would pass on an empty
    // list.
    EXPECT_FALSE(sounds.empty());
    for (const std::string& sound : sounds) EXPECT_TRUE(sound.starts_with("sfx/firework")) << sound;
    // Only the red particles have a picture here.
    for (FireworkSprite* firework : port().fireworks()) {
        EXPECT_EQ(firework->particleTexture() != nullptr, firework->firework().colourKind() == 2);
    }
}

}  // namespace
}  // namespace kestrel::game::orv2
