#include "game/dice/dice_timing.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/congruential.h"

namespace kestrel::game {
namespace {

/// The roll times of the ticks at which a die comes to rest; with `stopEachTick`, one more is asked for before each.
std::vector<int> restingTicks(int count, bool stopEachTick) {
    std::vector<int> ticks;
    int elapsed = 0;
    int tumbling = count;
    while (tumbling > 0 && elapsed < 100000) {
        if (stopEachTick) elapsed = dice::stopOneAt(count, tumbling);
        elapsed += dice::kTickMs;
        const int now = dice::tumblingAt(count, elapsed);
        for (int stopped = now; stopped < tumbling; ++stopped) ticks.push_back(elapsed);
        tumbling = now;
    }
    return ticks;
}

TEST(DiceTiming, DiceComeToRestEvery750MsAfterTwoSeconds) {
    EXPECT_EQ(restingTicks(4, false), (std::vector<int>{2790, 3534, 4278, 5022}));
    EXPECT_EQ(restingTicks(1, false), (std::vector<int>{2790}));
}

TEST(DiceTiming, AStopRequestRestsExactlyOneDieAtTheNextTick) {
    EXPECT_EQ(restingTicks(4, true), (std::vector<int>{2750, 3500, 4250, 5000}));
    // Asking twice before a tick asks for the same time.
    EXPECT_EQ(dice::stopOneAt(4, 4), dice::stopOneAt(4, 4));
    EXPECT_EQ(dice::tumblingAt(6, dice::stopOneAt(6, 6) + dice::kTickMs), 5);
    EXPECT_EQ(dice::tumblingAt(8, 0), 8);
    EXPECT_EQ(dice::tumblingAt(8, 2000), 8);
    EXPECT_EQ(dice::tumblingAt(8, 1000000), 0);
}

TEST(Congruential, AFreshStateDrawsTheSameNumbersInEveryRun) {
    std::uint32_t state = kCongruentialStart;
    std::vector<int> drawn;
    for (int i = 0; i < 5; ++i) drawn.push_back(nextCongruential(state));
    EXPECT_EQ(drawn, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

}  // namespace
}  // namespace kestrel::game
