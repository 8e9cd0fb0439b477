/*
 * Drives a slot wheel tick by tick from a fixed random seed and checks where it stops, how it
 * slides and how it takes bad input. A spin names the index of a target symbol, steps carry the
 * wheel on and report its stop, and a hurry shortens the run. Where a test spins more than once it
 * keeps one wheel, so a new spin begins where the last one ended.
 */
#include "game/minigames/slot_wheel.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kestrel::game {
namespace {

const std::vector<std::string> kSymbols{"bean", "cane", "milk", "mint", "nut", "rum"};

// Returns the number of the tick on which step() reported the stop, counted from 1. The cap of
// 1000 ends the loop if no stop is reported.
int ticksToStop(SlotWheel& wheel, SlotWheel::Symbols symbols, RandomEngine& random) {
    int ticks = 1;
    while (!wheel.step(symbols, random) && ticks < 1000) ++ticks;
    return ticks;
}

TEST(SlotWheel, StopsOnItsTargetWheneverItIsHurried) {
    RandomEngine random(1);
    SlotWheel wheel;
    for (int hurryAfter = 0; hurryAfter < 120; ++hurryAfter) {
        const int target = hurryAfter % 6;
        wheel.spin(target, random);
        EXPECT_GE(wheel.stepsLeft(), 20);
        EXPECT_LE(wheel.stepsLeft(), 50);
        for (int tick = 0; tick < hurryAfter; ++tick) wheel.step(kSymbols, random);
        wheel.hurry();
        // A late hurry can find the wheel at rest already. It reports no second stop, so
        // ticksToStop() would then run to its cap and break the limit of 7.
        if (wheel.isTurning()) {
            EXPECT_LE(ticksToStop(wheel, kSymbols, random), 7);
        }
        EXPECT_EQ(wheel.shown()[SlotWheel::kPayRow], kSymbols[static_cast<std::size_t>(target)]) << hurryAfter;
        EXPECT_EQ(wheel.slide(), 0);
        EXPECT_FALSE(wheel.step(kSymbols, random));
    }
}

TEST(SlotWheel, SlidesDownAndMovesItsSymbolsOneRow) {
    RandomEngine random(1);
    SlotWheel wheel;
    wheel.fillAtRandom(kSymbols, random);
    const auto before = wheel.shown();
    wheel.spin(0, random);
    const int steps = wheel.stepsLeft();

    wheel.step(kSymbols, random);
    EXPECT_NEAR(wheel.slide(), 0.5, 0.05);
    EXPECT_EQ(wheel.shown(), before);
    while (wheel.stepsLeft() == steps) wheel.step(kSymbols, random);
    // Row i has moved to row i + 1, and the symbol of the last row has dropped out.
    EXPECT_TRUE(std::equal(before.begin(), before.end() - 1, wheel.shown().begin() + 1));
}

TEST(SlotWheel, StandsStillFromANewSpinUntilItsFirstTick) {
    RandomEngine random(1);
    SlotWheel wheel;
    for (int spin = 0; spin < 10; ++spin) {
        wheel.spin(0, random);
        EXPECT_EQ(wheel.slide(), 0) << spin;
        ticksToStop(wheel, kSymbols, random);
    }
}

TEST(SlotWheel, StopsAnywhereWithoutAValidTargetOrWithoutSymbols) {
    RandomEngine random(1);
    SlotWheel wheel;
    std::set<std::string> seen;
    // The valid indices are 0 to 5, so each of these targets is out of range.
    for (const int target : {-1, 6, -1, 6, -1, 6, 1 << 30}) {
        wheel.spin(target, random);
        ticksToStop(wheel, kSymbols, random);
        seen.insert(wheel.shown()[SlotWheel::kPayRow]);
    }
    EXPECT_GT(seen.size(), 2U);

    wheel.spin(0, random);
    EXPECT_LE(ticksToStop(wheel, {}, random), 112);
    EXPECT_EQ(wheel.shown()[SlotWheel::kPayRow], "");
}

}  // namespace
}  // namespace kestrel::game
