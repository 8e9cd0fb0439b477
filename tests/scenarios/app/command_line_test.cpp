/*
 * Runs the whole program with various command lines and compares exit code, output and error text
 * exactly. A refused command line ends with code 2 and prints only to the error stream, either
 * followed by the usage or alone when the message already says what to do. The guards that keep
 * automated runs and imports out of the real user folders are covered too. Because messages are
 * compared word for word, rewording one in the program means changing it here.
 */
#include <gmock/gmock.h>

#include "base/paths.h"
#include "support/app/scenario.h"

namespace kestrel::test {
namespace {

using Cases = std::initializer_list<std::pair<Arguments, std::string>>;

class CommandLine : public testing::Test {
protected:
    // Default user folders lie below the scenario's own "appdata", and the result is spelled the
    // way the program prints it.
    std::string defaultFolder(std::string_view name) const { return utf8Path(hostPath(game.path("appdata")) / name); }

    // The error must match in full, so a second message or a stray line on either stream fails as
    // well.
    void expectRefusal(const Arguments& arguments, const std::string& error) const {
        const RunResult run = game.run(arguments);
        EXPECT_EQ(std::tie(run.exitCode, run.out, run.err), std::tuple(2, "", error));
    }

    Scenario game;
};

TEST_F(CommandLine, HelpWinsOverVersionAndOverTheFolderGuards) {
    const RunResult version = game.run({"--version"});
    EXPECT_EQ(std::tie(version.exitCode, version.out, version.err), std::tuple(0, "quillory 1.1\n", ""));

    // Without a user folder "--headless" is refused, as a later test shows, yet asking for help
    // gets past that guard, and past the version request given before it.
    const RunResult help = game.run({"--version", "--headless", "-h"});
    EXPECT_TRUE(help.passed());
    EXPECT_THAT(help.out, testing::StartsWith("quillory 1.1\nusage: quillory [options]\n  --no-assets   "));
    EXPECT_TRUE(help.says("3 if not\n  --game orv3|orv2|orv1|zephyr which game the assets are"));
    // Fixes the length of the usage, so adding or removing a line there means changing this
    // number.
    EXPECT_EQ(help.count("\n"), 38);
}

TEST_F(CommandLine, AMistakeIsFollowedByTheUsage) {
    // Taken from the program itself, so the cases below need not repeat the text.
    const std::string usage = game.run({"--help"}).out;
    // Some cases hold two mistakes and fix which one is reported. "--scale 9 --what" complains
    // about the scale, which comes first. The incomplete finder probe is reported ahead of the
    // conflict between "--no-assets" and "--assets". A conflict is an error even together with
    // "--help".
    for (const auto& [arguments, error] : Cases{
             {{"--héadless"}, "unknown argument '--héadless'"},
             {{"--assets"}, "missing value for --assets"},
             {{"--game", "orv4"}, "--game must be orv3, orv2, orv1 or zephyr, got 'orv4'"},
             {{"--config", "a b"}, "--config must be key=value, got 'a b'"},
             {{"--scale", "9", "--what"}, "--scale must be a number from 1 to 8 (e.g. 1.5), got '9'"},
             {{"--seed", "-1"}, "--seed must be an integer from 0 to 4294967295, got '-1'"},
             {{"--frames", "0"}, "--frames must be a positive integer, got '0'"},
             {{"--display-size", "4X3"}, "--display-size must be WxH, e.g. 2560x1440, got '4X3'"},
             {{"--help", "--no-assets", "--finder", "--assets", "a"}, "--no-assets conflicts with --assets"},
             {{"--no-assets", "--finder"}, "--finder conflicts with --no-assets"},
             {{"--no-assets", "--assets", "a", "--pick-game", "orv1"},
              "--pick-game <variant> --pick-dir <folder> is a finder probe: it needs --pick-dir and no other automated "
              "flags"},
         }) {
        expectRefusal(arguments, "error: " + error + "\n\n" + usage);
    }
}

TEST_F(CommandLine, AnErrorThatSaysItAllStandsAlone) {
    const std::string prefs = game.path("old/prefs.dat");
    // Differs from the folder of the imported file only in letter case, and "tidewell" below
    // likewise from the name in its message, so both guards have to ignore case.
    const std::string inside = game.path("OLD/user");
    const std::string installed = game.path("tidewell/user");
    for (const auto& [arguments, error] : Cases{
             {{"--pick-game", "orv"}, "--pick-game must be orv1, orv2, orv3, orv3-rekindled or zephyr, got 'orv'"},
             {{"--headless"},
              "automated runs must not use the default user folder (" + defaultFolder("Orvanti3") +
                  "): pass --userdir <scratch dir>"},
             {{"--import-into-default"}, "--import-into-default only makes sense with --import-prefs"},
             {{"--import-prefs", prefs, "--userdir", inside},
              "--userdir " + inside +
                  " is the folder of the file being imported (or inside it): the import would write next to the "
                  "source; use a different folder"},
             {{"--import-prefs", prefs, "--userdir", installed},
              "--userdir " + installed +
                  " is inside a Tidewell folder, which holds the game's installed files: use a different folder"},
         }) {
        expectRefusal(arguments, "error: " + error + "\n");
    }
}

TEST_F(CommandLine, EveryDefaultUserFolderIsGuarded) {
    for (const std::string name : {"Orvanti1", "Orvanti2", "Orvanti3", "Orvanti3-Vanilla", "ZephyrRun"}) {
        // Upper case and a trailing slash must not slip past the guard. The message shows the
        // folder as it was given and then as the program spells it.
        const std::string given = game.path("APPDATA/" + name + "/");
        expectRefusal({"--frames", "1", "--userdir", given},
                      "error: --userdir " + given + " is the default user folder (" + defaultFolder(name) +
                          "), which automated runs must not use: pass --userdir <scratch dir>\n");
        // Naming a default folder explicitly counts as little as naming none: an import goes there
        // only with the extra flag.
        expectRefusal(
            {"--import-prefs", game.path("old/prefs.dat"), "--userdir", given},
            "error: --import-prefs writes into the user folder, so it needs --userdir <dir> other than the default (" +
                defaultFolder(name) + "); to import into your real profile pass --import-into-default as well\n");
    }
}

TEST_F(CommandLine, AnImportIsDeclinedAndTouchesNothing) {
    game.folder().write("old/prefs.dat", "data");
    // The extra flag gets the run past the folder guard, so it is the import itself that declines.
    // That is why the code is 1 and not the 2 of a refused command line.
    const RunResult run = game.run({"--import-prefs", game.path("old/prefs.dat"), "--import-into-default"});
    EXPECT_TRUE(run.exitedWith(1));
    EXPECT_TRUE(run.says("this version cannot import '" + game.path("old/prefs.dat") + "'"));
    // Even the parent of the user folders must not be created by a run that achieves nothing.
    EXPECT_FALSE(game.folder().has("appdata"));
}

}  // namespace
}  // namespace kestrel::test
