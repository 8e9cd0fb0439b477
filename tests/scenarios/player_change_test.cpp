/*
 * Runs each sample game with two saved players, changes the current player by script while Ann's
 * game is loaded, and checks which saves the end of the run has touched. Each test supplies its
 * game's saves and scripts, and expectEachSaveWithItsPlayer plays every change in a folder of its
 * own. The first game is driven by clicks in its players' window, the other two by calls of their
 * natives from Lua.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/user/text_files.h"
#include "support/app/sample_game.h"
#include "support/app/scenario.h"

// Ann plays, her game is loaded, and another player becomes current before the run ends. The save at the end of the
// run must not write Ann's game into that player's save.
namespace kestrel::test {
namespace {

// One way to change the player, named by `what` in the trace of a failure. Only the cases that
// choose Ann again set samePlayer.
struct PlayerChange {
    const char* what;
    /// Loads Ann's game, changes the player and ends the run.
    std::string script;
    /// The save at the end of the run still writes a player's own game.
    bool samePlayer = false;
};

// A sample and the save texts of its two players. Their money always differs, so a game written
// into the wrong save shows.
struct SampleSaves {
    std::string sample;
    std::string ann;
    std::string bob;
};

void writePlayers(const Scenario& game, const SampleSaves& saves) {
    // Ann has index 0 and is current, Bob has index 1. The scripts count on this order when they
    // call DeleteUser(0) or SetCurrentUser(1).
    game.folder().write("user/users.txt", "kestrel3-users 1\ncurrent 0\nAnn\tAnn\nBob\tBob\n");
    game.folder().write("user/profiles/Ann/save.txt", saves.ann);
    game.folder().write("user/profiles/Bob/save.txt", saves.bob);
}

void expectEachSaveWithItsPlayer(const SampleSaves& saves, const std::vector<PlayerChange>& changes) {
    for (const PlayerChange& change : changes) {
        SCOPED_TRACE(change.what);
        // A switch goes on to the third game, or from it to the first.
        const std::string next = saves.sample == "orv3" ? "orv1" : "orv3";
        // A new scenario for each change, so that no player or save of the case before is left
        // over.
        const Scenario game;
        for (const TestFile& file : sampleGameFiles(saves.sample)) game.write(file);
        for (const TestFile& file : sampleGameFiles(next)) game.folder().write("next/" + file.name, file.content);
        // Both games' folders are listed, because some of the scripts switch to the next game
        // before they quit.
        game.folder().write("appdata/Quillory/games.cfg",
                            sdk::serializePrefs({{"folder." + saves.sample, game.path("assets")},
                                                 {"folder." + next, game.path("next")}}));
        writePlayers(game, saves);

        const RunResult run = game.play(change.script);
        // A run that fails ends the whole function, so the changes after it are not played.
        ASSERT_TRUE(run.passed()) << run.out;
        EXPECT_EQ(game.folder().read("user/profiles/Bob/save.txt"), saves.bob);
        // Only some scripts make Cy, and they quit before any game of Cy's is loaded or saved, so
        // there must be no save.
        EXPECT_FALSE(game.folder().has("user/profiles/Cy/save.txt"));
        if (change.samePlayer) {
            EXPECT_TRUE(run.neverSays("[save] exit save skipped"));
            EXPECT_TRUE(run.neverSays("[save] the current player changed"));
        } else {
            // Both lines are needed, also in the cases that switch to another game between the
            // change and the end.
            EXPECT_TRUE(
                run.says("[save] the current player changed: the exit save waits until this player's game is "
                         "loaded or saved\n"));
            EXPECT_TRUE(run.says("[save] exit save skipped: no game was loaded or saved in this run\n"));
        }
    }
}

/// What a game's own chooser does, done by its natives once `play` has loaded Ann's game. One run goes on by `next`.
std::vector<PlayerChange> changesByNatives(const std::string& play, const std::string& next) {
    // Only the first case uses `next`. Deleting index 0 while Ann is current must leave Bob
    // current, which its script checks before it quits.
    return {
        {"Bob chosen, then a switch", play + "lua SetCurrentUser(1)\n" + next + "quit\n"},
        {"Ann deleted", play + "lua DeleteUser(0)\nexpect-lua 0 GetCurrentUserName() == 'Bob'\nquit\n"},
        {"Cy made", play + "lua CreateNewUser('Cy')\nquit\n"},
        {"Ann chosen again", play + "lua SetCurrentUser(0)\nquit\n", true},
    };
}

TEST(PlayerChange, TheFirstGamesExitSaveKeepsToThePlayerWhoseGameItHolds) {
    // The check for 1500 proves that Ann's game is the loaded one before the player changes, as
    // Bob's save holds 9000.
    const std::string players =
        "expect-window ui/mainmenu.lua\n"
        "expect-lua 0 gSim.money == 1500\n"
        "click 680 233\n"  // Players
        "expect-window ui/players.lua\n";
    // The clicks at x 300 pick a row of the list: y 150 is Ann, 199 is Bob, and 247 leads to the
    // name window for a new player.
    const std::vector<PlayerChange> changes = {
        {"Bob chosen", players + "click 300 199\nexpect-lua 0 GetCurrentUserName() == 'Bob'\nquit\n"},
        {"Ann deleted, then a switch",
         players +
             "click 424 407\nexpect-window ui/question.lua\nclick 312 347\nexpect-lua 0 GetCurrentUserName() == 'Bob'\n"
             "switch orv3\nexpect-window ui/mainmenu.lua\nquit\n"},
        {"Cy made", players + "click 300 247\nexpect-window ui/name.lua\ntype Cy\nkey Return\n"
                              "expect-lua 0 GetCurrentUserName() == 'Cy'\nquit\n"},
        {"Ann chosen again", players + "click 300 150\nexpect-lua 0 GetCurrentUserName() == 'Ann'\nquit\n", true},
    };
    expectEachSaveWithItsPlayer({"orv1", "{money=1500,plays=2}", "{money=9000,plays=7}"}, changes);
}

TEST(PlayerChange, TheSecondGamesExitSaveKeepsToThePlayerWhoseGameItHolds) {
    const std::string play =
        "expect-window ui/mainmenu.lua\n"
        "click 400 280\n"  // Play
        "expect-window ui/portview.lua\n"
        "expect-lua 0 gSim.money == 6000\n";
    // The end that both saves share; before it they differ in weeks and money.
    const std::string visited = ",visited={harbour=true},logo=\"\"}";
    expectEachSaveWithItsPlayer({"orv2", "{port=\"harbour\",quest=1,weeks=3,questWeek=0,money=6000" + visited,
                                 "{port=\"harbour\",quest=1,weeks=7,questWeek=0,money=9000" + visited},
                                changesByNatives(play, "switch orv3\nexpect-window ui/mainmenu.lua\n"));
}

TEST(PlayerChange, TheThirdGamesExitSaveKeepsToThePlayerWhoseGameItHolds) {
    const std::string play =
        "expect-window ui/mainmenu.lua\n"
        "click 400 240\n"  // Play
        "expect-window ui/portview.lua\n"
        "expect-lua 0 Player.money == 7000\n";
    // Breaks off at `time=`, so that each save adds its own number and the closing brace: 2 for
    // Ann, 5 for Bob.
    const std::string rest =
        "factories={factory={current=\"bar\",production=0}},mood=50,portName=\"marisol\","
        "portsAvailable={ambervale=\"new\",marisol=\"factory\"},quest=1,rank=1,"
        "supply={cacao=8,coffee=6,milk=4,sugar=5},time=";
    // The next game is orv1 here, and it is expected to open with its players' window, not its
    // main menu.
    expectEachSaveWithItsPlayer({"orv3", "{money=7000," + rest + "2}", "{money=9000," + rest + "5}"},
                                changesByNatives(play, "switch orv1\nexpect-window ui/players.lua\n"));
}

}  // namespace
}  // namespace kestrel::test
