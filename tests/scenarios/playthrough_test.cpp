/*
 * Plays the sample from a script, checks its output and dumps, and then runs a second script in
 * the same folder. Pictures taken in the first run are searched for coin-coloured pixels, in areas
 * that come from the rectangles in that run's own dumps. The two tests feed the same steps with
 * loose and with packed files.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "support/app/sample_game.h"
#include "support/app/scenario.h"
#include "support/gfx/images.h"

namespace kestrel::test {
namespace {

/// A pixel of one of the slot machine's gold coins over the cream panel, at any alpha of the coin's life.
bool showsACoin(Rgba pixel) {
    // A gold of (240, 200, 100) passes, as 240 > 220, 100 < 160 and 200 - 100 > 60. A cream of
    // (251, 241, 220) fails on its blue.
    constexpr int kWarm = 220;
    constexpr int kBlueAtMost = 160;
    constexpr int kYellowOverBlue = 60;
    return pixel[0] > kWarm && pixel[2] < kBlueAtMost && pixel[1] - pixel[2] > kYellowOverBlue;
}

int coinPixels(const gfx::ImageData& shot, gfx::RectI area) {
    int count = 0;
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x) count += showsACoin(pixelAt(shot, x, y)) ? 1 : 0;
    }
    return count;
}

/// The coins that the machine pours out after a win fall below its cabinet and stay clear of its words and buttons.
void expectThePayoutClearOfTheControls(const Scenario& game, const RunResult& run) {
    const auto machine = dumpedCanvasRect(run.out, "SlotMachine ");
    const auto cabinet = dumpedCanvasRect(run.out, "image=\"image/slot_cabinet\"");
    ASSERT_TRUE(machine && cabinet);
    // A strip of 40 rows from the cabinet's lower edge, as wide as the machine. Coins must show in
    // it, or a picture without any coins would pass the checks of the controls below.
    const gfx::RectI underTheCabinet{machine->x, cabinet->bottom(), machine->w, 40};
    for (const std::string_view shotName : {"payout1.png", "payout2.png"}) {
        const gfx::ImageData shot = game.image(shotName);
        EXPECT_GT(coinPixels(shot, underTheCabinet), 0) << shotName;
        for (const std::string_view control : {"Text \"result\"", "Button \"spin\"", "Button \"done\""}) {
            const auto rect = dumpedCanvasRect(run.out, control);
            ASSERT_TRUE(rect) << control;
            EXPECT_EQ(coinPixels(shot, *rect), 0) << shotName << " " << control;
        }
    }
}

void playThrough(const std::vector<TestFile>& files) {
    const Scenario game;
    for (const TestFile& file : files) game.write(file);

    const RunResult first =
        game.play(withScenarioPaths(game, scenarioFile("playthrough.txt")), {"--config", "shiftseconds=6"});
    ASSERT_TRUE(first.playedThrough());
    EXPECT_TRUE(first.says("[app] exit: kQuitNow"));
    EXPECT_TRUE(first.says("audio music aurel/audio/tune.ogg"));
    EXPECT_EQ(first.err, "");
    EXPECT_TRUE(dumpsAsRecorded(first, "playthrough_dumps.txt"));
    expectThePayoutClearOfTheControls(game, first);

    // Starts from the files that the first run left in the folder; its dumps are not compared.
    EXPECT_TRUE(game.play(scenarioFile("playthrough_resumed.txt")).playedThrough());
}

TEST(Playthrough, TheSampleFromLooseFiles) {
    playThrough(sampleGameFiles());
}

TEST(Playthrough, TheSamplePackedAsAGameShips) {
    playThrough(packAsShipped(sampleGameFiles()));
}

}  // namespace
}  // namespace kestrel::test
