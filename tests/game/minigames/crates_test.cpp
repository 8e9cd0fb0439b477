/*
 * Checks how a total is shared out over crates and how an opening crate looks from moment to
 * moment. The dealing tests give dealPrizes a setup, a total and a seeded engine; the first
 * compares only how often each prize occurs, the second its place as well. The look test needs no
 * game, as it sets a crate's state and time by hand.
 */
#include "game/minigames/crates.h"

#include <gtest/gtest.h>

#include <map>

namespace kestrel::game {
namespace {

using Tally = std::map<std::uint32_t, int>;

// Shares are cut down to whole hundreds: of 1000, a share of 0.435 is 435 and becomes 400, while
// 0.05 gives 50 and is raised to 100. That minimum is why a total of 0 still puts 100 in 18
// crates.
TEST(Crates, HoldWholeHundredsAndAtLeastOneUnlessEmpty) {
    const struct {
        const CratesSetup& setup;
        std::uint32_t total;
        Tally prizes;
    } cases[] = {
        {cratesSetup(), 0, {{0, 3}, {100, 18}}},
        {cratesSetup(), 1000, {{0, 3}, {100, 3}, {200, 7}, {300, 4}, {400, 4}}},
        {cratesSetup(),
         100000,
         {{0, 3}, {5000, 1}, {10000, 1}, {15000, 1}, {24000, 3}, {25000, 4}, {35000, 4}, {40000, 1}, {43500, 3}}},
        {bonusCratesSetup(),
         100000,
         {{0, 4}, {5000, 1}, {10000, 1}, {15000, 1}, {24000, 3}, {25000, 5}, {35000, 5}, {40000, 1}, {43500, 4}}},
    };
    for (const auto& [setup, total, prizes] : cases) {
        RandomEngine random(1);
        Tally dealt;
        for (const std::uint32_t prize : dealPrizes(setup, total, random)) ++dealt[prize];
        EXPECT_EQ(dealt, prizes) << setup.typeName << " " << total;
    }
}

TEST(Crates, EachSwapsWithAnyOtherInTurn) {
    const double fractions[] = {0.1, 0.2, 0.3, 0.4, 0.5};
    CratesSetup setup;
    setup.fractions = fractions;
    // Seed 5 draws the partners 1, 4, 1, 4 and 2 for the five crates in turn.
    RandomEngine random(5);
    // The prizes start as 100 to 500 in order. Swapping place 0 with 1, 1 with 4, 2 with 1, 3 with
    // 4 and 4 with 2 ends in this list.
    EXPECT_EQ(dealPrizes(setup, 1000, random), (std::vector<std::uint32_t>{200, 300, 400, 100, 500}));
}

// The alpha follows 1 - ms / 800 and is not held at 0, so 1500 ms gives -0.875.
TEST(Crates, LookAsTheTimeSinceTheirOpeningSays) {
    const struct {
        double ms;
        float boxAlpha;
        float boxGrowth;
        float emptyScale;
        int pickedSize;
        int revealedSize;
    } cases[] = {
        {0, 1, 1, 0.5F, 16, 14},          {200, 0.75F, 1.125F, 0.7F, 20, 18},
        {400, 0.5F, 1.25F, 0.9F, 24, 21}, {700, 0.125F, 1.4375F, 0.8F, 18, 16},
        {800, 0, 1.5F, 0.7F, 16, 14},     {1500, -0.875F, 1.9375F, 1, 16, 14},
    };
    for (const auto& look : cases) {
        SCOPED_TRACE(look.ms);
        Crate crate{.state = Crate::State::kOpening, .ms = look.ms};
        EXPECT_FLOAT_EQ(crate.boxAlpha(), look.boxAlpha);
        EXPECT_FLOAT_EQ(crate.boxGrowth(), look.boxGrowth);
        EXPECT_FLOAT_EQ(crate.emptyScale(), look.emptyScale);
        EXPECT_EQ(crate.prizeTextSize(), look.pickedSize);
        crate.revealed = true;
        EXPECT_EQ(crate.prizeTextSize(), look.revealedSize);
    }
}

}  // namespace
}  // namespace kestrel::game
