#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "gfx/geometry.h"
#include "support/app/sample_game.h"
#include "support/app/scenario.h"
#include "support/gfx/images.h"

namespace kestrel::test {
namespace {

/// The number of pixels in the rectangle for which `matches` holds.
int countPixels(const gfx::ImageData& picture, gfx::RectI area, const std::function<bool(const Rgba&)>& matches) {
    int count = 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) count += matches(pixelAt(picture, x, y));
    }
    return count;
}

/// The sample's screens as a player meets them: nothing covered, nothing pale on pale, nothing out of sight.
void expectReadableScreens(const Scenario& game) {
    // Both slider rails run under the knob's whole travel, from the slider's left end to its right end.
    const gfx::ImageData options = game.image("options.png");
    for (const int y : {317, 377}) {
        for (const int x : {334, 526}) {
            const Rgba rail = pixelAt(options, x, y);
            EXPECT_GT(rail[0], rail[2] + 20) << "the brown rail at " << x << "," << y;
        }
    }
    // The player's name sits inside its field, clear of the field's top edge, and is there to be read.
    const gfx::ImageData players = game.image("players.png");
    const auto dark = [](const Rgba& p) { return p[0] + p[1] + p[2] < 300; };
    EXPECT_EQ(countPixels(players, {305, 406, 90, 5}, dark), 0) << "the name's top against the field's edge";
    EXPECT_GT(countPixels(players, {305, 411, 90, 16}, dark), 20) << "the name in its field";
    // The pause's panel hides the tutorial's words beneath it, and Resume looks like a button.
    const gfx::ImageData paused = game.image("paused_tutorial.png");
    EXPECT_LT(colorDistance(pixelAt(paused, 240, 300), Rgba{20, 32, 60, 255}), 8) << "the panel, solid";
    // The tutorial's box is no wider than the panel: none of its edge shows beside it, left or right.
    for (const int x : {205, 595}) {
        EXPECT_LT(colorDistance(pixelAt(paused, x, 300), Rgba{20, 32, 60, 255}), 8) << "the panel at " << x;
    }
    const Rgba resume = pixelAt(paused, 320, 345);
    EXPECT_TRUE(resume[0] > 100 && resume[0] > resume[2] + 40) << "the caramel face of Resume";
    // A switched-off page button greys and stays in sight.
    const Rgba back = pixelAt(game.image("help_first.png"), 230, 475);
    EXPECT_GT(back[0] + back[1] + back[2], 250) << "Back on the first page";
    EXPECT_LT(std::abs(back[0] - back[2]), 40) << "grey";
    // The current level's globe is no white disc, and its number stands out on it, light in a dark outline.
    const gfx::ImageData map = game.image("map.png");
    EXPECT_LT(pixelAt(map, 150, 415)[0], 160) << "the globe beside its number";
    EXPECT_GT(countPixels(map, {153, 407, 11, 16}, [](const Rgba& p) { return p[0] + p[1] + p[2] < 300; }), 3);
    EXPECT_GT(countPixels(map, {153, 407, 11, 16}, [](const Rgba& p) { return p[0] + p[1] + p[2] > 500; }), 3);
    // Hovered while it glows, the number stays white, and the pin's tip ends above the row of globes.
    const auto white = [](const Rgba& p) { return std::min({p[0], p[1], p[2]}) > 200; };
    EXPECT_GT(countPixels(map, {153, 407, 11, 16}, white), 3);
    EXPECT_GT(colorDistance(pixelAt(map, 183, 400), Rgba{61, 36, 25, 255}), 60) << "land, not the tip";
    // The plot's page leaves the Leave button whole: its face has one colour from end to end.
    const gfx::ImageData story = game.image("story.png");
    EXPECT_LT(colorDistance(pixelAt(story, 30, 565), pixelAt(story, 190, 565)), 24);
    // The credits open with their title in the header's gold on their first visible line.
    const gfx::ImageData credits = game.image("credits_start.png");
    EXPECT_GT(countPixels(credits, {120, 140, 560, 22}, [](const Rgba& p) { return p[0] > 200 && p[2] < 130; }), 20);
}

void playThrough(const std::vector<TestFile>& files) {
    const Scenario game;
    writeSpinOff(game, files);
    game.folder().write("user/hiscore.dat", spinOffFiledScores());

    const RunResult first =
        game.play(withScenarioPaths(game, scenarioFile("zephyr_playthrough.txt")), {"--log", game.path("first.log")});
    ASSERT_TRUE(first.playedThrough());
    EXPECT_TRUE(first.says("[app] exit: kQuitNow"));
    EXPECT_EQ(first.err, "");
    EXPECT_TRUE(dumpsAsRecorded(first, "zephyr_playthrough_dumps.txt"));
    const std::string log = game.folder().read("first.log");
    EXPECT_NE(log.find("[audio] voice audio/music/theme.ogg group=music loop=1"), std::string::npos);
    EXPECT_NE(log.find("VRewardNotify \"reward_notify\""), std::string::npos) << "the pop-up of the earned trophies";
    EXPECT_EQ(log.find("zones/zones.xml"), std::string::npos) << "the shop floor's walk graph loads without a word";

    // The tutorial dims the cream wall of the shop.
    EXPECT_LT(pixelAt(game.image("tutorial.png"), 400, 150)[0], 200);
    const gfx::ImageData trophies = game.image("trophies.png");
    EXPECT_GT(pixelAt(trophies, 550, 250)[0], 200) << "the gold medal, earned";
    EXPECT_GT(pixelAt(game.image("trophies_back.png"), 550, 250)[0], 200) << "lit at once, back from the switches";
    // The names of the filed scores are drawn in the table.
    const gfx::ImageData scores = game.image("scores.png");
    int ink = 0;
    for (int x = 240; x < 300; ++x) ink += pixelAt(scores, x, 182)[0] > 200;
    EXPECT_GT(ink, 5);
    expectReadableScreens(game);

    const RunResult resumed = game.play(withScenarioPaths(game, scenarioFile("zephyr_playthrough_resumed.txt")),
                                        {"--log", game.path("resumed.log")});
    EXPECT_TRUE(resumed.playedThrough());
    // The pre-level screen's preview shows the hovered teal paint on the counter.
    EXPECT_GT(pixelAt(game.image("prelevel.png"), 540, 320)[2], 100);
    EXPECT_TRUE(resumed.says("[app] exit: kQuitNow"));
    EXPECT_EQ(game.folder().read("resumed.log").find("[audio] missing file"), std::string::npos)
        << "the purchase of the paint has its sound";
    EXPECT_TRUE(resumed.says("[zephyr] LaunchPrivacyPolicy: no browser is opened (the page is gone)"));
    EXPECT_EQ(resumed.err, "");
}

TEST(ZephyrPlaythrough, TheSampleFromLooseFiles) {
    playThrough(spinOffSampleFiles());
}

TEST(ZephyrPlaythrough, TheSamplePackedAsAGameShips) {
    playThrough(packAsShipped(spinOffSampleFiles()));
}

}  // namespace
}  // namespace kestrel::test
