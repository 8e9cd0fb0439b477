#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "support/app/sample_game.h"
#include "support/app/scenario.h"
#include "support/gfx/images.h"

namespace kestrel::test {
namespace {

/// The lowest contrast of a text of colour `ink` against what lies behind it: each pixel of the text in `area`
/// beside the same pixel of the shot `name`_bare.png, the same screen without the text.
double contrastBehind(const Scenario& game, std::string_view name, gfx::RectI area, Rgba ink) {
    const gfx::ImageData shot = game.image(std::string(name) + ".png");
    const gfx::ImageData bare = game.image(std::string(name) + "_bare.png");
    constexpr int kInkLike = 16;
    double lowest = 0;
    int pixels = 0;
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x) {
            if (colorDistance(pixelAt(shot, x, y), ink) > kInkLike) continue;
            const double ratio = contrastRatio(ink, pixelAt(bare, x, y));
            lowest = pixels++ == 0 ? ratio : std::min(lowest, ratio);
        }
    }
    EXPECT_GT(pixels, 0) << name << ": no pixel of the text";
    return lowest;
}

TEST(SampleAgain, KeepsWhatThePlayerChoseAndEveryWayOut) {
    const Scenario game;
    for (const TestFile& file : sampleGameFiles()) game.write(file);
    const RunResult run =
        game.play(withScenarioPaths(game, scenarioFile("orv3_again.txt")), {"--log", game.path("log.txt")});
    ASSERT_TRUE(run.playedThrough());
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(game.folder().read("log.txt").find("[audio] missing file"), std::string::npos);

    // The menu's greeting and buttons, and the ports' names as the clouds pass, stand out at 3:1 or more.
    constexpr Rgba kCocoa{61, 36, 25, 255};
    constexpr double kEnough = 3;
    const gfx::RectI portName{18, 8, 300, 44};
    EXPECT_GE(contrastBehind(game, "menu", {0, 158, 800, 30}, kCocoa), kEnough) << "greeting";
    EXPECT_GE(contrastBehind(game, "menu", {320, 240, 160, 40}, kOpaqueWhite), kEnough) << "Play";
    EXPECT_GE(contrastBehind(game, "marisol", portName, kCocoa), kEnough);
    EXPECT_GE(contrastBehind(game, "ambervale", portName, kOpaqueWhite), kEnough);
}

// Crates paid for and left shut when the game closes are the player's at the next visit, and only as many as are left.
TEST(SampleAgain, PaidCratesOutlastTheGameClosingOverThem) {
    const Scenario game;
    for (const TestFile& file : sampleGameFiles()) game.write(file);
    const std::string toTheMarket =
        "expect-window ui/mainmenu.lua\n click 400 260\n"
        "expect-window ui/portview.lua\n wait 2100\n click 150 280\n expect-window ui/market.lua\n";
    const std::string firstRun =
        "expect-window ui/mainmenu.lua\n click 400 260\n expect-window ui/name.lua\n type Ann\n"
        "key Return\n expect-window ui/portview.lua\n wait 2100\n click 150 280\n"
        "expect-window ui/market.lua\n click 392 377\n expect-window ui/crates.lua\n"
        "click 190 220\n quit\n";
    ASSERT_TRUE(game.play(firstRun).playedThrough());
    const RunResult again =
        game.play(toTheMarket +
                  "expect-label speech Your crates are still here, paid for. Open them when you like.\n"
                  "expect-lua 0 Player.money > 4000\n lua gPaid = Player.money\n"
                  "click 392 377\n expect-window ui/crates.lua\n"
                  "expect-lua 0 Player.money == gPaid\n expect-label title Pick two crates\n"
                  "click 260 220\n click 330 280\n expect-dump 500 rect=200,282,160,42 label=\"Done\"\n"
                  "key Escape\n expect-label speech A pleasure doing business with you!\n"
                  "expect-dump 0 label=\"Buy\"\n");
    EXPECT_TRUE(again.playedThrough());
    EXPECT_EQ(game.folder().read("user/profiles/Ann/save.txt").find("cratesOwed"), std::string::npos);
}

// A spin of the slot machine that a closing game cuts short is saved with its prize, as the stake is.
TEST(SampleAgain, ASpinCutShortKeepsItsPrize) {
    const Scenario game;
    for (const TestFile& file : sampleGameFiles()) game.write(file);
    const RunResult run = game.play(
        "expect-window ui/mainmenu.lua\n click 400 260\n expect-window ui/name.lua\n type Ann\n key Return\n"
        "expect-window ui/portview.lua\n lua Player.portName = 'ambervale' ShowView('portview')\n wait 2100\n"
        "click 420 280\n expect-window ui/slots.lua\n key Return\n wait 300\n expect-lua 0 Player.money == 4900\n"
        "lua WriteToFile('money.txt', Player.money + (Player.prizeOwed or 0))\n quit\n");
    ASSERT_TRUE(run.playedThrough());
    // The run's draw wins a prize, so that a save without it shows.
    const std::string money = game.folder().read("user/money.txt");
    EXPECT_GT(std::stoi(money), 4900);
    EXPECT_NE(game.folder().read("user/profiles/Ann/save.txt").find(",money=" + money + ","), std::string::npos)
        << money;
}

gfx::ImageData captainSheet() {
    const Scenario game;
    for (const TestFile& file : sampleGameFiles()) game.write(file);
    return game.image("assets/characters/captain.png");
}

// The captain's moods are drawn over her frame 0. A pixel of a mood that is partly clear where frame 0 is opaque
// mixes the two, and shows as a seam on her face.
TEST(SampleAgain, TheCaptainsMoodsLeaveNoSeamOnHerFace) {
    const gfx::ImageData sheet = captainSheet();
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

// A smile under brows drawn down to the middle reads as a scowl: the smiling captain's brows stand, at their inner
// ends, no lower than her plain face's.
TEST(SampleAgain, TheCaptainsSmileHasNoScowl) {
    const gfx::ImageData sheet = captainSheet();
    constexpr int kFrameWidth = 150;
    constexpr int kMiddle = 75;
    constexpr int kInnerEnd = 9;
    // The mean row of the brow's dark pixels in one column, above the eyes and below the hat.
    const auto browRow = [&](int frame, int x) {
        int sum = 0;
        int count = 0;
        for (int y = 60; y < 95; ++y) {
            const Rgba pixel = pixelAt(sheet, frame * kFrameWidth + x, y);
            if (pixel[3] != 255 || pixel[0] + pixel[1] + pixel[2] >= 250) continue;
            sum += y;
            ++count;
        }
        EXPECT_GT(count, 0) << "no brow in frame " << frame << " at " << x;
        return count == 0 ? 0.0 : static_cast<double>(sum) / count;
    };
    for (const int x : {kMiddle - kInnerEnd, kMiddle + kInnerEnd}) EXPECT_LE(browRow(2, x), browRow(0, x)) << x;
}

}  // namespace
}  // namespace kestrel::test
