/*
 * Checks the rectangles and colours that `supplyBars` computes from supplies, a rank and the space
 * to fill.
 */
#include "game/ledger/supply_bars.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestrel::game {
namespace {

TEST(SupplyBars, StandSideBySideAndShowTheLevelByHeightAndColour) {
    const double supplies[] = {20, 6, 4, 3};
    // Four slots of 50 pixels centred in 300 start at 50, and a 46 pixel bar sits 2 further in. At
    // rank 3 eight units fill the bar, so 6 gives 30 of 40.
    const std::vector<SupplyBar> bars = supplyBars(supplies, 3, 300, 58, 40);
    const gfx::RectI rects[] = {{52, 15, 46, 40}, {102, 25, 46, 30}, {152, 35, 46, 20}, {202, 40, 46, 15}};
    const int greens[] = {205, 205, 252, 14};
    ASSERT_EQ(bars.size(), 4U);
    for (std::size_t slot = 0; slot < bars.size(); ++slot) {
        EXPECT_EQ(bars[slot].rect, rects[slot]) << slot;
        EXPECT_EQ(std::lround(bars[slot].color.g * 255), greens[slot]) << slot;
    }
    EXPECT_EQ(bars[0].centreX, 75);
}

TEST(SupplyBars, NeedMoreAtHigherRanksAndVanishWithoutSupply) {
    const struct {
        double supply;
        int rank;
        int height;
    } cases[] = {{3, -1, 45}, {3, 1, 30}, {3, 4, 22}, {5, 5, 30}, {5, 99, 30}, {0, 1, 0}, {-4, 1, 0}, {NAN, 1, 0}};
    for (const auto& [supply, rank, height] : cases) {
        EXPECT_EQ(supplyBars({&supply, 1}, rank, 120, 100, 60)[0].rect.h, height) << supply << " at rank " << rank;
    }
}

}  // namespace
}  // namespace kestrel::game
