/*
 * Shows a port with three buildings, a flag and twelve ships, and checks its fade, its highlight
 * under the pointer, its clicks, the motion of its sprites and its music. Each test hands its
 * commands to the fixture's play, then reads the pictures or the log that the run wrote into the
 * scenario's folder.
 */
#include <gtest/gtest.h>

#include "support/app/scenario.h"
#include "support/game/scene_assets.h"
#include "support/gfx/images.h"

namespace kestrel::test {
namespace {

// Each building is also a global under its own name, and a click on it puts that name into the
// global `clicked`, which the scripts read back. Ship i starts at y 320 + 20 * i, so the first
// starts at 340 and the twelfth at 560.
constexpr std::string_view kPortView = R"(
    local function building(name, x, y, layer)
        _G[name] = {name = name, x = x, y = y, layer = layer, OnClick = function() clicked = name end}
        return _G[name]
    end
    local function label(name)
        return Text{name = name, w = 100, h = 20, label = "#" .. name, flags = kHAlignCenter,
                    font = {"__DEFAULT", 16, {0, 0, 0, 1}}}
    end

    local sprites = {{image = "ships/flag.xml", x = 400, y = 30, htile = 150}}
    for i = 1, 12 do
        table.insert(sprites, {images = {"ships/brig", "ships/buoy"}, masks = {"ships/sail"},
            tints = {{1, 0, 0}, {0, 0.5, 1}, {1, 1, 0}}, frequency = 80, time = 20000, motion = "bounce",
            path = {{50, 320 + 20 * i}, {300, 250}, {500, 600}, {750, 320 + 20 * i}}})
    end

    MakeDialog{PortWindow{w = 800, h = 600, background = "ports/harbour/bg", musicDelay = 3000,
        port = {name = "harbour", yFar = 300, yNear = 600, scaleNear = 2, sprites = sprites,
                buildings = {building("shop", 200, 200, 2), building("market", 260, 220, 1),
                             building("tower", 600, 200)}},
        label("shop"), label("market"), label("tower")}})";

struct PortScenario : testing::Test {
    PortScenario() {
        for (const TestFile& file : portAssets()) game.write(file);
    }

    // Waits for the port's window before the script and quits after it. The line break before quit
    // lets a script end without one.
    RunResult play(const std::string& script, const Arguments& arguments = {}) const {
        return game.play("expect-window ui/portview.lua\n" + script + "\nquit", arguments);
    }
    std::string screenshot(std::string_view name) const { return "\nscreenshot " + game.path(name) + "\n"; }

    Scenario game{{"ui/mainloop.lua", "return function() DoModal('ui/portview.lua') end"},
                  {"ui/portview.lua", kPortView}};
};

TEST_F(PortScenario, FadesInPulsesUnderThePointerAndClicksTheTopmostBuilding) {
    const RunResult run = play(screenshot("dark.png") + "wait 2100" + screenshot("bright.png") + R"(
        move 230 200
        expect-dump 100 hover=shop
        wait 1500)" + screenshot("hover.png") +
                               R"(
        click 230 200
        expect-lua 100 clicked == "shop"
        click 280 200
        expect-lua 100 clicked == "market")");
    ASSERT_TRUE(run.passed());

    constexpr Rgba kBackground{200, 200, 200, 255};
    // The background's 200 shows as 50 at first, a quarter of its full brightness.
    EXPECT_LE(colorDistance(pixelAt(game.image("dark.png"), 145, 200), {50, 50, 50, 255}), 1);
    // Full red in the same dark picture: the fade dims the background but not what is drawn here.
    EXPECT_EQ(pixelAt(game.image("dark.png"), 200, 170), kRed);
    EXPECT_EQ(pixelAt(game.image("bright.png"), 145, 200), kBackground);
    // Halfway between the background and red: (200 + 255) / 2 is 227.5, and (200 + 0) / 2 is 100.
    EXPECT_LE(colorDistance(pixelAt(game.image("hover.png"), 145, 200), {228, 100, 100, 255}), 6) << "half red";
}

TEST_F(PortScenario, MovesItsSpritesAlikeForEqualSeeds) {
    // Each call writes over the same two pictures, so it returns their pixels for later
    // comparison.
    const auto twoMoments = [&](const char* seed) {
        const std::string script = "wait 2100" + screenshot("a.png") + "wait 500" + screenshot("b.png");
        EXPECT_TRUE(play(script, {"--seed", seed}).passed());
        return std::pair(game.image("a.png").pixels, game.image("b.png").pixels);
    };
    // Only the ships are in the lower half.
    const auto sea = [](const Bytes& pixels) { return Bytes(pixels.begin() + std::ssize(pixels) / 2, pixels.end()); };

    // The ships must have moved between the two moments, or equal pictures for equal seeds would
    // prove nothing.
    const auto first = twoMoments("7");
    EXPECT_TRUE(sea(first.first) != sea(first.second));
    EXPECT_TRUE(twoMoments("7") == first);
    EXPECT_TRUE(sea(twoMoments("8").first) != sea(first.first));
}

TEST_F(PortScenario, AlternatesItsMusic) {
    ASSERT_TRUE(play("wait 18100", {"--log", game.path("run.log")}).passed());
    const std::string log = game.folder().read("run.log");
    // A text that is not found gives npos, the largest value, so without this check a log lacking
    // port_music would pass the comparison below.
    ASSERT_NE(log.find("port_music"), std::string::npos) << log;
    EXPECT_LT(log.find("[audio] Stop_Music"), log.find("port_music")) << log;
}

}  // namespace
}  // namespace kestrel::test
