#include <gtest/gtest.h>

#include <string_view>
#include <utility>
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
    // What the offline and refused natives say: once per native, or once per ledger that was told.
    const std::pair<std::string_view, int> lines[] = {
        {"[user] SetUserName: rejected (index 99 or the name)", 1},
        {"[unimplemented] hsqSetGlobalLabel", 1},
        {"[unimplemented] SubmitScore (offline; nothing is submitted)", 1},
        {"[unimplemented] SubmitMedals (offline; nothing is submitted)", 1},
        {"[unimplemented] ViewGlobal (offline; the local list stays)", 1},
        {"[unimplemented] NextCategory (offline: the categories come from the server)", 1},
        {"[unimplemented] PreviousCategory (offline: the categories come from the server)", 1},
        {"[orv2] UpdateLedgerContents: 'Factories' is not a ledger tab (messages, factories, inventory)", 2},
        {"[orv2] SetLedgerMode: 'sea' is not a mode (port, map)", 2},
    };
    for (const auto& [line, times] : lines) EXPECT_EQ(run.count(line), times) << line;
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
