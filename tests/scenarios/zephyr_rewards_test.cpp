#include <gtest/gtest.h>

#include "base/files.h"
#include "support/app/sample_game.h"
#include "support/app/scenario.h"
#include "support/base/project_paths.h"
#include "support/gfx/images.h"

namespace kestrel::test {
namespace {

/// A row of the panel's top rim: the pop-up stands at the top of the canvas, above the menu's title.
constexpr int kRimRow = 2;

/// How many pixels of the row are the gold of the panel's rim.
int goldIn(const gfx::ImageData& picture, int y, int fromX, int toX) {
    int gold = 0;
    for (int x = fromX; x < toX; ++x) {
        const Rgba pixel = pixelAt(picture, x, y);
        gold += pixel[0] > 200 && pixel[1] > 150 && pixel[2] < 120;
    }
    return gold;
}

/// The dump lines of the reward pop-up after the last "dump" of the run.
std::string lastDump(const RunResult& run) {
    const std::size_t start = run.out.rfind("[dump]");
    return start == std::string::npos ? std::string() : run.out.substr(start);
}

TEST(SpinOffRewards, SlideInWaitForTheGameAndGo) {
    const Scenario game;
    writeSpinOff(game);
    // The main loop has counted the first flight, so the check earns it; close condition 0 waits for the game.
    const RunResult run = game.play(withScenarioPaths(game,
                                                      "expect-window scripts/mainmenu.lua\n"
                                                      "lua CheckAllAchievements('', true, 0)\n"
                                                      "expect-dump 2000 phase=1 items=1\n"
                                                      "screenshot-logical {shown.png}\n"
                                                      "dump\n"
                                                      "wait 6000\n"
                                                      "expect-dump 100 phase=1 items=1\n"
                                                      "lua HideNotification()\n"
                                                      "expect-dump 2000 phase=2\n"
                                                      "wait 1500\n"
                                                      "dump\n"),
                                    {"--log", game.path("run.log")});
    ASSERT_TRUE(run.passed());
    EXPECT_TRUE(run.says("VRewardNotify \"reward_notify\""));
    EXPECT_EQ(lastDump(run).find("reward_notify"), std::string::npos) << lastDump(run);

    // The panel stands at the right edge of the canvas, its rim in gold, and the left of the canvas is the menu.
    const gfx::ImageData shown = game.image("shown.png");
    EXPECT_TRUE(replaceFile(buildPath("screenshots/zephyr_reward_popup.png"), gfx::encodePng(shown)));
    EXPECT_GT(goldIn(shown, kRimRow, 480, 800), 100);
    EXPECT_EQ(goldIn(shown, kRimRow, 0, 470), 0);
}

TEST(SpinOffRewards, HoldForTheirTimeAndCloseThemselves) {
    const Scenario game;
    writeSpinOff(game);
    const RunResult run = game.play(withScenarioPaths(game,
                                                      "expect-window scripts/mainmenu.lua\n"
                                                      "lua SetManagedValue('times_played', 10, true)\n"
                                                      "lua CheckAllAchievements('', true, 1000)\n"
                                                      "expect-dump 1000 phase=0 items=2\n"
                                                      "wait 60\n"
                                                      "screenshot-logical {sliding.png}\n"
                                                      "expect-dump 2000 phase=1 items=2\n"
                                                      "wait 4000\n"
                                                      "dump\n"));
    ASSERT_TRUE(run.passed());
    EXPECT_EQ(lastDump(run).find("reward_notify"), std::string::npos) << lastDump(run);
    // Part way in: the panel's left rim is right of where it stops.
    const gfx::ImageData sliding = game.image("sliding.png");
    EXPECT_TRUE(replaceFile(buildPath("screenshots/zephyr_reward_sliding.png"), gfx::encodePng(sliding)));
    EXPECT_EQ(goldIn(sliding, kRimRow, 480, 500), 0);
    EXPECT_GT(goldIn(sliding, kRimRow, 500, 800), 0);
}

}  // namespace
}  // namespace kestrel::test
