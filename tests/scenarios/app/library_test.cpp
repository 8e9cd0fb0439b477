/*
 * Tests the list of installed games: recognising a game in a folder, adding it, saving the list
 * and starting from it. The tests build small game trees in a temporary folder, run the program on
 * them and read the list file back through the same parser the SDK offers. Each run is a new
 * process, so what one run leaves for the next travels through that file. The last tests check
 * when a launcher may open and when it must not.
 */
#include <gmock/gmock.h>

#include "base/paths.h"
#include "sdk/user/text_files.h"
#include "support/app/game_trees.h"
#include "support/app/scenario.h"
#include "support/assets/asset_writers.h"
#include "support/gfx/images.h"

// The launcher and the switcher in a real window are tested by scripts/test-desktop.
namespace kestrel::test {
namespace {

// Relative to the scenario's temporary folder, which stands in for the user's real application
// data.
constexpr char kLibraryFile[] = "appdata/Quillory/games.cfg";

class Library : public testing::Test {
protected:
    /// As the program spells it.
    std::string normal(const std::string& relative) const { return utf8Path(folder.path(relative).lexically_normal()); }

    // Both streams are compared in full, so a successful add must also leave the error stream
    // empty.
    void expectAdd(const std::string& relative, int exitCode, const std::string& out, const std::string& err = "") {
        const RunResult run = game.run({"--add-game", game.path(relative)});
        EXPECT_EQ(std::tie(run.exitCode, run.out, run.err), std::tie(exitCode, out, err));
    }

    // Gives 0 when the folder holds the wanted variant and 3 when it does not. The user folder is
    // passed because automated runs are refused the default one.
    int probe(const std::string& variant, const std::string& relative) const {
        return game.run({"--pick-game", variant, "--pick-dir", game.path(relative), "--userdir", game.path("user")})
            .exitCode;
    }

    sdk::Prefs stored() const {
        sdk::Prefs entries;
        sdk::parsePrefs(folder.read(kLibraryFile), entries);
        return entries;
    }

    Scenario game;
    // Refers into `game`, so it has to be declared after it.
    const TempFolder& folder = game.folder();
};

TEST_F(Library, EachVariantIsRecognisedAsItselfAndListed) {
    const std::pair<std::string, std::string> variants[] = {{"orv1", "Orvanti"},
                                                            {"orv2", "Orvanti 2"},
                                                            {"orv3", "Orvanti 3"},
                                                            {"orv3-rekindled", "Orvanti 3 - Rekindled"},
                                                            {"zephyr", "The Zephyr Run"}};
    // The saved list contains this entry although no run here sets it.
    sdk::Prefs expected{{"fixbugs", "1"}};
    std::string another = "zephyr";
    for (const auto& [id, title] : variants) {
        writeGameTree(folder, id + "/assets", id);
        EXPECT_EQ(probe(id, id), 0) << id;
        // Probes the folder for the variant of the previous round and remembers the current one
        // for the next. So orv1 is tried as zephyr, then orv2 as orv1, and each has to be told
        // apart from another.
        EXPECT_EQ(probe(std::exchange(another, id), id), 3) << id;
        // The folder above "assets" is given, but the list records the one that really holds the
        // files.
        expectAdd(id, 0, "added " + title + " (" + normal(id + "/assets") + ")\n");
        expected["folder." + id] = normal(id + "/assets");
    }
    EXPECT_EQ(stored(), expected);
}

TEST_F(Library, TheSameFolderIsListedOnceAndAnotherReplacesIt) {
    writeGameTree(folder, "old/assets", "orv2");
    expectAdd("old", 0, "added Orvanti 2 (" + normal("old/assets") + ")\n");
    // The detour through "ui/.." leads back to the same folder, so it has to be recognised after
    // normalising, not by comparing text.
    expectAdd("old/assets/ui/../", 0, "Orvanti 2 is already in the list\n");

    // This copy keeps its files in an archive instead of an "assets" folder, so the folder itself
    // is what gets listed. There is one entry for each variant, and the new path overwrites the
    // old one.
    folder.write("new/assets.twp", writeTwp({{"settings.xml", writeSettings({{"game", "orvanti"}})},
                                             {"ui/uihelp.lua", ""},
                                             {"ui/mainloop.lua", kIdleMain}}));
    expectAdd("new", 0, "added Orvanti 2 (" + normal("new") + ")\n");
    EXPECT_EQ(stored()["folder.orv2"], normal("new"));
}

TEST_F(Library, AFolderWithoutAPlayableGameIsRefused) {
    writeGameTree(folder, "damaged", "orv3");
    // The tree beside it is complete, so it is the broken archive alone that makes this folder
    // unusable.
    folder.write("damaged/assets.twp", "TWP");
    // Has a main script, but nothing that says which game it belongs to.
    folder.write("unclaimed/ui/mainloop.lua", kIdleMain);
    // The scenario's own tree names the third game, but has no main script.
    for (const std::string name : {"nowhere", "damaged", "unclaimed", "assets"}) {
        EXPECT_EQ(probe("orv3", name), 3) << name;
        expectAdd(name, 3, "",
                  "no supported game found in '" + game.path(name) +
                      "' (pass the install folder, the one containing 'assets')\n");
    }
    // A refused folder must not even create the list.
    EXPECT_FALSE(folder.has("appdata"));
}

TEST_F(Library, OneThatCannotBeReadOrWrittenIsLeftAlone) {
    writeGameTree(folder, "one", "orv1");
    const std::string file = utf8Path(folder.path("appdata") / "Quillory" / "games.cfg");
    const std::string failure = "the game was recognised but the list could not be saved: ";

    // A folder in place of the list file makes reading fail. It stays empty, which is why the
    // plain remove() below can delete it.
    std::filesystem::create_directories(folder.path(kLibraryFile));
    expectAdd("one", 1, "", failure + "cannot read '" + file + "'\n");

    std::filesystem::remove(folder.path(kLibraryFile));
    folder.write(kLibraryFile, "fixbugs\t0\n");
    // Puts a non-empty folder where the temporary file for saving would go. Saving then fails
    // before the real list is touched, so its old content has to survive.
    folder.write(kLibraryFile + std::string(".tmp/in-the-way"), "");
    expectAdd("one", 1, "", failure + "cannot write '" + file + "'\n");
    EXPECT_EQ(folder.read(kLibraryFile), "fixbugs\t0\n");
}

TEST_F(Library, TheLastChoiceStartsWithItsOwnUserFolderAndTheFixbugsFlag) {
    // The game writes the setting it sees into its user folder, or "unset" if there is none, so
    // each run below can be judged by that file.
    writeGameTree(folder, "two", "orv2", "return function() WriteToFile('flag', GetConfig('fixbugs', 'unset')) end");
    folder.write(kLibraryFile,
                 sdk::serializePrefs({{"folder.orv2", game.path("two")}, {"last", "orv2"}, {"fixbugs", "0"}}));

    EXPECT_TRUE(game.run({}).says("[game] orv2 (--game orv2)\n"));
    EXPECT_EQ(folder.read("appdata/Orvanti2/flag"), "0");
    // A value from the command line wins over the 0 in the list.
    EXPECT_TRUE(game.run({"--config", "fixbugs=2"}).passed());
    EXPECT_EQ(folder.read("appdata/Orvanti2/flag"), "2");

    // An automated run does not fall back on the last choice. With the assets given explicitly the
    // game starts, but the list's flag is not handed on, hence "unset" at the end.
    EXPECT_TRUE(game.run({"--frames", "1", "--userdir", game.path("user")}).says("no game assets found"));
    EXPECT_TRUE(game.play("", {"--assets", game.path("two")}).passed());
    EXPECT_EQ(folder.read("user/flag"), "unset");
}

TEST_F(Library, TheLauncherOpensWhenTheLastChoiceIsGone) {
    // The test ends the program with a signal and then expects an orderly exit, which needs
    // platform support.
    if (!Program::hasSignals()) GTEST_SKIP();
    folder.write(kLibraryFile, sdk::serializePrefs({{"folder.orv2", game.path("gone")}, {"last", "orv2"}}));
    Program program({}, game.environment);
    // Terminating earlier could hit the program before the launcher is open, and the exit message
    // would be a different one.
    program.waitFor("[finder] waiting for a pick");
    program.terminate();
    const RunResult run = program.wait();
    EXPECT_TRUE(run.passed());
    EXPECT_TRUE(run.says("[app] exit: the launcher was closed without a pick\n"));
}

TEST_F(Library, NoScreenOpensWhereNobodyCouldAnswer) {
    const RunResult launcher = game.run({"--finder", "--headless", "--userdir", game.path("user")});
    EXPECT_TRUE(launcher.exitedWith(1));
    EXPECT_TRUE(launcher.says("[finder] an automated run cannot open the launcher"));

    game.write({"ui/mainloop.lua", "return function() DisplayDialog{'ui/corner.lua'} end"});
    // The white background makes anything drawn on top visible, and the button counts the clicks
    // that get through to the game.
    game.write({"ui/corner.lua", R"(MakeDialog{
        Rectangle{x = 0, y = 0, w = 800, h = 600, color = Color(255, 255, 255)},
        Button{x = 400, y = 0, w = 400, h = 100, command = function() clicks = (clicks or 0) + 1 end}})"});
    // The two clicks are one pixel apart, on either side of the badge's left edge. Headless both
    // reach the button; in a window the one at 466 does not, so only one is counted.
    const std::string input = "key ctrl+shift+G\n click 466 14\n click 465 14\n screenshot " + game.path("a.png");
    const RunResult headless = game.play(input + "\n expect-lua 0 clicks == 2");
    EXPECT_TRUE(headless.passed());
    EXPECT_TRUE(headless.neverSays("[finder]"));
    // Has to be read now, because the run in a window overwrites the same screenshot.
    EXPECT_EQ(pixelAt(game.image("a.png"), 466, 14), kOpaqueWhite);

    // In a window the badge shows, and takes the click.
    folder.write("script.txt", input + "\n expect-lua 0 clicks == 1");
    EXPECT_TRUE(
        game.run({"--assets", game.path("assets"), "--userdir", game.path("user"), "--script", game.path("script.txt")})
            .passed());
    EXPECT_LE(colorDistance(pixelAt(game.image("a.png"), 466, 14), {71, 71, 71, 255}), 2);
}

}  // namespace
}  // namespace kestrel::test
