/*
 * Tests the timing of dice rolls twice over: on the bare DiceRoll, stepped by hand, and through
 * Lua natives acting on an open DiceGame window. A roll gives dice numbers and faces; the dice
 * then come to rest one after another, and only resting dice enter a sum. The window tests advance
 * the clock past those times and compare the script's totals with the faces held by the roll.
 */
#include <gtest/gtest.h>

#include "game/minigames/crates_game.h"
#include "games/orv2/dice_game.h"
#include "games/orv2/module.h"
#include "support/gfx/images.h"
#include "support/script/script_fixture.h"
#include "ui/widgets/bitmap_window.h"

namespace kestrel::game::orv2 {
namespace {

/// The elapsed time at each tick on which a die came to rest.
std::vector<int> restingTimes(DiceRoll& dice) {
    std::vector<int> times;
    while (dice.isRolling()) {
        // One entry for each die returned, so two dice resting on the same tick would give that
        // time twice.
        for (std::size_t i = dice.step().size(); i > 0; --i) times.push_back(dice.elapsedMs);
    }
    return times;
}

TEST(Orv2DiceRoll, StopsTheFirstDieAfter2750MsAndEachFurtherOne750MsLater) {
    DiceRoll dice;
    dice.start({0, 1}, {3, 4});
    // Time moves in ticks of 62 ms, and a die rests on the first tick at or past its time: 45
    // ticks make 2790, past 2750, and 57 make 3534, past 3500.
    EXPECT_EQ(restingTimes(dice), (std::vector<int>{2790, 3534}));
    EXPECT_EQ(dice.stoppedSum(0, 4), 7);

    // The faces are listed by die number, so dice 2 to 7 get 1 to 6. The leading zeros belong to
    // dice not in this roll and leave their 3 and 4 alone.
    dice.start({2, 3, 4, 5, 6, 7}, {0, 0, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(dice.stoppedSum(0, 4), 7) << "the second roll's dice count only once they stop";
    // Stopping a die jumps the elapsed time to its due time, 2750, and the next step returns it
    // without adding a tick.
    dice.stopOne();
    EXPECT_EQ(dice.step(), (std::vector<int>{2}));
    EXPECT_EQ(dice.elapsedMs, 2750);
    EXPECT_TRUE(dice.step().empty());
    while (dice.step().empty()) {
    }
    EXPECT_GE(dice.elapsedMs, 3500) << "the dice after it keep their 750 ms";
    EXPECT_LT(dice.elapsedMs, 3500 + 62);
    // Dice 0 to 3 now rest on 3, 4, 1 and 2; dice 4 to 7 still roll and add nothing.
    EXPECT_EQ(dice.stoppedSum(0, 4), 10);
    EXPECT_EQ(dice.stoppedSum(4, 8), 0);
}

struct Orv2DiceGameTest : test::ScriptFixture, testing::Test {
    Orv2DiceGameTest() {
        for (int face = 1; face <= 6; ++face)
            assets.write("image/die" + std::to_string(face) + ".png", test::solidPng(8, 8));
        start(games::orv2::module());
        takeLog();
    }
    void open() {
        // Only five of the eight dice have a window here, and die_3 cannot show a picture. The
        // roll must run to its end regardless.
        run("MakeDialog{DiceGame{name='dice', Bitmap{name='die_0'}, Bitmap{name='die_1'}, Bitmap{name='die_2'},"
            "Window{name='die_3'}, Bitmap{name='die_4'}}}");
    }
    DiceGame& game() { return dynamic_cast<DiceGame&>(*manager.findByName("dice")); }
};

TEST_F(Orv2DiceGameTest, RollsCountEveryDieThatStopsAndGiveTheTotals) {
    open();
    // The second call comes while the dice are rolling and starts no new roll.
    run("RollFirst() RollFirst()");
    EXPECT_NE(game().describe().find(" rolls=1 rolling=1"), std::string::npos);
    EXPECT_EQ(eval("gDiceRollCount"), "nil");
    advance(2800);
    EXPECT_EQ(eval("gDiceRollCount"), "1");
    advance(800);
    EXPECT_EQ(eval("gDiceRollCount"), "2");
    const DiceRoll& dice = game().dice();
    const int first = dice.values[0] + dice.values[1];
    EXPECT_EQ(eval("PlayerTotal()"), std::to_string(first));
    const auto& shown = dynamic_cast<ui::BitmapWindow&>(*manager.findByName("die_0"));
    EXPECT_EQ(shown.rect.w, 8) << "the resting face is shown";

    run("RollSecond() StopOne()");
    // Slightly more than one tick, enough for the stopped die to be reported but far too short for
    // the next.
    advance(70);
    EXPECT_EQ(eval("gDiceRollCount"), "3");
    EXPECT_EQ(eval("PlayerTotal()"), std::to_string(first + dice.values[2]));
    EXPECT_EQ(eval("CharacterTotal()"), "0");
    // The five remaining dice need 5 * 750 = 3750 ms, so all have come to rest by now.
    advance(5000);
    EXPECT_EQ(eval("gDiceRollCount"), "8");
    int character = 0;
    for (int i = 4; i < 8; ++i) character += dice.values[i];
    EXPECT_EQ(eval("CharacterTotal()"), std::to_string(character));
    EXPECT_NE(game().describe().find(" rolls=2 rolling=0"), std::string::npos);
    for (const int face : dice.values) {
        EXPECT_GE(face, 1);
        EXPECT_LE(face, 6);
    }
    EXPECT_TRUE(takeLog().empty()) << "the plain window die_3 is passed over";
}

TEST_F(Orv2DiceGameTest, NativesWithoutADiceGameWarnOnceEachAndBonusGamesAreCrates) {
    run("RollFirst() RollFirst() StopOne() x = PlayerTotal()");
    EXPECT_EQ(timesLogged("[native-warning] RollFirst: there is no DiceGame"), 1);
    EXPECT_EQ(timesLogged("[native-warning] StopOne: there is no DiceGame"), 1);
    EXPECT_EQ(eval("x"), "0");
    run("MakeDialog{BonusGame{name='bonus'}}");
    EXPECT_NE(dynamic_cast<CratesGame*>(manager.findByName("bonus")), nullptr);
}

}  // namespace
}  // namespace kestrel::game::orv2
