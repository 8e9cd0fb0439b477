/*
 * Checks that two games started with one user folder keep their players and saves apart, both when
 * a script switches between them and after a restart. writeBothGames lays out the two trees and
 * the list that names them, and playIn then starts the program on one of them. Both tests play the
 * same switching script; the second then starts again on what it left behind.
 */
#include <gtest/gtest.h>

#include "base/paths.h"
#include "sdk/user/text_files.h"
#include "support/app/sample_game.h"
#include "support/app/scenario.h"

namespace kestrel::test {
namespace {

/// The first and the third game's samples, both in the launcher's list.
void writeBothGames(const Scenario& game) {
    for (const TestFile& file : sampleGameFiles("orv1")) game.folder().write("one/assets/" + file.name, file.content);
    for (const TestFile& file : sampleGameFiles("orv3")) game.folder().write("three/assets/" + file.name, file.content);
    // playIn passes only one tree on the command line, so this list is where the other game's
    // folder is given.
    game.folder().write(
        "appdata/Quillory/games.cfg",
        sdk::serializePrefs({{"folder.orv1", game.path("one/assets")}, {"folder.orv3", game.path("three/assets")}}));
}

// Both games get the same --userdir, which is what could make them collide. The folder is not
// emptied between calls, so a second call starts from the players and saves of the first, while
// script.txt is replaced.
RunResult playIn(const Scenario& game, const char* tree, const std::string& script) {
    game.folder().write("script.txt", script);
    return game.run({"--headless", "--assets", game.path(tree), "--userdir", game.path("user"), "--script",
                     game.path("script.txt"), "--log", game.path("run.log")});
}

std::string thirdGameLine(const Scenario& game) {
    // Joined as a path and not as text, so that the line expected has the platform's own
    // separator.
    const std::string third = utf8Path(game.folder().path("user") / "Orvanti3-Vanilla");
    return "[assets] --userdir " + game.path("user") +
           " belongs to Orvanti1, so Orvanti3-Vanilla keeps its players and saves in " + third + "\n";
}

// The script starts in the first game, switches to the third and comes back. The first game uses
// the user folder itself, and the third gets a subfolder of it, which the output has to announce.
TEST(Orv1Switch, KeepsEachGamesPlayersAndSavesInAFolderOfItsOwn) {
    const Scenario game;
    writeBothGames(game);
    const RunResult run = playIn(game, "one/assets", scenarioFile("orv1_switch.txt"));
    ASSERT_TRUE(run.passed()) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.says(thirdGameLine(game)));
    EXPECT_TRUE(run.says("user dir " + game.path("user") + "\n"));

    // The first game's folder holds Ann alone, with the save of her second play; the third game's holds Bo alone.
    const TempFolder& files = game.folder();
    // The tab after the name ends the field, so a longer name that begins alike is not taken for
    // this one. The file's text is added to the message of a failure.
    EXPECT_EQ(files.read("user/users.txt").find("Bo\t"), std::string::npos) << files.read("user/users.txt");
    EXPECT_NE(files.read("user/users.txt").find("Ann\t"), std::string::npos) << files.read("user/users.txt");
    const std::string firstSave = files.read("user/profiles/Ann/save.txt");
    EXPECT_NE(firstSave.find("money=1500"), std::string::npos) << firstSave;
    EXPECT_NE(firstSave.find("plays=2"), std::string::npos) << firstSave;
    EXPECT_FALSE(files.has("user/profiles/Bo"));

    const std::string thirdUsers = files.read("user/Orvanti3-Vanilla/users.txt");
    EXPECT_NE(thirdUsers.find("Bo\t"), std::string::npos) << thirdUsers;
    EXPECT_EQ(thirdUsers.find("Ann\t"), std::string::npos) << thirdUsers;
    const std::string thirdSave = files.read("user/Orvanti3-Vanilla/profiles/Bo/save.txt");
    EXPECT_NE(thirdSave.find("money=5250"), std::string::npos) << thirdSave;
    EXPECT_NE(thirdSave.find("portName=\"marisol\""), std::string::npos) << thirdSave;
    EXPECT_FALSE(files.has("user/Orvanti3-Vanilla/profiles/Ann"));

    // The log holds every game of the process, each after the one that it followed.
    const std::string log = files.read("run.log");
    EXPECT_EQ(run.count("[log] opened"), 0);
    // The first and the last match are the same place, so the log was opened no more than once,
    // although several games ran.
    EXPECT_EQ(log.find("[log] opened"), log.rfind("[log] opened")) << log;
    const std::size_t firstSwitch = log.find("[script] switch to orv3");
    // The two comparisons below need a real position, so the test stops here without one.
    ASSERT_NE(firstSwitch, std::string::npos) << log;
    EXPECT_LT(log.find("[game] orv1"), firstSwitch);
    EXPECT_LT(firstSwitch, log.find("[game] orv3"));
    EXPECT_NE(log.find("[script] switch to orv1"), std::string::npos);
}

// The folder's record says whose it is, so a later start of the third game on it finds the folder of its own again.
TEST(Orv1Switch, AFolderStaysWithItsGameInTheNextStart) {
    const Scenario game;
    writeBothGames(game);
    // The second run builds on the players and saves that this one leaves, so there is no point in
    // going on if it fails.
    ASSERT_TRUE(playIn(game, "one/assets", scenarioFile("orv1_switch.txt")).passed());

    // This time the third game starts first, and on the shared folder. It must still find Bo as
    // its single player, with 5250, and not Ann, who appears with her 1500 after the switch.
    const RunResult run = playIn(game, "three/assets", R"(
        expect-window ui/mainmenu.lua
        expect-label greeting Welcome back, Bo
        expect-lua 0 GetNumUsers() == 1
        click 400 260
        expect-window ui/portview.lua
        expect-lua 0 Player.money == 5250
        switch orv1
        expect-window ui/mainmenu.lua
        wait 50
        expect-label greeting Welcome, Ann
        expect-lua 0 GetNumUsers() == 1 and gSim.money == 1500
        quit)");
    EXPECT_TRUE(run.playedThrough());
    EXPECT_TRUE(run.says(thirdGameLine(game)));
    EXPECT_TRUE(run.says("user dir " + game.path("user") + "\n"));
    // Starting with the third game did not hand the folder over: the record still names the first.
    EXPECT_EQ(game.folder().read("user/game.txt"), "Orvanti1\n");
    EXPECT_EQ(game.folder().read("user/users.txt").find("Bo\t"), std::string::npos);
}

}  // namespace
}  // namespace kestrel::test
