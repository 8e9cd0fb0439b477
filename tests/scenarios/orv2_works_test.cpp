#include <gtest/gtest.h>

#include <vector>

#include "support/app/sample_game.h"
#include "support/app/scenario.h"

namespace kestrel::test {
namespace {

void playTheWorks(const std::vector<TestFile>& files) {
    const Scenario game;
    for (const TestFile& file : files) game.write(file);
    const RunResult run =
        game.play(withScenarioPaths(game, scenarioFile("orv2_works.txt")), {"--log", game.path("log.txt")});
    ASSERT_TRUE(run.passed());
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(dumpsAsRecorded(run, "orv2_works_dumps.txt"));
    // The round's sounds go out under the second game's names.
    const std::string log = game.folder().read("log.txt");
    EXPECT_NE(log.find("[audio] file sfx/minigame_starting_bell.ogg"), std::string::npos);
    EXPECT_NE(log.find("[audio] file sfx/template_success.ogg"), std::string::npos);
    EXPECT_EQ(log.find("chocolate_making_game"), std::string::npos);
    EXPECT_NE(log.find("[audio] file sfx/factory_shut_down.ogg"), std::string::npos);

    // The gameplay tracks rotate at random, never one twice in a row.
    const std::string rotation = "[audio] music file music/gameplay";
    std::vector<char> tracks;
    for (std::size_t at = log.find(rotation); at != std::string::npos; at = log.find(rotation, at + 1)) {
        tracks.push_back(log[at + rotation.size()]);
        EXPECT_EQ(log.substr(at + rotation.size() + 1, 21), ".ogg once fade 0/1000");
    }
    ASSERT_GE(tracks.size(), 4u);
    for (std::size_t i = 1; i < tracks.size(); ++i) EXPECT_NE(tracks[i], tracks[i - 1]) << i;
    for (const char track : tracks) EXPECT_TRUE(track >= '1' && track <= '3') << track;
}

TEST(Orv2Works, EveryRoomFromLooseFiles) {
    playTheWorks(sampleGameFiles("orv2"));
}

TEST(Orv2Works, EveryRoomPackedAsAGameShips) {
    playTheWorks(packAsShipped(sampleGameFiles("orv2")));
}

}  // namespace
}  // namespace kestrel::test
