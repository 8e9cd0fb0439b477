/*
 * Plays rounds of the coffee factory, where shots fill the cells of a belt and groups are cleared
 * into cases. playStill() stops the belt, so that the grid holds only what shots have put there;
 * the tests of the belt and of opening call play() or open() themselves. Cleared ingredients pass
 * from the grid to the hopper, then into cases and the score, and the tests follow this through
 * the text of described().
 */
#include <gtest/gtest.h>

#include "support/game/factory_fixture.h"
#include "ui/window_search.h"

namespace kestrel::game {
namespace {

using State = FactoryWindow::State;

/// The belt stands still, so it is empty but for what is shot. Cell (0, 0) is centred on (100, 25).
struct CoffeeFactoryTest : testing::Test, test::FactoryFixture {
    FactoryWindow& playStill(const std::string& keys = {}) {
        return play("CoffeeFactory", "gridspeed = 0, recipe = {'milk'}, " + keys);
    }
    void shootCell(float column, float row) { shoot(100 + 50 * column, 25 + 50 * row); }
};

TEST_F(CoffeeFactoryTest, ALineOfThreeClearsItsWholeGroupIntoCases) {
    FactoryWindow& game = playStill();
    shootCell(1, 1);
    shootCell(2, 2);
    shootCell(3, 1);
    shootCell(4, 4);
    EXPECT_EQ(described("grid"), "4/81");
    // The row (1, 1) to (3, 1) makes the line, and (2, 2) goes along because it touches (2, 1)
    // from below. (4, 4) touches nothing and stays, hence 1/81.
    shootCell(2, 1);
    EXPECT_EQ(described("grid"), "1/81");
    EXPECT_EQ(game.bonus(), 2U);
    EXPECT_EQ(timesSounded("ingredient_match_2"), 1);
    EXPECT_EQ(described("speed"), "1.10");
    EXPECT_EQ(ui::countShownSprites(manager, "bonus"), 1);

    EXPECT_EQ(stepUntil([&] { return described("hopper") == "milk:4"; }), 24);
    EXPECT_EQ(ui::countShownSprites(manager, "cell:"), 1);
    steps(1);
    EXPECT_EQ(described("cases"), "1");
    EXPECT_NEAR(stepUntil([&] { return described("cases") == "2"; }), 100, 1);
    stepUntil([&] { return described("delivered") == "4"; });
    EXPECT_EQ(game.score(), 6U);
    EXPECT_EQ(ui::countShownSprites(manager, "bonus"), 0);
}

TEST_F(CoffeeFactoryTest, TheRoundWaitsForTheLastCase) {
    FactoryWindow& game = playStill("gametime = 3000, matchBonus = {}");
    // Three in a column are a line too. An empty bonus list pays 0, so the score stays 0 until the
    // cases arrive, and the end waits for all 3.
    for (const float row : {1.F, 2.F, 3.F}) shootCell(0, row);
    EXPECT_EQ(timesSounded("ingredient_match_0"), 1);
    stepUntil([&] { return game.state() == State::kTimeUp; });
    EXPECT_EQ(game.score(), 0U);
    stepUntil([&] { return game.state() == State::kOver; });
    EXPECT_EQ(eval("gFinalScore"), "3");
}

TEST_F(CoffeeFactoryTest, AShotAtATakenCellFliesOnAndMisses) {
    FactoryWindow& game = playStill("warnOnMiss = true");
    shootCell(4, 4);
    fire(300, 225);
    EXPECT_EQ(stepUntil([&] { return game.isPaused(); }), 25);
    EXPECT_EQ(window("reason").label(), "coffee_first_missed");
    EXPECT_EQ(described("grid"), "1/81");
}

TEST_F(CoffeeFactoryTest, AShotFromFarAwayLands) {
    // A path of one point places the start 1400 below the target; 35 steps are then 40 each.
    playStill("conveyorpath = {{100, 1425}}");
    fire(100, 25);
    EXPECT_EQ(stepUntil([&] { return described("grid") == "1/81"; }), 35);
}

TEST_F(CoffeeFactoryTest, APauseScriptMayRestartTheRoundWithShotsInTheAir) {
    FactoryWindow& game = playStill("warnOnMiss = true, gunspeed = 3000");
    run("function gOnPause() if gPauseText == 'coffee_first_missed' then StartGame() end end");
    shootCell(4, 8);
    for (int i = 0; i < 3; ++i) fire(0, 540);
    stepUntil([&] { return game.state() == State::kCountdown; });
    EXPECT_EQ(ui::countShownSprites(manager, "ingredient:") + ui::countShownSprites(manager, "cell:"), 0);
}

TEST_F(CoffeeFactoryTest, TheMarkerFollowsThePointerOverTheBeltWhileInPlay) {
    FactoryWindow& game = playStill();
    test::moveMouse(manager, 100, 100);
    EXPECT_EQ(ui::countShownSprites(manager, "marker"), 2);
    EXPECT_EQ(described("cursor"), "blank_cursor");
    test::moveMouse(manager, 600, 100);
    EXPECT_EQ(ui::countShownSprites(manager, "marker"), 0);
    EXPECT_EQ(described("cursor"), "cursor");

    test::moveMouse(manager, 100, 100);
    stepUntil([&] { return game.state() == State::kTimeUp; });
    test::moveMouse(manager, 150, 100);
    EXPECT_EQ(ui::countShownSprites(manager, "marker"), 0);
}

TEST_F(CoffeeFactoryTest, TheBeltBringsARowEachPeriodAndOnEveryResume) {
    const auto occupied = [&] { return std::stoi(described("grid")); };
    // With 64 columns a row without an ingredient is all but impossible, so the first count above
    // 0 marks the first row.
    play("CoffeeFactory", "columns = 64, rows = 2, gridspeed = 2000");
    EXPECT_EQ(stepUntil([&] { return occupied() > 0; }), 79);
    const int firstRow = occupied();

    // 50 steps are fewer than the 79 of the first row, so the new row must come from the resume.
    steps(50);
    run("PauseGame() ResumeGame()");
    steps(1);
    EXPECT_GT(occupied(), firstRow);

    steps(1000);
    EXPECT_EQ(ui::countShownSprites(manager, "cell:"), occupied()) << "what falls off the belt is gone";
}

TEST_F(CoffeeFactoryTest, IsNotOpenToScriptsThatRunWhileItsStyleIsRead) {
    // Each key missing from this table calls StartGame through __index while the style is read. No
    // factory counts as open yet, so the call is only reported and the round does not start.
    const FactoryWindow& game = open("CoffeeFactory", "appearance = setmetatable({}, {__index = StartGame})");
    EXPECT_EQ(timesLogged("[unimplemented] StartGame (no factory window is open)"), 1);
    EXPECT_EQ(game.state(), State::kCountdown);
}

TEST_F(CoffeeFactoryTest, ALongRecipeIsReportedOnce) {
    for (int i = 0; i < 2; ++i) open("CoffeeFactory", "recipe = {'a', 'b', {}, 'c', 'd', 'e', 'f', 'g'}");
    // The empty table gives no meter; the other seven are kept although that is more than 5.
    EXPECT_EQ(factory().rootSprite()->countNamed("meter:"), 7);
    EXPECT_EQ(timesLogged("[factory] a coffee recipe with more than 5 entries"), 1);
}

}  // namespace
}  // namespace kestrel::game
