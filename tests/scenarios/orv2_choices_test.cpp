#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "support/app/sample_game.h"
#include "support/app/scenario.h"
#include "support/gfx/images.h"

namespace kestrel::test {
namespace {

/// The lowest contrast of a text's colour against what lies behind its words: `bare` is the same screen without the
/// text, and the words are the pixels of `area` that differ between the two, with two pixels around them.
double lowestContrast(const gfx::ImageData& shot, const gfx::ImageData& bare, gfx::RectI area, Rgba text) {
    int left = area.right();
    int right = area.x - 1;
    int top = area.bottom();
    int bottom = area.y - 1;
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x) {
            if (colorDistance(pixelAt(shot, x, y), pixelAt(bare, x, y)) <= 8) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < left) return 0;  // no words to be seen at all
    double lowest = std::numeric_limits<double>::infinity();
    for (int y = top - 2; y <= bottom + 2; ++y) {
        for (int x = left - 2; x <= right + 2; ++x) lowest = std::min(lowest, contrastRatio(pixelAt(bare, x, y), text));
    }
    return lowest;
}

TEST(Orv2Choices, EachButtonDoesWhatItShowsAndKeepsWhatThePlayerChose) {
    const Scenario game;
    for (const TestFile& file : sampleGameFiles("orv2")) game.write(file);
    const RunResult run =
        game.play(withScenarioPaths(game, scenarioFile("orv2_choices.txt")), {"--log", game.path("log.txt")});
    ASSERT_TRUE(run.passed());
    EXPECT_EQ(run.err, "");
    // Every button, crate and room of the run plays a sound that the tree holds.
    EXPECT_EQ(game.folder().read("log.txt").find("[audio] missing file"), std::string::npos);
    EXPECT_NE(game.folder().read("user/profiles/Captain/prefs.txt").find("musiclevel\t400\n"), std::string::npos);

    const RunResult resumed = game.play(withScenarioPaths(game, scenarioFile("orv2_choices_resumed.txt")));
    EXPECT_TRUE(resumed.passed());
    EXPECT_EQ(resumed.err, "");

    constexpr Rgba kCream{251, 241, 220, 255};
    constexpr Rgba kGold{243, 184, 65, 255};
    constexpr Rgba kAmber{150, 90, 20, 255};
    constexpr double kReadable = 3.0;
    const gfx::ImageData port = game.image("port.png");
    const gfx::ImageData bare = game.image("port_bare.png");
    // Where the port's script lays out its name, date and money.
    EXPECT_GE(lowestContrast(port, bare, {20, 10, 300, 34}, kCream), kReadable) << "port name";
    EXPECT_GE(lowestContrast(port, bare, {20, 44, 300, 24}, kGold), kReadable) << "date";
    EXPECT_GE(lowestContrast(port, bare, {480, 10, 300, 34}, kCream), kReadable) << "money";
    // Ann's caption begins below the lowest pixel of her frame's bottom corners.
    const gfx::ImageData works = game.image("works.png");
    const gfx::ImageData worksBare = game.image("works_bare.png");
    const Rgba panel = pixelAt(worksBare, 150, 360);
    int frameBottom = 0;
    int captionTop = 600;
    for (int y = 290; y < 360; ++y) {
        for (int x = 90; x < 290; ++x) {
            if (x < 130 && colorDistance(pixelAt(worksBare, x, y), panel) > 24) frameBottom = std::max(frameBottom, y);
            if (colorDistance(pixelAt(works, x, y), pixelAt(worksBare, x, y)) > 8) captionTop = std::min(captionTop, y);
        }
    }
    EXPECT_GT(captionTop, frameBottom + 2) << "Ann's caption";
    // Stopped, the belts of the production stand still; set going again, they move.
    EXPECT_TRUE(game.image("belts_still.png").pixels == game.image("belts_still_later.png").pixels);
    EXPECT_FALSE(game.image("belts_running.png").pixels == game.image("belts_running_later.png").pixels);
    // The credits' first line of words under the title runs on across the middle, where two columns leave a gap.
    const gfx::ImageData credits = game.image("credits.png");
    const Rgba background = pixelAt(credits, 400, 200);
    int words = 0;
    for (int y = 300; y < 326; ++y) {
        for (int x = 380; x < 470; ++x) words += colorDistance(pixelAt(credits, x, y), background) > 40 ? 1 : 0;
    }
    EXPECT_GT(words, 50) << "the credits' first line";
    const auto hint = dumpedCanvasRect(run.out, "Text \"quest_text\"");
    ASSERT_TRUE(hint);
    EXPECT_GE(lowestContrast(game.image("ledger.png"), game.image("ledger_bare.png"), *hint, kAmber), kReadable);
}

}  // namespace
}  // namespace kestrel::test
