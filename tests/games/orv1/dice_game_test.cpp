/*
 * Plays the dice game with a known random state and checks its faces, its outcome, the money
 * booked and the messages shown. A roll starts from script, runs on as simulated time advances,
 * and ends at a tick of 62 ms once the dice are at rest. The first half of the dice belongs to the
 * player and the second to the opponent, or both to the player when there are two. Money goes
 * through a gSim table defined in script, which records the bookings.
 */
#include "games/orv1/dice/dice_game.h"

#include "orv1_fixture.h"
#include "support/gfx/images.h"
#include "ui/widgets/bitmap_window.h"
#include "ui/window_search.h"

namespace kestrel::test {
namespace {

using game::orv1::DiceGame;
using Outcome = DiceGame::Outcome;

/// From this state the first four draws give the faces 0, 0, 0 and 2.
constexpr std::uint32_t kBothDiceOnFirstFace = 36;

class Orv1Dice : public Orv1Fixture {
protected:
    Orv1Dice() {
        for (int face = 1; face <= 6; ++face) assets.write("image/die" + std::to_string(face) + ".png", solidPng(8, 8));
        startOrv1();
        // The recorded entries have the form "250 dice_logwin", so amount, sign and reason are
        // checked in one comparison.
        run("booked = {} gSim = {AdjustMoney = function(self, amount, why) table.insert(booked, amount .. ' ' .. why) "
            "end}");
        manager.pushModal("dice");
        for (const char* name : {"intro", "stop", "leave", "win_message", "lose_message", "draw_message"}) {
            add("Text", {{"name", name}});
        }
    }

    DiceGame& makeDice(int count) {
        return add<DiceGame>("DiceGame", {{"name", "dice"}}, [&] {
            for (int i = 1; i <= count; ++i) add("Bitmap", {{"name", "die" + std::to_string(i)}});
        });
    }

    std::string face(int die) {
        // Dice are numbered from 1 here, as in their window names. The image number is one above
        // the face index: face 5 shows image/die6.
        return ui::findAs<ui::BitmapWindow>(manager, "die" + std::to_string(die))->imageName();
    }
    bool shown(const char* name) { return manager.findByName(name)->isVisible(); }
};

TEST_F(Orv1Dice, ARollTumblesStopsAndBooksTheBet) {
    DiceGame& dice = makeDice(4);
    EXPECT_EQ(dice.diceCount(), 4);
    EXPECT_FALSE(shown("win_message"));
    run("RollDice(250)");
    // Ticks fall on multiples of 62 ms. The 80th comes at 4960, so the roll is still open at 5000,
    // and the 81st at 5022 ends it.
    advance(5000);
    EXPECT_EQ(dice.outcome(), Outcome::kNone);
    advance(30);
    // The first four draws are 41, 18467, 6334 and 26500: faces 5, 5, 4, 4, so 10 against 8.
    EXPECT_EQ(dice.outcome(), Outcome::kWin);
    EXPECT_EQ((std::vector<std::string>{face(1), face(2), face(3), face(4)}),
              (std::vector<std::string>{"image/die6", "image/die6", "image/die5", "image/die5"}));
    // The nil shows that the bet was booked once and not again on a later tick.
    EXPECT_EQ(eval("booked[1], booked[2]"), "250 dice_logwin, nil");
    EXPECT_TRUE(shown("win_message"));
    EXPECT_TRUE(shown("leave"));
    EXPECT_FALSE(shown("stop"));
    EXPECT_FALSE(shown("intro"));
    EXPECT_FALSE(shown("lose_message"));
    EXPECT_EQ(dice.describe(), " dice=5,5,4,4 rolling=0 elapsed=5022 outcome=win bet=250");
}

TEST_F(Orv1Dice, EachStopRestsOneDieAtTheNextTick) {
    DiceGame& dice = makeDice(4);
    run("RollDice('7')");
    for (int tick = 1; tick <= 3; ++tick) {
        // Two calls before the same tick still rest a single die, so three rounds leave the fourth
        // die tumbling.
        run("StopDie() StopDie()");
        advance(62);
        EXPECT_EQ(dice.outcome(), Outcome::kNone) << tick;
    }
    run("StopDie()");
    advance(62);
    EXPECT_NE(dice.outcome(), Outcome::kNone);
    const std::string after = dice.describe();
    // With the roll over, a further stop must leave the state unchanged.
    run("StopDie()");
    EXPECT_EQ(dice.describe(), after);
}

TEST_F(Orv1Dice, TwoDiceAlwaysBeatAnEmptyOpponent) {
    DiceGame& dice = makeDice(2);
    run("RollDice(10)");
    advance(4000);
    EXPECT_EQ(dice.outcome(), Outcome::kWin);
    // From state 36 the first two draws end both dice on their first face.
    world().randomState = kBothDiceOnFirstFace;
    run("RollDice(10)");
    advance(4000);
    // Sums use the zero-based faces, so two dice on their first face total 0 and tie with the
    // opponent's empty sum of 0. The first roll won with 5 + 5.
    EXPECT_EQ(dice.outcome(), Outcome::kTie);
    // A tie books nothing: the one entry is from the win before.
    EXPECT_EQ(eval("table.getn(booked)"), "1");
    EXPECT_TRUE(shown("draw_message"));
}

TEST_F(Orv1Dice, ALossTakesTheBetAway) {
    DiceGame& dice = makeDice(4);
    // The final faces are 0, 0 for the player and 0, 2 for the opponent.
    world().randomState = kBothDiceOnFirstFace;
    run("RollDice(250)");
    advance(6000);
    EXPECT_EQ(dice.outcome(), Outcome::kLose);
    EXPECT_EQ(eval("booked[1]"), "-250 dice_logloss");
    EXPECT_TRUE(shown("lose_message"));
    EXPECT_EQ(face(4), "image/die3");
}

TEST_F(Orv1Dice, WithoutDiceTheFirstTickIsATie) {
    DiceGame& dice = makeDice(0);
    EXPECT_EQ(dice.describe(), " dice= rolling=0 elapsed=0 outcome=none bet=-");
    run("RollDice(1)");
    advance(62);
    // With no die to wait for, the first tick settles the roll at 0 against 0.
    EXPECT_EQ(dice.outcome(), Outcome::kTie);
}

}  // namespace
}  // namespace kestrel::test
