#include <gtest/gtest.h>

#include <cstdlib>

#include "base/files.h"
#include "base/text.h"
#include "support/app/sample_game.h"
#include "support/app/scenario.h"
#include "support/base/project_paths.h"
#include "support/gfx/images.h"

namespace kestrel::test {
namespace {

std::string scenarioFile(const std::string& name) {
    return std::string(asText(readWholeFile(sourcePath("tests/scenarios/" + name)).value()));
}

/// The first game's sample, with a factory of one tray beside it, where every shot to the left misses.
std::vector<TestFile> scenesGame() {
    std::vector<TestFile> files = sampleGameFiles("orv1");
    files.emplace_back("ui/misses.lua", scenarioFile("orv1_misses.lua"));
    return files;
}

/// The pixels of a row band of the picture that are near this colour.
int pixelsNear(const gfx::ImageData& image, Rgba color, int top, int bottom) {
    constexpr int kTolerance = 16;
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgba pixel = pixelAt(image, x, y);
            bool near = true;
            for (int channel = 0; channel < 3; ++channel)
                near &= std::abs(pixel[channel] - color[channel]) <= kTolerance;
            count += near ? 1 : 0;
        }
    }
    return count;
}

void playScenes(const std::vector<TestFile>& files) {
    const Scenario game;
    for (const TestFile& file : files) game.write(file);
    const RunResult run = game.play(withScenarioPaths(game, scenarioFile("orv1_scenes.txt")));
    EXPECT_TRUE(run.playedThrough());
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.says("audio/sfx/factory_shut_down.ogg"));
    EXPECT_TRUE(run.says("audio/sfx/train.ogg"));

    // The credits open on the game's name, in the header colour of ui/credits.lua, on the window's first line.
    const Rgba header{184, 120, 64, 255};
    const int creditsTop = 130;
    EXPECT_GT(pixelsNear(game.image("credits.png"), header, creditsTop, creditsTop + 18), 20);
}

TEST(FirstGameScenes, FromLooseFiles) {
    playScenes(scenesGame());
}

TEST(FirstGameScenes, PackedAsAGameShips) {
    playScenes(packAsShipped(scenesGame()));
}

}  // namespace
}  // namespace kestrel::test
