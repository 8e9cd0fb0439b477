/*
 * Checks the built-in test scene pixel by pixel, and the test scripts that drive the program, in
 * runs without a main script. A table of landmarks in canvas coordinates is mapped into each
 * screenshot by the scale and offset expected for its window, so one table serves every size. The
 * later tests turn to the scripts themselves: how input is traced, how mistakes are listed, and
 * which failures change the exit code.
 */
#include <gmock/gmock.h>

#include "base/numbers.h"
#include "support/app/scenario.h"
#include "support/gfx/images.h"

namespace kestrel::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// A point on the 800x600 canvas and the colour expected there.
struct Landmark {
    float x, y;
    Rgba color;
};

constexpr Rgba kBackdrop{24, 24, 40, 255};

// The corner points mirror each other: 787 is 799 - 12 and 587 is 599 - 12.
constexpr Landmark kLandmarks[] = {
    {0, 300, kBackdrop},
    {12, 12, {220, 40, 40, 255}},
    {787, 12, {40, 200, 60, 255}},
    {12, 587, {50, 90, 230, 255}},
    {787, 587, {240, 220, 40, 255}},
    {400, 300, {200, 120, 40, 255}},
    {320, 470, {124, 74, 40, 255}},
    {370, 470, {12, 12, 20, 255}},
    {470, 470, {124, 74, 40, 255}},
    {610, 430, {255, 0, 255, 255}},
    {630, 430, kGreen},
    {630, 410, kBackdrop},
    {645, 430, kBackdrop},
};

/// The canvas is `scale` times its size, and as far from the image's corner as `left` and `top` say.
void expectScene(const gfx::ImageData& image, int width, int height, int left, int top, double scale) {
    // A wrong size ends the check here, before pixels are read at places that the image may not
    // have.
    ASSERT_EQ(std::pair(image.width, image.height), std::pair(width, height));
    // With scale 1.8 and left 240, the canvas centre 400, 300 is read at 960, 540, the centre of a
    // 1920x1080 image.
    for (const auto& [x, y, color] : kLandmarks) {
        EXPECT_LE(colorDistance(pixelAt(image, left + saturate(x * scale), top + saturate(y * scale)), color), 1)
            << "at " << x << ", " << y << " in " << width << "x" << height;
    }
    if (left == 0 && top == 0) return;
    // Reads the black bars right beside the canvas's upper left and lower right corners. With left
    // 240 and top 0 in 1920x1080 these are 239, 0 and 1680, 1079, as the canvas covers columns 240
    // to 1679. The limits of 0 and 1 keep the side without a bar inside the image.
    EXPECT_EQ(pixelAt(image, std::max(left - 1, 0), std::max(top - 1, 0)), kOpaqueBlack);
    EXPECT_EQ(pixelAt(image, width - std::max(left, 1), height - std::max(top, 1)), kOpaqueBlack);
}

TEST(TestScene, IsOneExactFrameOfARunWithoutAssets) {
    const Scenario game;
    // The file name is not plain ASCII, so it must survive the command line, the console text and
    // the file system.
    const RunResult run = game.run({"--headless", "--userdir", game.path("user"), "--screenshot", game.path("ü.png")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "[display] headless, scale 1, logical 800x600\n[screenshot] " + game.path("ü.png") +
                           " 800x600\n[app] exit after 1 frames\n");
    EXPECT_THAT(run.err,
                testing::StartsWith("no game assets found: showing the test scene (an automated run never opens "
                                    "the launcher); pass --assets <dir>\n"));

    const gfx::ImageData image = game.image("ü.png");
    expectScene(image, 800, 600, 0, 0, 1);
    // A white line one pixel wide runs one pixel inside the canvas edge: column 1 is white, while
    // columns 0 and 2 show the backdrop.
    EXPECT_EQ(pixelAt(image, 1, 300), kOpaqueWhite);
    EXPECT_EQ(pixelAt(image, 798, 598), kOpaqueWhite);
    EXPECT_EQ(pixelAt(image, 2, 300), kBackdrop);
    EXPECT_EQ(pixelAt(image, 60, 60), kBackdrop);
}

TEST(TestScene, IsLetterboxedInEveryWindowAndInFullscreen) {
    const Scenario game;
    const auto shot = [&](const char* name) { return "\n screenshot " + game.path(name) + "\n"; };
    const RunResult run = game.play(shot("start.png") + "key F11\n resize 1000 600" + shot("wide.png") +
                                        "resize 1200 1000" + shot("tall.png") + "screenshot-logical " +
                                        game.path("logical.png") + "\n key alt+Return" + shot("full.png"),
                                    {"--fullscreen", "--display-size", "1920x1080"});
    ASSERT_TRUE(run.passed());
    EXPECT_TRUE(
        run.says("[display] fullscreen off, output 800x600\n[display] resized, output 1000x600, scale 1.000\n"));
    EXPECT_TRUE(run.says("[display] fullscreen on, output 1920x1080\n"));
    // The smaller ratio of the two sides sets the scale and the rest is split in two: 1080 / 600 =
    // 1.8, 800 * 1.8 = 1440, and (1920 - 1440) / 2 = 240. The tall window gets 1200 / 800 = 1.5
    // and bars of (1000 - 900) / 2 = 50.
    expectScene(game.image("start.png"), 1920, 1080, 240, 0, 1.8);
    expectScene(game.image("wide.png"), 1000, 600, 100, 0, 1);
    expectScene(game.image("tall.png"), 1200, 1000, 0, 50, 1.5);
    // Taken while the window was 1200x1000, yet it has the canvas's own size and no bars.
    expectScene(game.image("logical.png"), 800, 600, 0, 0, 1);
    expectScene(game.image("full.png"), 1920, 1080, 240, 0, 1.8);
}

TEST(TestScene, DrawsItsTexturesWhenAllThreeAreThere) {
    // The clear right half lets the backdrop through, which tests blending and shows which way
    // round the image is drawn.
    const gfx::ImageData halves = paintImage(64, 64, [](int x, int) { return x < 32 ? kRed : kClear; });
    const Scenario game{{"image/checker.png", gfx::encodePng(halves)}, {"image/quads.png", solidPng(4, 4, kBlue)}};
    const Arguments arguments{"--test-scene", "--screenshot", game.path("a.png")};
    EXPECT_TRUE(game.play("", arguments).says("[scene] --test-scene textures not available"));
    // Two of the three textures are not enough, so nothing is drawn at this spot. The image has to
    // be read now, because the next run writes to the same file.
    EXPECT_EQ(pixelAt(game.image("a.png"), 110, 430), kBackdrop);

    game.write({"image/white.png", solidPng(4, 4)});
    EXPECT_TRUE(
        game.play("", arguments).says("[script] no ui/mainloop.lua in the assets, running without a script host\n"));
    const gfx::ImageData image = game.image("a.png");
    // The first four points show the image twice: at y 430 red is on the left, at y 510 on the
    // right, so the lower one is mirrored.
    const Landmark textured[] = {{110, 430, kRed},
                                 {150, 430, kBackdrop},
                                 {110, 510, kBackdrop},
                                 {150, 510, kRed},
                                 {230, 430, kBlue},
                                 {320, 420, {255, 128, 0, 255}},
                                 {520, 470, {124, 74, 40, 255}},
                                 {370, 420, {140, 140, 148, 255}}};
    for (const auto& [x, y, color] : textured) {
        EXPECT_LE(colorDistance(pixelAt(image, saturate(x), saturate(y)), color), 2) << x << ", " << y;
    }
}

TEST(TestScripts, TheirInputIsTracedInTheLogFileOnly) {
    const Scenario game;
    // In a window of 1000x600 the canvas starts at column 100, so the window position 50, 300 is
    // -50, 300 on the canvas, outside it. The plain click is given in canvas coordinates already.
    const char* script = "resize 1000 600\n click-window 50 300\n click 10 20\n key shift+a\n type é";
    const RunResult run = game.play(script, {"--log", game.path("run.log")});
    EXPECT_TRUE(run.passed());
    EXPECT_TRUE(run.neverSays("[input]"));
    const std::string log = game.folder().read("run.log");
    for (const char* line :
         {"[input] mouse-down -50 300 button 1 (outside)\n", "[input] mouse-up 10 20 button 1\n", "[input] key A\n",
          "[input] text \"A\"\n", "[input] text \"é\"\n", "[app] exit after 3 frames\n"}) {
        EXPECT_THAT(log, HasSubstr(std::string("ms] ") + line));
    }
    EXPECT_THAT(log, Not(HasSubstr("mouse-move")));

    // Mouse moves are left out of the log unless --log-input asks for them.
    game.play(script, {"--log", game.path("run.log"), "--log-input"});
    EXPECT_THAT(game.folder().read("run.log"), HasSubstr("ms] [input] mouse-move 10 20\n"));
}

TEST(TestScripts, EveryErrorIsListedBeforeAWindowOpens) {
    const Scenario game;
    const RunResult run = game.play("jump\n click 1 2\n key Nothing\n");
    const std::string path = game.path("script.txt");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, path + ": line 1: unknown command 'jump'\n" + path + ": line 3: unknown key 'Nothing'\n");
    EXPECT_TRUE(run.neverSays("[display]"));
}

TEST(TestScripts, AFailureExitsWithOneAndWritesNoLastFrame) {
    const Scenario game;
    // An expectation that times out, a command that needs a script host, and a file in a folder
    // that does not exist. The timeout of 100 ms spans six frames.
    const std::pair<std::string, std::string> cases[] = {
        {"expect-sprite ship 1 100", "[script] FAIL expect-sprite ship 1 (found 0 after the timeout, frame 7)\n"},
        {"lua x = 1", "script line 1: 'lua' needs a script host\n"},
        {"screenshot " + game.path("no/a.png"), "could not write PNG '" + game.path("no/a.png") + "'\n"},
    };
    for (const auto& [script, message] : cases) {
        const RunResult run = game.play(script, {"--screenshot", game.path("last.png")});
        EXPECT_TRUE(run.exitedWith(1));
        EXPECT_TRUE(run.says(message));
    }
    EXPECT_FALSE(game.folder().has("last.png"));

    // Three frames end long before the wait does. An expectation that was never reached counts as
    // failed, so a run that is cut short cannot pass by accident.
    const RunResult stopped = game.play("wait 1000\n expect-window menu", {"--frames", "3"});
    EXPECT_TRUE(stopped.exitedWith(1));
    EXPECT_TRUE(stopped.says("[script] FAIL expect-window menu (the app stopped first)\n"));
}

}  // namespace
}  // namespace kestrel::test
