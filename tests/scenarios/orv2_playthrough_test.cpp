/*
 * Plays a scripted run of the orv2 sample and then a second script in the same scenario folder, so
 * the second run starts from what the first one saved. Both runs' dumps are held against recorded
 * ones, and the last check compares two pictures pixel by pixel. The two tests differ only in
 * whether the files are loose or packed.
 */
#include <gtest/gtest.h>

#include "support/app/sample_game.h"
#include "support/app/scenario.h"
#include "support/gfx/images.h"

namespace kestrel::test {
namespace {

/// The largest difference of a channel between two regions of the same size.
int largestDifference(const gfx::ImageData& a, gfx::PointF atA, const gfx::ImageData& b, gfx::PointF atB, int width,
                      int height) {
    int largest = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgba first = pixelAt(a, static_cast<int>(atA.x) + x, static_cast<int>(atA.y) + y);
            const Rgba second = pixelAt(b, static_cast<int>(atB.x) + x, static_cast<int>(atB.y) + y);
            largest = std::max(largest, colorDistance(first, second));
        }
    }
    return largest;
}

void playThrough(const std::vector<TestFile>& files) {
    const Scenario game;
    for (const TestFile& file : files) game.write(file);

    const RunResult first =
        game.play(withScenarioPaths(game, scenarioFile("orv2_playthrough.txt")), {"--log", game.path("first.log")});
    // A failure returns here, since the resumed run needs the save that this run leaves behind.
    ASSERT_TRUE(first.playedThrough());
    EXPECT_TRUE(first.says("[app] exit: kQuitNow"));
    EXPECT_TRUE(first.says("[save] saved slot 0: quest=1 weeks=3 questWeek=0"));
    EXPECT_EQ(first.err, "");
    EXPECT_TRUE(dumpsAsRecorded(first, "orv2_playthrough_dumps.txt"));
    const std::string log = game.folder().read("first.log");
    EXPECT_NE(log.find("[audio] music file music/gameplay"), std::string::npos);
    // The line is matched letter for letter, with both spaces before "ignored".
    EXPECT_NE(log.find("[audio] music state 'normal'  ignored (already set)"), std::string::npos);

    const RunResult resumed = game.play(withScenarioPaths(game, scenarioFile("orv2_playthrough_resumed.txt")));
    EXPECT_TRUE(resumed.playedThrough());
    EXPECT_EQ(resumed.err, "");
    EXPECT_TRUE(dumpsAsRecorded(resumed, "orv2_playthrough_resumed_dumps.txt"));
    // The sign that the second process composed from the save shows the editor's preview, pixel for pixel.
    EXPECT_EQ(largestDifference(game.image("preview.png"), {225, 50}, game.image("sign.png"), {395, 60}, 350, 200), 0);
}

TEST(Orv2Playthrough, TheSampleFromLooseFiles) {
    playThrough(sampleGameFiles("orv2"));
}

TEST(Orv2Playthrough, TheSamplePackedAsAGameShips) {
    playThrough(packAsShipped(sampleGameFiles("orv2")));
}

}  // namespace
}  // namespace kestrel::test
