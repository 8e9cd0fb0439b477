#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "support/app/sample_game.h"
#include "support/app/scenario.h"
#include "support/gfx/images.h"

namespace kestrel::test {
namespace {

/// The first and last columns of an area that hold a pixel for which `wanted` holds; {0, -1} when there are none.
std::pair<int, int> columnsWhere(const gfx::ImageData& shot, gfx::RectI area, bool (*wanted)(Rgba)) {
    std::pair<int, int> columns{0, -1};
    for (int x = area.x; x < area.right(); ++x) {
        for (int y = area.y; y < area.bottom(); ++y) {
            if (!wanted(pixelAt(shot, x, y))) continue;
            if (columns.second < columns.first) columns.first = x;
            columns.second = x;
            break;
        }
    }
    return columns;
}

/// Each book's tab of the ledger shows its word in the middle of its picture.
void expectTheTabWordsOnTheirPictures(const gfx::ImageData& shot, const RunResult& run) {
    for (const std::string_view tab :
         {"Button \"btn_messages\"", "Button \"btn_factories\"", "Button \"btn_inventory\""}) {
        const auto button = dumpedCanvasRect(run.out, tab);
        ASSERT_TRUE(button) << tab;
        // Wider than the button, so that a picture or a word beside it counts too.
        const gfx::RectI around{button->x - 20, button->y, button->w + 40, button->h};
        const auto picture = columnsWhere(shot, around, [](Rgba pixel) {
            constexpr Rgba kPanel{251, 241, 220, 255};
            constexpr int kUnlikeThePanel = 60;
            return colorDistance(pixel, kPanel) > kUnlikeThePanel;
        });
        const auto word = columnsWhere(shot, around, [](Rgba pixel) {
            constexpr int kWhite = 235;
            return std::min({pixel[0], pixel[1], pixel[2]}) >= kWhite;
        });
        ASSERT_LE(picture.first, picture.second) << tab;
        ASSERT_LE(word.first, word.second) << tab;
        // Sums of the two edges, so the middles are compared to the half pixel.
        EXPECT_NEAR(word.first + word.second, picture.first + picture.second, 4) << tab;
    }
}

void playTheWorks(const std::vector<TestFile>& files) {
    const Scenario game;
    for (const TestFile& file : files) game.write(file);
    const RunResult run =
        game.play(withScenarioPaths(game, scenarioFile("orv2_works.txt")), {"--log", game.path("log.txt")});
    ASSERT_TRUE(run.passed());
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(dumpsAsRecorded(run, "orv2_works_dumps.txt"));
    expectTheTabWordsOnTheirPictures(game.image("ledger.png"), run);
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
    // Every sound of the rooms, from the buttons to the crates and the eighth miss, is in the tree.
    EXPECT_EQ(log.find("[audio] missing file"), std::string::npos);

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
