#include <gtest/gtest.h>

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
}

TEST(Orv2Works, EveryRoomFromLooseFiles) {
    playTheWorks(sampleGameFiles("orv2"));
}

TEST(Orv2Works, EveryRoomPackedAsAGameShips) {
    playTheWorks(packAsShipped(sampleGameFiles("orv2")));
}

}  // namespace
}  // namespace kestrel::test
