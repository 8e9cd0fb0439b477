#include <gtest/gtest.h>

#include "support/app/sample_game.h"
#include "support/app/scenario.h"

namespace kestrel::test {
namespace {

void playThrough(const std::vector<TestFile>& files) {
    const Scenario game;
    for (const TestFile& file : files) game.write(file);

    const RunResult first = game.play(scenarioFile("playthrough.txt"), {"--config", "shiftseconds=6"});
    ASSERT_TRUE(first.playedThrough());
    EXPECT_TRUE(first.says("[app] exit: kQuitNow"));
    EXPECT_TRUE(first.says("audio music aurel/audio/tune.ogg"));
    EXPECT_EQ(first.err, "");
    EXPECT_TRUE(dumpsAsRecorded(first, "playthrough_dumps.txt"));

    EXPECT_TRUE(game.play(scenarioFile("playthrough_resumed.txt")).playedThrough());
}

TEST(Playthrough, TheSampleFromLooseFiles) {
    playThrough(sampleGameFiles());
}

TEST(Playthrough, TheSamplePackedAsAGameShips) {
    playThrough(packAsShipped(sampleGameFiles()));
}

}  // namespace
}  // namespace kestrel::test
