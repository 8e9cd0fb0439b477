/*
 * Covers the second game's factory minigame from its rules to its windows. The plain tests check
 * how sound events are renamed and how a round is rated. The game fixture writes a Lua dialog to
 * disk, opens it on demand and plays a short round through the script's resume, pause and reset
 * functions, with the script's own callbacks recording what the game calls. The status fixture
 * supplies small pictures and reads the recorded drawing calls to check bars and moving products.
 */
#include <gtest/gtest.h>

#include "games/orv2/factory_game.h"
#include "games/orv2/factory_spec.h"
#include "games/orv2/factory_status.h"
#include "games/orv2/module.h"
#include "games/orv2/orv2_world.h"
#include "script/lua_value.h"
#include "support/gfx/images.h"
#include "support/script/script_fixture.h"

namespace kestrel::game::orv2 {
namespace {

TEST(Orv2FactorySounds, AreRenamedOrNumberedOrSilent) {
    // Two events have names of their own, and the numbered ones are padded to two digits, so 3
    // becomes 03 and 12 stays. Colour matches also lose their "ingredient_" prefix. A number of
    // four digits, a letter or nothing after the last underscore gives silence, as does any other
    // event listed here.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"clock_tick", "countdown_tick"},
        {"ingredient_failure_factory shutdown", "factory_shut_down"},
        {"ingredient_success_7", "ingredient_success_07"},
        {"ingredient_color_match_12", "color_match_12"},
        {"ingredient_failure_3", "ingredient_failure_03"},
        {"ingredient_success_1234", ""},
        {"ingredient_success_x", ""},
        {"ingredient_success_", ""},
        {"chocolate_making_game_intro", ""},
        {"game_over", ""},
    };
    for (const auto& [event, sound] : cases) EXPECT_EQ(factorySoundName(event), sound) << event;
}

TEST(Orv2FactoryPerformance, IsThePerCentOfTheBestReachableScore) {
    struct Case {
        std::uint32_t score;
        std::uint32_t misses;
        int recipeSize;
        bool colorMode;
        double rateMs;
        double expected;
    };
    // The first case divides by 42 + 171 = 213, and 100 * 100 / 213 = 46.9 is cut to 46. Without
    // colours only the 42 products count, giving 238. At 30000 ms an ingredient only two arrive in
    // the round, too few for a recipe of four, so the rating is 0 and no division by zero arises.
    const Case cases[] = {
        {100, 0, 4, true, 350, 46},                               // 171 ingredients: 42 products and 171 colour points
        {100, 0, 4, false, 350, 238},                             // it can exceed 100
        {100, 8, 4, true, 350, -1},                               // shut down
        {100, 7, 4, true, 350, 46},   {100, 0, 0, true, 350, 0},  // no recipe
        {100, 0, 4, true, 0, 0},      {100, 0, 4, false, 30000, 0},  // nothing whole can be made
    };
    for (const Case& c : cases) {
        // The limit of 8 misses and the round of 60000 ms are the same for every case: 7 misses
        // still rate, 8 give -1.
        EXPECT_EQ(factoryPerformance(c.score, c.misses, 8, 60000, c.rateMs, c.recipeSize, c.colorMode), c.expected)
            << c.score << " " << c.misses << " " << c.recipeSize;
    }
}

struct Orv2FactoryGameTest : test::ScriptFixture, testing::Test {
    Orv2FactoryGameTest() {
        // The callbacks append to the global table calls, which lets a test check both which were
        // called and in what order. The round lasts only one second after a countdown of 100 ms,
        // so that it can be played to its end, and the recipe mixes whole, fractional, negative
        // and large amounts.
        assets.write("ui/factory.lua", R"lua(
calls = {}
function MinigameEnd(p) table.insert(calls, 'end ' .. p) end
function MinigamePause() table.insert(calls, 'pause') end
MakeDialog{
    FactoryGame{name = 'factory', x = 0, y = 0, w = 800, h = 600, countdown = 100, starttime = 1000,
        product = {name = 'bar', recipe = {milk = 1, cocoa = 2.5, sugar = -1, nuts = 20}}, type = {name = 'mixer'},
        colorcount = 0, traycount = 3,
        ingredientpath = {{-30, 540}, {80, 540}, {190, 540}, {300, 540}},
        productpath = {{695, 380}, {695, 440}, {695, 500}, {695, 555}},
        traypath = {{695, 300}, {695, 0}, {100, 0}, {100, 250}, {100, 450}, {695, 450}, {695, 300}},
        Text{name = 'counter', x = 680, y = 40, w = 80, h = 50},
        Text{name = 'timer', x = 680, y = 115, w = 80, h = 30}},
    Window{name = 'information', x = 250, y = 220, w = 300, h = 160},
})lua");
        start(games::orv2::module());
        takeLog();
    }
    FactoryGame& open() {
        run("PushModal('round') ReadFile('ui/factory.lua')");
        return dynamic_cast<FactoryGame&>(*manager.findByName("factory"));
    }
};

TEST_F(Orv2FactoryGameTest, ReadsTheSecondGamesKeysAndFixedArt) {
    // Values are picked to land outside the accepted ranges or between whole numbers. The
    // countdown of 10.9 is cut to 10, whereas the bonus count and the cocoa amount, both 2.5,
    // become 3. The 300 colours are held to 255 and the 99 trays to 64.
    run("spec = {countdown = 10.9, starttime = 5000, colorcount = 300, traycount = 99, bonuscount = 2.5,"
        "ingredientrate = 350, conveyortime = 0, product = {name = 'bar', recipe = {milk = 1, cocoa = 2.5}},"
        "flytime = 300, traycycle = 9000}");
    ChocolateSpec spec;
    context.global("spec").withStyle([&](const ui::Style& style) { spec = factorySpec(style); });
    EXPECT_EQ(spec.countdownMs, 10);
    EXPECT_EQ(spec.gameTimeMs, 5000);
    EXPECT_EQ(spec.colorCount, 255);
    EXPECT_EQ(spec.trayCount, 64);
    EXPECT_EQ(spec.copiesPerEntry, 64);
    EXPECT_EQ(spec.bonusCount, 3);
    EXPECT_EQ(spec.spacing, 0.2) << "a conveyor without time keeps the default spacing";
    // The recipe is a flat list with a name repeated for each unit. Lua gives no fixed order for
    // the keys of a table, so the names are expected in alphabetical order to keep the list
    // repeatable.
    EXPECT_EQ(spec.recipe, (std::vector<std::string>{"cocoa", "cocoa", "cocoa", "milk"}));
    EXPECT_EQ(spec.gunSpeedMs, 300);
    EXPECT_EQ(spec.trayTimeMs, 9000);
    EXPECT_EQ(spec.productTimeMs, 2000);
    EXPECT_EQ(spec.missPoints.size(), 8u);
    EXPECT_EQ(spec.missPoints.back(), (gfx::PointF{748, 175}));
    EXPECT_EQ(spec.machineImage, "image/machine_");
    EXPECT_FALSE(spec.showMachine);
    ASSERT_EQ(spec.appearance.size(), 1u);
    EXPECT_EQ(spec.appearance[0].image, "item/bar_big");
    EXPECT_EQ(spec.scoreWindow, "counter");
    EXPECT_FALSE(spec.pauseGameAudio);

    // The lower end: no colours become one, and a product without name or recipe gives empty
    // lists.
    run("spec = {colorcount = 0, product = {}}");
    context.global("spec").withStyle([&](const ui::Style& style) { spec = factorySpec(style); });
    EXPECT_EQ(spec.colorCount, 1);
    EXPECT_TRUE(spec.recipe.empty());
    EXPECT_TRUE(spec.appearance.empty());
}

TEST_F(Orv2FactoryGameTest, WaitsForTheFirstResumeAndEndsByCallingTheScript) {
    FactoryGame& game = open();
    EXPECT_FALSE(game.started());
    EXPECT_EQ(game.describe().substr(game.describe().find(" popups=")), " popups=0 started=0 performance=0.000000");
    // A round that has not started ignores a pause, so the script's callback is not called either.
    run("PauseMinigame()");
    EXPECT_EQ(eval("table.getn(calls)"), "0") << "no pause before the start";
    run("ResumeMinigame()");
    EXPECT_TRUE(game.started());
    frames(30);
    run("PauseMinigame()");
    EXPECT_EQ(eval("calls[1]"), "pause");
    EXPECT_TRUE(manager.findByName("information")->isVisible());
    run("ResumeMinigame()");
    // The calls table already holds the 'pause' entry, so the loop waits for a second one. The
    // bound of 600 frames, six seconds of game time, makes a round that never ends fail the test
    // instead of hanging it.
    for (int i = 0; i < 600 && eval("table.getn(calls)") == "1"; ++i) frame(10);
    EXPECT_EQ(eval("calls[2]"), "end 0");
    EXPECT_EQ(game.state(), FactoryWindow::State::kOver);
    run("ResumeMinigame()");
    EXPECT_EQ(game.state(), FactoryWindow::State::kOver) << "a finished round stays over";
    EXPECT_EQ(eval("GetProduction()"), "0");

    // Only a reset leaves the finished state. It takes the game back to waiting, and the next
    // resume starts a new round.
    run("ResetMinigame()");
    EXPECT_FALSE(game.started());
    run("ResumeMinigame()");
    EXPECT_TRUE(game.started());
    EXPECT_NE(game.state(), FactoryWindow::State::kOver);
}

TEST_F(Orv2FactoryGameTest, ReportsMissingCallbacksAndWindowsOnce) {
    run("ResumeMinigame() ResumeMinigame() x = GetProduction()");
    EXPECT_EQ(timesLogged("[unimplemented] ResumeMinigame (no FactoryGame is open)"), 1);
    EXPECT_EQ(eval("x"), "0");
    open();
    // The callback is removed after open(), because the dialog script defines it and would put it
    // back. Two pauses follow, each after a resume, to show that the missing function is reported
    // once.
    run("MinigamePause = nil ResumeMinigame() PauseMinigame() ResumeMinigame() PauseMinigame()");
    EXPECT_EQ(timesLogged("[orv2] FactoryGame: the Lua global MinigamePause is not defined, not called"), 1);
}

struct Orv2FactoryStatusTest : test::ScriptFixture, testing::Test {
    Orv2FactoryStatusTest() {
        // Each picture is 10 by 20, so one centred on a point has its top 10 above it; the
        // positions expected below rest on that.
        for (const char* image : {"image/tray3_mini", "image/machine__small", "item/bar", "image/missed_ingredient"}) {
            assets.write(std::string(image) + ".png", test::solidPng(10, 20));
        }
        start(games::orv2::module());
        takeLog();
    }
};

TEST_F(Orv2FactoryStatusTest, FillsBarsFromTheBottomInTheColourOfTheirLevel) {
    // A bar is left, top, right, bottom and level. The level 1.2 is held to 1 and fills all 40
    // units; 0.75 fills 30 of them and so starts at y = 20. Level 0 and the bar whose right edge
    // lies left of its left edge are counted but not drawn, and 'x' is not a bar at all.
    run("MakeDialog{FactoryStatus{name='status', x=0, y=0, w=200, h=100, colorTrouble={0, 0, 1},"
        "bars={{10, 10, 20, 50, 1.2}, {30, 10, 40, 50, 0.75}, {50, 10, 60, 50, 0}, {80, 10, 70, 50, 1}, 'x'}}}");
    auto& status = dynamic_cast<FactoryStatus&>(*manager.findByName("status"));
    EXPECT_EQ(status.describe(), " bars=4 products=0");
    recorder.calls.clear();
    draw();
    const auto fills = recorder.callsOf(test::DrawCall::Kind::kFill);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].destination, (gfx::RectF{10, 10, 10, 40}));
    EXPECT_EQ(fills[0].color, (gfx::Color{0.29F, 0.63F, 0.03F, 1}));
    EXPECT_EQ(fills[1].destination, (gfx::RectF{30, 20, 10, 30}));
    EXPECT_EQ(fills[1].color, (gfx::Color{0.93F, 0.78F, 0.12F, 1}));
    // The level 0.5 takes the trouble colour, which the script gave as three numbers.
    EXPECT_EQ(status.barColor(0.5), (gfx::Color{0, 0, 1, 1})) << "a short colour is filled with 1";
    EXPECT_EQ(productionPeriodMs(45), 500);
    EXPECT_EQ(productionPeriodMs(20), 1000);
    EXPECT_EQ(productionPeriodMs(61), 400);
}

TEST_F(Orv2FactoryStatusTest, AnimatesProducingRowsOnlyWhileTheScriptSaysSo) {
    // The row with rate 45 produces, with the 500 ms period checked above; the one with 0.5 counts
    // as idle and gets the blinking warning.
    run("MakeDialog{FactoryStatus{name='status', x=0, y=0, w=200, h=116, products={{50, 40, 'bar', 45, '', 3},"
        "{150, 40, 'bar', 0.5, '', 3}}}}");
    // 250 ms is half of that period and also lies in the first half of the second, while the
    // warning is off.
    advance(250);
    recorder.calls.clear();
    draw();
    auto pictures = recorder.callsOf(test::DrawCall::Kind::kTexture);
    // The idle row's warning is off for the first half of each second.
    ASSERT_EQ(pictures.size(), 5u);
    EXPECT_EQ(pictures[0].texturePath, "item/bar.png");
    EXPECT_EQ(pictures[0].destination.y, 100 - 10) << "still, at the bottom line";
    EXPECT_EQ(pictures[2].rotation, 0);

    // No time passes before the next drawing, so the jump to the half-way position shows that the
    // phase is taken from the clock and not counted from this call.
    run("StartProductionAnim()");
    recorder.calls.clear();
    draw();
    pictures = recorder.callsOf(test::DrawCall::Kind::kTexture);
    EXPECT_FLOAT_EQ(pictures[0].destination.y, 40 + 60 * 0.5F - 10) << "half-way through a 500 ms period";
    EXPECT_FLOAT_EQ(pictures[2].rotation, 180);

    // At 550 ms the second half of the second has begun, and the warning is drawn last, over the
    // other pictures.
    advance(300);
    recorder.calls.clear();
    draw();
    pictures = recorder.callsOf(test::DrawCall::Kind::kTexture);
    ASSERT_EQ(pictures.size(), 6u);
    EXPECT_EQ(pictures.back().texturePath, "image/missed_ingredient.png");
    EXPECT_FLOAT_EQ(pictures.back().color.a, 0.65F);
}

}  // namespace
}  // namespace kestrel::game::orv2
