#include <gtest/gtest.h>

#include "support/app/sample_game.h"
#include "support/app/scenario.h"

namespace kestrel::test {
namespace {

/// Whether the log holds these lines in this order.
testing::AssertionResult logsInOrder(const std::string& log, const std::vector<std::string_view>& lines) {
    std::size_t at = 0;
    for (const std::string_view line : lines) {
        at = log.find(line, at);
        if (at == std::string::npos)
            return testing::AssertionFailure() << "the log lacks '" << line << "' here:\n" << log;
        at += line.size();
    }
    return testing::AssertionSuccess();
}

void playThrough(const std::vector<TestFile>& files) {
    const Scenario game;
    for (const TestFile& file : files) game.write(file);

    const RunResult first = game.play(scenarioFile("orv1_playthrough.txt"), {"--log", game.path("first.log")});
    ASSERT_TRUE(first.playedThrough());
    EXPECT_TRUE(first.says("[app] exit: kQuitNow"));
    EXPECT_TRUE(first.says("[save] saved free: 44 bytes"));
    EXPECT_EQ(first.err, "");
    EXPECT_TRUE(dumpsAsRecorded(first, "orv1_playthrough_dumps.txt"));
    // The menu's tune plays to its end and the queued one follows; the dice fade it out for their own.
    const std::string log = game.folder().read("first.log");
    EXPECT_TRUE(
        logsInOrder(log, {"[audio] music file audio/music/title.ogg", "[audio] music file audio/music/theme.ogg",
                          "[audio] music stop fade 1000", "[audio] music file audio/music/title.ogg"}));
    // Every button plays a sound that the sample has.
    EXPECT_EQ(log.find("[audio] missing file"), std::string::npos) << log;

    // Both save slots and the current player survive the restart, and so does the mode that the run ended in.
    const RunResult resumed = game.play(scenarioFile("orv1_playthrough_resumed.txt"));
    EXPECT_TRUE(resumed.playedThrough());
    EXPECT_EQ(resumed.err, "");
    const RunResult third = game.play(scenarioFile("orv1_playthrough_third.txt"));
    EXPECT_TRUE(third.playedThrough());
    EXPECT_EQ(third.err, "");
}

TEST(Orv1Playthrough, TheSampleFromLooseFiles) {
    playThrough(sampleGameFiles("orv1"));
}

TEST(Orv1Playthrough, TheSamplePackedAsAGameShips) {
    playThrough(packAsShipped(sampleGameFiles("orv1")));
}

}  // namespace
}  // namespace kestrel::test
