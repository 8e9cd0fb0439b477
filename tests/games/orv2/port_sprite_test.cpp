#include "games/orv2/port_sprite.h"

#include "lua/helpers.h"
#include "script/lua_style.h"
#include "support/script/script_test.h"

namespace kestrel::test {
namespace {

using game::orv2::PortSpriteSpec;
using Kind = PortSpriteSpec::Kind;

class PortSprites : public ScriptTest {
protected:
    // The layout index comes back as the layer of the sprite or label. The lookup knows just
    // sea.png, 512 wide; other images have width 0.
    PortSpriteSpec read(const std::string& table, int layoutIndex = 0) {
        EXPECT_EQ(script::tryRun(L, "return " + table, "=sprite", 1), std::nullopt);
        PortSpriteSpec spec = game::orv2::readPortSprite(
            script::LuaStyle(L, -1, &context.lua, script::LuaStyle::Fallback::kNone), layoutIndex,
            [](const std::string& image) { return image == "sea.png" ? 512 : 0; });
        lua_settop(L, 0);
        return spec;
    }
};

TEST_F(PortSprites, ALogoNeedsItsDesignAndIsCaseSensitive) {
    const PortSpriteSpec bare = read("{image='.LOGO', wait=1, contents='x'}");
    EXPECT_EQ(bare.kind, Kind::kNothing);
    // The missing design ends the reading: `wait` gets no warning of its own, and the contents do
    // not make it a building.
    EXPECT_EQ(bare.warnings, std::vector<std::string>{"[port] hsqAddSprite: .LOGO has no `logo` table; no sign"});

    const PortSpriteSpec sign = read("{image='.LOGO', logo={t='Acme', lx=2.5}, x=10, y=20}", 4);
    EXPECT_TRUE(sign.isLogo);
    EXPECT_EQ(sign.logo.text, "Acme");
    // The design is read with the usual rounding, 2.5 to 3.
    EXPECT_EQ(sign.logo.graphicX, 3);
    EXPECT_EQ(sign.kind, Kind::kSceneSprite);
    EXPECT_EQ(sign.sprite.layer, 4);

    const PortSpriteSpec lower = read("{image='.logo', logo={}}");
    EXPECT_FALSE(lower.isLogo);
    EXPECT_EQ(lower.kind, Kind::kSceneSprite);
    // In lower case the name is an ordinary image, and the logo table has no effect.
    EXPECT_EQ(lower.sprite.image, ".logo");
}

TEST_F(PortSprites, ABuildingTakesItsNameFromItsContentsOrItsImage) {
    const PortSpriteSpec bank =
        read("{image='ports/bank.xml', contents=\"OpenPopup(ByName('vault'))\", x=50, y=60, labelx=70, wait=true}", 2);
    EXPECT_EQ(bank.kind, Kind::kBuilding);
    EXPECT_EQ(bank.label.name, "vault");
    EXPECT_EQ(bank.label.popupScript, "OpenPopup(ByName('vault'))");
    EXPECT_EQ(bank.label.layer, 2);
    EXPECT_EQ(bank.label.labelx, 70);
    // A label coordinate that is not given stays unset and is not filled in from y.
    EXPECT_EQ(bank.label.labely, std::nullopt);
    EXPECT_EQ(bank.warnings, std::vector<std::string>{"[port] hsqAddSprite: `wait` on 'ports/bank.xml' is not read"});

    // The first ByName('...') with a closing quote gives the name. Without one, the image's file
    // name is used, less folder and extension.
    const std::pair<std::string, std::string> names[] = {
        {"Open()", "bank"}, {"ByName('", "bank"}, {"ByName('x", "bank"}, {"a ByName('b') ByName('c')", "b"}};
    for (const auto& [contents, name] : names) {
        EXPECT_EQ(game::orv2::nameFromContents(contents, "ports/bank.xml"), name) << contents;
    }
    const PortSpriteSpec commanded = read(
        "{image='ports/mill.png', command=function() end, y=200, nearscale=1,"
        " farscale=0.5}");
    EXPECT_EQ(commanded.kind, Kind::kBuilding);
    // A command alone is enough to make a building, with no popup script. At y 200 its scale lies
    // midway between 1 and 0.5, which is 0.75.
    EXPECT_TRUE(commanded.label.command);
    EXPECT_EQ(commanded.label.popupScript, "");
    EXPECT_FLOAT_EQ(commanded.label.scale, 0.75f);
}

TEST_F(PortSprites, SceneSpritesScaleByDepthUnlessTheyMove) {
    const PortSpriteSpec gull = read("{image='gull.xml', path={}}");
    // Even an empty path counts as a path. The sprite then gets no scale from its depth and keeps
    // -1.
    EXPECT_TRUE(gull.sprite.hasPath);
    EXPECT_TRUE(gull.sprite.path.empty());
    EXPECT_EQ(gull.sprite.time, 10000);
    EXPECT_EQ(gull.sprite.scale, -1);
    EXPECT_FALSE(gull.sprite.headingFrames);
    EXPECT_EQ(gull.sprite.motion, game::Motion::kLoop);
    EXPECT_EQ(gull.sprite.scaleFar, std::nullopt);

    const PortSpriteSpec boat = read(
        "{image='boat.png', path={{1, 2}, 'x', {3}}, time=500, bounce=true, hflip=true,"
        " hold=250, far=100, nearscale=2}");
    // The entry 'x' is not a point and is skipped, and the missing second number of {3} becomes 0.
    EXPECT_EQ(boat.sprite.path, (std::vector<gfx::PointF>{{1, 2}, {3, 0}}));
    EXPECT_EQ(boat.sprite.motion, game::Motion::kBounce);
    // The one field hflip sets all three flags.
    EXPECT_TRUE(boat.sprite.mirrored && boat.sprite.cycleMode && boat.sprite.mirrorWhenMovingRight);
    EXPECT_TRUE(boat.sprite.headingFrames);
    EXPECT_EQ(boat.sprite.pause, 250);
    EXPECT_EQ(boat.sprite.yFar, 100);
    EXPECT_EQ(boat.sprite.scaleNear, 2);

    EXPECT_FLOAT_EQ(read("{image='tree.png', y=200, nearscale=1, farscale=0.5}").sprite.scale, 0.75f);
    const PortSpriteSpec big = read("{image='tree.png', y=300, scale=2}");
    EXPECT_EQ(big.sprite.scale, 2);
    EXPECT_EQ(big.sprite.scaleFar, 2);
    // Far above the scene the depth scale would fall below zero, so it stops at 0.
    EXPECT_EQ(read("{image='tree.png', y=-1000, nearscale=1, farscale=0.5}").sprite.scale, 0);

    // True asks for the image's own width, false for no tiling, and a number is taken as it is.
    EXPECT_EQ(read("{image='sea.png', htile=true}").sprite.htile, 512);
    EXPECT_EQ(read("{image='sea.png', htile=false}").sprite.htile, 0);
    EXPECT_EQ(read("{image='sea.png', htile=64}").sprite.htile, 64);
}

}  // namespace
}  // namespace kestrel::test
