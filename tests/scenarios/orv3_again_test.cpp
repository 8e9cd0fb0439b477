#include <gtest/gtest.h>

#include <string_view>

#include "support/app/sample_game.h"
#include "support/app/scenario.h"
#include "support/gfx/images.h"

namespace kestrel::test {
namespace {

TEST(SampleAgain, KeepsWhatThePlayerChoseAndEveryWayOut) {
    const Scenario game;
    for (const TestFile& file : sampleGameFiles()) game.write(file);
    const RunResult run =
        game.play(withScenarioPaths(game, scenarioFile("orv3_again.txt")), {"--log", game.path("log.txt")});
    ASSERT_TRUE(run.playedThrough());
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(game.folder().read("log.txt").find("[audio] missing file"), std::string::npos);
}

// The captain's moods are drawn over her frame 0. A pixel of a mood that is partly clear where frame 0 is opaque
// mixes the two, and shows as a seam on her face.
TEST(SampleAgain, TheCaptainsMoodsLeaveNoSeamOnHerFace) {
    const Scenario game;
    for (const TestFile& file : sampleGameFiles()) game.write(file);
    const gfx::ImageData sheet = game.image("assets/characters/captain.png");
    constexpr int kFrameWidth = 150;
    constexpr int kOpaque = 255;
    for (const int frame : {1, 2}) {
        int seams = 0;
        for (int y = 0; y < sheet.height; ++y) {
            for (int x = 0; x < kFrameWidth; ++x) {
                if (pixelAt(sheet, x, y)[3] != kOpaque) continue;
                const int alpha = pixelAt(sheet, frame * kFrameWidth + x, y)[3];
                seams += alpha > 0 && alpha < kOpaque ? 1 : 0;
            }
        }
        EXPECT_EQ(seams, 0) << "frame " << frame;
    }
}

}  // namespace
}  // namespace kestrel::test
