#include <gtest/gtest.h>

#include "sdk/user/text_files.h"
#include "support/app/sample_game.h"
#include "support/app/scenario.h"
#include "support/gfx/images.h"

namespace kestrel::test {
namespace {

/// The "audio music" lines of a run's dumps, in order.
std::vector<std::string> musicLines(const std::string& out) {
    std::vector<std::string> lines;
    for (std::size_t at = out.find("audio music "); at != std::string::npos; at = out.find("audio music ", at + 1)) {
        lines.push_back(out.substr(at, out.find('\n', at) - at));
    }
    return lines;
}

void switchBetweenGames(const std::vector<TestFile>& second, const std::vector<TestFile>& third) {
    const Scenario game;

    for (const TestFile& file : second) game.folder().write("two/assets/" + file.name, file.content);
    for (const TestFile& file : third) game.folder().write("three/assets/" + file.name, file.content);
    game.folder().write(
        "appdata/Quillory/games.cfg",
        sdk::serializePrefs({{"folder.orv2", game.path("two/assets")}, {"folder.orv3", game.path("three/assets")}}));
    // The script's own Lua has braces, so only the screenshots' names are replaced by their paths.
    std::string script = scenarioFile("orv2_switch.txt");
    for (const std::string name : {"map-first.png", "map-again.png", "status-first.png", "status-again.png"}) {
        const std::string braced = "{" + name + "}";
        script.replace(script.find(braced), braced.size(), game.path(name));
    }
    game.folder().write("script.txt", script);

    const RunResult run = game.run({"--headless", "--assets", game.path("two/assets"), "--userdir", game.path("user"),
                                    "--script", game.path("script.txt")});
    ASSERT_TRUE(run.passed()) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.says("[script] switch to orv3\n"));
    EXPECT_TRUE(run.says("[script] switch to orv2\n"));
    EXPECT_TRUE(run.neverSays("[script] FAIL"));

    // The second game's track plays until its run ends; the third game's first screen plays none of it, nor does the
    // second game's menu when it starts again.
    const std::vector<std::string> music = musicLines(run.out);
    ASSERT_EQ(music.size(), 3u);
    EXPECT_NE(music[0], "audio music none");
    const std::string track = music[0].substr(0, music[0].find(" stage="));
    EXPECT_EQ(music[1].find(track + " "), std::string::npos) << music[1];
    EXPECT_EQ(music[2].find(track + " "), std::string::npos) << music[2];

    // Velvet Cove coloured in on the first run's map; the new run has visited only the harbour, so its mask is made
    // anew and leaves the cove grey.
    const gfx::ImageData first = game.image("map-first.png");
    const gfx::ImageData again = game.image("map-again.png");
    EXPECT_GT(colorDistance(pixelAt(first, 600, 170), pixelAt(again, 600, 170)), 40);
    EXPECT_LE(colorDistance(pixelAt(first, 190, 420), pixelAt(again, 190, 420)), 2);

    // Production was animated in the first run only: there the row's bar is on its way down when the picture is
    // taken, while in the new run it sits still on the bottom line, at (100, 200).
    EXPECT_GT(colorDistance(pixelAt(game.image("status-first.png"), 100, 200),
                            pixelAt(game.image("status-again.png"), 100, 200)),
              40);
}

TEST(Orv2Switch, NothingOfARunReachesTheNextFromLooseFiles) {
    switchBetweenGames(sampleGameFiles("orv2"), sampleGameFiles("orv3"));
}

TEST(Orv2Switch, NothingOfARunReachesTheNextFromPackedFiles) {
    switchBetweenGames(packAsShipped(sampleGameFiles("orv2")), packAsShipped(sampleGameFiles("orv3")));
}

}  // namespace
}  // namespace kestrel::test
