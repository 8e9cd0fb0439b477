/*
 * Checks the command line parser and the folder comparisons. The parser tests cover accepted
 * values, values just past each limit and the rule that automated runs must name a user folder.
 * The folder tests cover case, dot segments and both kinds of slash.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "app/folders.h"

// What the program says to a bad command line is tested in the scenarios.
namespace kestrel::app {
namespace {

TEST(CommandLine, ReadsValuesAndLetsTheLastOneWin) {
    // Repeats, leading zeros, values that contain "=" and a value that looks like an option are
    // packed into one line, so each must be read without disturbing its neighbours.
    const ParseResult parsed =
        parseCommandLine({"--scale", "8",        "--scale", "1.5",         "--seed",   "4294967295", "--frames",
                          "00012",   "--config", "a=b=c",   "--cheatmode", "--config", "a=",         "--display-size",
                          "16384x1", "--game",   "zephyr",  "--userdir",   "scratch",  "--log",      "--headless"});
    ASSERT_EQ(parsed.error, "");
    const Options& options = parsed.options;
    EXPECT_EQ(options.scale, 1.5);
    EXPECT_EQ(options.seed, 4294967295U);
    EXPECT_EQ(options.frames, 12);
    // Entries keep their order and their repeats, unlike the scale, where 1.5 replaces 8. The
    // split is at the first "=", so "a=b=c" gives "b=c", and "--cheatmode" adds an entry of its
    // own.
    EXPECT_EQ(options.config, (decltype(options.config){{"a", "b=c"}, {"cheatmode", "1"}, {"a", ""}}));
    EXPECT_EQ(std::pair(options.displayWidth, options.displayHeight), std::pair(16384, 1));
    EXPECT_EQ(options.game, "zephyr");
    EXPECT_TRUE(options.userDirGiven);
    // The word after "--log" is its value whatever it looks like, so headless stays off.
    EXPECT_EQ(options.log, "--headless");
    EXPECT_FALSE(options.headless);
}

TEST(CommandLine, RefusesValuesJustOutsideTheirRules) {
    // Several values sit one step past a limit: 4294967296 is one more than 32 unsigned bits hold,
    // and 2147483648 one more than a signed int of 32 bits. Others, such as "+2" and "2e0", are
    // numbers to the standard library but not to this parser.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"--scale", {"", "1,5", "+2", "8.01", "0.9", "1.2.3", "2e0"}},
        {"--seed", {"4294967296", "-1", "-0", " 1", "1x"}},
        {"--frames", {"0", "-3", "+3", "2147483648"}},
        {"--display-size", {"16385x100", "100X100", "100x", "100", "0x100", "1x1x1"}},
        {"--config", {"=1", "key", ""}},
        {"--game", {"orv3-rekindled", "ORV3"}},
    };
    for (const auto& [option, values] : cases) {
        for (const std::string& value : values) {
            EXPECT_TRUE(parseCommandLine({option, value}).error.starts_with(option + " must be ")) << option << value;
        }
    }
}

TEST(CommandLine, OnlyAutomatedRunsNeedAUserFolder) {
    // Each list must be refused by itself, as none of them gives a user folder.
    const std::vector<std::string> automated[] = {{"--headless"},     {"--script", "s"},
                                                  {"--frames", "1"},  {"--screenshot", "s"},
                                                  {"--dump-windows"}, {"--log-unimplemented", "l"},
                                                  {"--no-assets"},    {"--pick-game", "orv1", "--pick-dir", "d"}};
    for (const auto& arguments : automated) {
        EXPECT_TRUE(parseCommandLine(arguments).error.starts_with("automated runs must not")) << arguments[0];
    }
    EXPECT_EQ(parseCommandLine({"--run", "r", "--test-scene", "--test-text", "--add-game", "g", "--finder"}).error, "");
}

TEST(Folders, CompareByWholeSegmentsInAnyCase) {
    EXPECT_TRUE(isSameFolder("a/b", "./A/c/../B/"));
    EXPECT_TRUE(isPathInside("a/b/c", "A/b/"));
    EXPECT_TRUE(isPathInside("/a", "/"));
    // "a/bc" starts with the letters of "a/b" but is a different segment, and "a/b/.." leads back
    // out to "a".
    EXPECT_FALSE(isPathInside("a/bc", "a/b"));
    EXPECT_FALSE(isPathInside("a/b/..", "a/b"));
    EXPECT_TRUE(pathHasSegment("x\\TIDEWELL\\y", "Tidewell"));
    EXPECT_FALSE(pathHasSegment("x/Tidewell2/y", "Tidewell"));
}

}  // namespace
}  // namespace kestrel::app
