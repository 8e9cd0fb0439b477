#include <gtest/gtest.h>

#include <sstream>

#include "support/app/sample_game.h"
#include "support/app/scenario.h"

namespace kestrel::test {
namespace {

/// The first line of the run's output that holds both texts.
std::string lineWith(const std::string& out, std::string_view first, std::string_view second) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(first) != std::string::npos && line.find(second) != std::string::npos) return line;
    }
    return {};
}

TEST(FirstGameNatives, WorkInTheRealProgram) {
    const Scenario game;
    for (const TestFile& file : sampleGameFiles("orv1")) game.write(file);
    // The script's Lua holds braces of its own, so only the screenshot's place is filled in.
    std::string script = scenarioFile("orv1_natives.txt");
    const std::string_view shotMark = "{menu.png}";
    script.replace(script.find(shotMark), shotMark.size(), game.path("menu.png"));
    const RunResult run = game.play(script, {"--config", "cheatmode=2abc", "--log", game.path("log.txt")});
    EXPECT_TRUE(run.passed());
    EXPECT_EQ(run.err, "");

    EXPECT_NE(lineWith(run.out, "Button \"player0\"", " on "), "");
    EXPECT_NE(lineWith(run.out, "Button \"player1\"", " on "), "");
    EXPECT_TRUE(run.says("[unimplemented] SubmitToServer"));

    const std::string log = game.folder().read("log.txt");
    for (const char* line : {"[audio] file audio/sfx/window_open.ogg", "[audio] file audio/sfx/Open.ogg",
                             "[audio] ambient audio/sfx/ship.ogg", "[audio] ambient stop"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(log.find("audio/sfx/train.ogg"), std::string::npos);

    // The greeting is drawn in red now: some of its pixels have red and next to no green or blue.
    const gfx::ImageData shot = game.image("menu.png");
    int red = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 400; ++x) {
            const std::uint8_t* pixel = &shot.pixels[(static_cast<std::size_t>(y) * shot.width + x) * 4];
            if (pixel[0] > 150 && pixel[1] < 60 && pixel[2] < 60) ++red;
        }
    }
    EXPECT_GT(red, 20);
}

}  // namespace
}  // namespace kestrel::test
