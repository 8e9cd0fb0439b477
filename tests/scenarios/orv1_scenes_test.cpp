#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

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

/// The lowest contrast of a text against what lies behind it, from a picture with the text and one without it: the
/// text's pixels are those that differ, its colour is the one that most of them have (the insides of the strokes),
/// and each of them counts with the pixel behind it. 0 when nothing differs.
double textContrast(const gfx::ImageData& with, const gfx::ImageData& without, gfx::RectI area) {
    std::vector<gfx::PointI> text;
    std::map<Rgba, int> colors;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            const Rgba pixel = pixelAt(with, x, y);
            if (colorDistance(pixel, pixelAt(without, x, y)) < 8) continue;
            text.push_back({x, y});
            ++colors[pixel];
        }
    }
    if (text.empty()) return 0;
    const Rgba color = std::ranges::max_element(colors, {}, [](const auto& entry) { return entry.second; })->first;
    double lowest = contrastRatio(color, pixelAt(without, text[0].x, text[0].y));
    for (const gfx::PointI point : text)
        lowest = std::min(lowest, contrastRatio(color, pixelAt(without, point.x, point.y)));
    return lowest;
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

    // Every text that was gold, a button's caption and the finale's cheer over the flying sweets read at 3:1 or more
    // against what lies behind them.
    const std::pair<std::string, gfx::RectI> texts[] = {
        {"money", {60, 342, 350, 40}},      {"win", {170, 280, 460, 24}},    {"popup", {207, 468, 220, 24}},
        {"countdown", {616, 118, 170, 60}}, {"counter", {616, 88, 170, 30}}, {"mode", {90, 428, 620, 30}},
        {"button", {600, 270, 160, 40}},    {"cheer", {100, 39, 600, 50}},
    };
    for (const auto& [name, area] : texts) {
        EXPECT_GE(textContrast(game.image(name + ".png"), game.image(name + "_plain.png"), area), 3.0) << name;
    }

    // The shop's popup has the frame of every other panel, whose dark outer edge lies along its top.
    const Rgba bark{107, 65, 41, 255};
    EXPECT_GT(pixelsNear(game.image("popup.png"), bark, 420, 424), 400);
    // The second row of missed ingredients, whose boxes end at y 212, lies clear of the mixer's panel.
    const Rgba coral{226, 98, 74, 255};
    EXPECT_GT(pixelsNear(game.image("misses.png"), coral, 196, 213), 100);
}

TEST(FirstGameScenes, FromLooseFiles) {
    playScenes(scenesGame());
}

TEST(FirstGameScenes, PackedAsAGameShips) {
    playScenes(packAsShipped(scenesGame()));
}

}  // namespace
}  // namespace kestrel::test
