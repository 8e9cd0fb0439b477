#include <gtest/gtest.h>

#include "support/app/sample_game.h"
#include "support/app/scenario.h"
#include "support/gfx/images.h"

namespace kestrel::test {
namespace {

void playThrough(const std::vector<TestFile>& files) {
    const Scenario game;
    for (const TestFile& file : files) game.write(file);
    game.folder().write("ZephyrRun.exe", spinOffExecutable());
    game.folder().write("user/hiscore.dat", spinOffFiledScores());

    const RunResult first =
        game.play(withScenarioPaths(game, scenarioFile("zephyr_playthrough.txt")), {"--log", game.path("first.log")});
    ASSERT_TRUE(first.passed());
    EXPECT_TRUE(first.says("[app] exit: kQuitNow"));
    EXPECT_EQ(first.err, "");
    EXPECT_TRUE(dumpsAsRecorded(first, "zephyr_playthrough_dumps.txt"));
    const std::string log = game.folder().read("first.log");
    EXPECT_NE(log.find("[audio] voice audio/music/theme.ogg group=music loop=1"), std::string::npos);
    EXPECT_NE(log.find("VRewardNotify \"reward_notify\""), std::string::npos) << "the pop-up of the earned trophies";
    EXPECT_EQ(log.find("zones/zones.xml"), std::string::npos) << "the shop floor's walk graph loads without a word";

    // The tutorial dims the cream wall of the shop.
    EXPECT_LT(pixelAt(game.image("tutorial.png"), 400, 150)[0], 200);
    const gfx::ImageData trophies = game.image("trophies.png");
    EXPECT_GT(pixelAt(trophies, 550, 250)[0], 200) << "the gold medal, earned";
    // The names of the filed scores are drawn in the table.
    const gfx::ImageData scores = game.image("scores.png");
    int ink = 0;
    for (int x = 240; x < 300; ++x) ink += pixelAt(scores, x, 182)[0] > 200;
    EXPECT_GT(ink, 5);

    const RunResult resumed = game.play(withScenarioPaths(game, scenarioFile("zephyr_playthrough_resumed.txt")));
    EXPECT_TRUE(resumed.passed());
    // The pre-level screen's preview shows the hovered teal paint on the counter.
    EXPECT_GT(pixelAt(game.image("prelevel.png"), 540, 320)[2], 100);
    EXPECT_TRUE(resumed.says("[app] exit: kQuitNow"));
    EXPECT_TRUE(resumed.says("[zephyr] LaunchPrivacyPolicy: no browser is opened (the page is gone)"));
    EXPECT_EQ(resumed.err, "");
}

TEST(ZephyrPlaythrough, TheSampleFromLooseFiles) {
    playThrough(spinOffSampleFiles());
}

TEST(ZephyrPlaythrough, TheSamplePackedAsAGameShips) {
    playThrough(packAsShipped(spinOffSampleFiles()));
}

}  // namespace
}  // namespace kestrel::test
