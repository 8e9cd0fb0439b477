/*
 * Follows the state of the game world across players, restarts and files that cannot be read or
 * written. Scripts change values through natives, the world remembers that something changed, and
 * the next frame writes the current player's progress file. Tests therefore create a player,
 * change something, run a frame and then look at the file, the log or the values. Switching
 * players swaps the progress in memory, so what one player holds must not show up for the next.
 */
#include "games/zephyr/zephyr_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "games/zephyr/catalogue.h"
#include "games/zephyr/module.h"
#include "sdk/user/user_store.h"
#include "support/script/script_fixture.h"

namespace kestrel::test {
namespace {

using games::zephyr::ZephyrWorld;

constexpr std::string_view kValues = R"(<values>
  <value name="current_level" value="1" min="0" max="1000" saved="true"/>
  <value name="highest_level" value="0" saved="true"/>
  <value name="coins" value="5" saved="true"/>
</values>)";
constexpr std::string_view kGoals = R"(<goals><levelgoal level="1" goal="100" mastery="200"/></goals>)";

class SpinOffWorld : public ScriptFixture, public testing::Test {
protected:
    // Tests that need values of their own write them and call start() directly. The start-up lines
    // are dropped from the log because several tests compare it as a whole.
    void startGame() {
        assets.write("values.xml", kValues);
        assets.write("levels/goals.xml", kGoals);
        start(games::zephyr::module());
        takeLog();
    }

    ZephyrWorld& world() { return *games::zephyr::findZephyrWorld(context); }
    sdk::UserStore& users() { return *context.userStore; }
    // The suffix is added to the path as it stands: ".bad" names the file set aside, while
    // "/blocked" names an entry below the path and so turns the progress file into a directory.
    std::filesystem::path progressFile(int player, std::string_view suffix = "") {
        return assets.userFolder().path("profiles/" + users().userId(player) + "/zephyr-progress.txt" +
                                        std::string(suffix));
    }
    /// The world of a new run over the same user folder.
    void restartWorld() {
        // Only the world is replaced. The user store stays, so the player who was current still
        // is, and loadData() reads that player's progress again.
        games::zephyr::module().createWorld(context);
        world().loadData(context);
    }
};

TEST_F(SpinOffWorld, KeepsEachPlayersProgressApartAcrossSwitchesAndARestart) {
    startGame();
    run("CreateNewUser('Ann') SetManagedValue('coins', 11, true)");
    // 150 lies between the goal of 100 and the mastery score of 200, which makes the result of
    // level 1 a 1.
    world().levels.recordResult(1, 150);
    run("CreateNewUser('Bob')");
    EXPECT_EQ(eval("GetManagedInt('coins', 0), GetCurrentResult()"), "5, 0");
    run("SetManagedValue('coins', 22, true)");
    // No frame runs between Bob's change and this switch, so the switch itself must not lose his
    // 22, which is read back after the restart.
    run("SetCurrentUser(0)");
    EXPECT_EQ(eval("GetManagedInt('coins', 0), GetCurrentResult()"), "11, 1");
    // Changes are written by the frame, so one has to run before the world is replaced.
    frame();
    restartWorld();
    takeLog();
    EXPECT_EQ(eval("GetManagedInt('coins', 0)"), "11");
    run("SetCurrentUser(1)");
    EXPECT_EQ(eval("GetManagedInt('coins', 0), GetCurrentResult()"), "22, 0");
    // An empty log shows that both progress files were read without complaint.
    EXPECT_EQ(takeLog(), std::vector<std::string>{});
}

TEST_F(SpinOffWorld, WritesTheProgressOncePerFrameOfChanges) {
    startGame();
    run("CreateNewUser('Ann')");
    const std::filesystem::path file = progressFile(0);
    run("SetManagedValue('coins', 1, true) SetManagedValue('coins', 2, true)");
    // Neither creating the player nor the two changes write at once; they share the write of the
    // next frame.
    EXPECT_FALSE(std::filesystem::exists(file));
    frame();
    EXPECT_TRUE(std::filesystem::exists(file));
    // With the file removed, a needless write would show by bringing it back.
    std::filesystem::remove(file);
    frame();
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing changed";
    run("SetManagedValue('coins', 3, true)");
    frame();
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(SpinOffWorld, SetsADamagedFileAsideAndLeavesAnUnreadableOneAlone) {
    startGame();
    run("CreateNewUser('Ann') CreateNewUser('Bob')");
    std::filesystem::create_directories(progressFile(0).parent_path());
    { std::ofstream(progressFile(0)) << "not progress"; }
    // Bob's path is a directory, which cannot be opened as a file. Ann's file opens but holds text
    // that is not progress, so the two take different paths on loading.
    std::filesystem::create_directories(progressFile(1));
    run("SetCurrentUser(0)");
    EXPECT_EQ(takeLog(), std::vector<std::string>{"[zephyr] the progress file is not readable; kept as "
                                                  "zephyr-progress.txt.bad, starting from defaults"});
    EXPECT_TRUE(std::filesystem::exists(progressFile(0, ".bad")));
    // For a file that could not be opened, the change lives in memory only: the frame writes
    // nothing over it, unlike the damaged file, which was moved aside to make room.
    run("SetCurrentUser(1) SetManagedValue('coins', 9, true)");
    frame();
    EXPECT_TRUE(std::filesystem::is_directory(progressFile(1)));
    EXPECT_EQ(takeLog(), std::vector<std::string>{"[zephyr] the progress file could not be opened: starting from "
                                                  "defaults, and the file is left as it is for this run"});
    EXPECT_EQ(eval("GetManagedInt('coins', 0)"), "9") << "kept in memory";
}

TEST_F(SpinOffWorld, LogsAFailedWriteOncePerRunOfFailures) {
    startGame();
    run("CreateNewUser('Ann')");
    // A directory with something in it stands where the file belongs, and a file cannot take its
    // place, so each write fails.
    std::filesystem::create_directories(progressFile(0, "/blocked"));
    for (int i = 0; i < 3; ++i) {
        run("SetManagedValue('coins', " + std::to_string(i + 10) + ", true)");
        frame();
    }
    EXPECT_EQ(timesLogged("could not be written"), 1);
    // Nothing changes between the last failure and this frame, so the file can only appear if the
    // failed change was kept as still to be written.
    std::filesystem::remove_all(progressFile(0));
    frame();
    EXPECT_TRUE(std::filesystem::is_regular_file(progressFile(0)));
    std::filesystem::remove(progressFile(0));
    // The success in between ends the first run of failures, so this new one is logged again and
    // makes two.
    std::filesystem::create_directories(progressFile(0, "/blocked"));
    run("SetManagedValue('coins', 1, true)");
    frame();
    EXPECT_EQ(timesLogged("could not be written"), 2);
}

TEST_F(SpinOffWorld, TurnsRepairsOffOnlyForASingleZero) {
    // The setting is compared as text, not as a number: "00" and " 0" leave it on, and so does
    // "false".
    const std::pair<std::string, bool> cases[] = {{"0", false}, {"00", true}, {" 0", true}, {"false", true}};
    for (const auto& [value, on] : cases) {
        context.config.values["fixbugs"] = value;
        games::zephyr::module().createWorld(context);
        EXPECT_EQ(world().fixbugs, on) << value;
        EXPECT_EQ(timesLogged(on ? "[zephyr] fixbugs on" : "[zephyr] fixbugs off"), 1) << value;
        // Two cases share the same line, so the log is emptied for each to count one.
        takeLog();
    }
}

TEST_F(SpinOffWorld, TakesTheGameModeOfThePreferencesWhenItIsOne) {
    startGame();
    const std::pair<std::string, int> cases[] = {{"2abc", 2}, {"7", 2}, {"-1", 2}, {"3", 3}, {"0", 0}};
    // The order matters, since a value that is no mode keeps the one before: "7" and "-1" leave
    // the 2 that "2abc" set by its leading digit.
    for (const auto& [stored, mode] : cases) {
        users().setGlobalPref("gamemode", stored);
        world().difficulty = 1;
        world().loadData(context);
        EXPECT_EQ(world().gameMode, mode) << stored;
    }
}

TEST_F(SpinOffWorld, QueuesThePauseDialogOnceWhenItLosesTheForeground) {
    startGame();
    // Outside a game, losing the foreground queues nothing.
    world().setActive(false, 0);
    EXPECT_EQ(eval("table.getn(gCommandQueue)"), "0");
    run("InsideGame(true)");
    EXPECT_EQ(eval("table.getn(gCommandQueue)"), "1") << "a game that starts in the background starts paused";
    // Back in the foreground and with an empty queue, the game starts without a pause, so the one
    // counted below comes from setActive().
    world().foreground = true;
    run("gCommandQueue = {} InsideGame(true)");
    // The first loss queues the dialog and ends the inside state, which is why the second finds no
    // game to pause.
    world().setActive(false, 0);
    world().setActive(false, 0);
    EXPECT_EQ(eval("table.getn(gCommandQueue), AreInsideGame()"), "1, false");
}

TEST_F(SpinOffWorld, TakesAPlayersBestScoresAlongToTheirNewName) {
    startGame();
    run("CreateNewUser('Ann')");
    users().logScore(500, "story", "", "zephyrrun_storymode");
    users().logScore(900, "hard", "", "zephyrrun_endlesshard");
    world().achievements.load(R"(<a><achievement name="x"><medal>gold</medal></achievement></a>)");
    world().achievements.acquire("", "x");
    // The empty name is refused and logged, so Anna stays the player's name.
    run("ChangeCurrentUserName('Anna') ChangeCurrentUserName('')");
    EXPECT_EQ(timesLogged("[user] ChangeCurrentUserName: nothing renamed"), 1);
    for (const char* table : {"zephyrrun_storymode", "zephyrrun_endlesshard"}) {
        std::vector<std::string> names;
        for (const sdk::HiscoreEntry& entry : users().hiscores().table(table)) names.push_back(entry.name);
        // The score is entered again under the new name, and the entry under the old one stays.
        // Anna's comes second, and its text2 holds the medals earned by the time of the renaming.
        EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Anna"})) << table;
        EXPECT_EQ(users().hiscores().table(table).back().text2, "<medal name=\"gold\" per=\"type\"/>\r\n");
    }
    // A table without a score by this player gets no entry.
    EXPECT_TRUE(users().hiscores().table("zephyrrun_endlesseasy").empty());
}

TEST_F(SpinOffWorld, DeletesAPlayerOrFallsBackToTheOneBefore) {
    startGame();
    run("CreateNewUser('Ann') CreateNewUser('Bob') CreateNewUser('Cy') CreateNewUser('')");
    EXPECT_EQ(timesLogged("[user] CreateNewUser: rejected the name"), 1);
    // Index 3 is one past the last of three players. Nobody is deleted, but the one before it, 2,
    // becomes current.
    run("SetCurrentUser(0) DeleteUser(3)");
    EXPECT_EQ(users().userCount(), 3);
    EXPECT_EQ(users().currentUser(), 2) << "nobody deleted, the last one current";
    // For index 5 the one before, 4, does not exist either, so player 0 stays current.
    run("SetCurrentUser(0) DeleteUser(5)");
    EXPECT_EQ(users().currentUser(), 0);
    run("DeleteUser(1)");
    EXPECT_EQ(users().userCount(), 2);
}

TEST_F(SpinOffWorld, DeletingAnotherPlayerGoesOnWithTheCurrentOne) {
    startGame();
    run("CreateNewUser('Ann') CreateNewUser('Bert') CreateNewUser('Cleo') CreateNewUser('Dina')");
    run("SetManagedValue('coins', 44, true)");
    // Dina is current at index 3 and moves to 2 when Cleo goes. The renaming must follow her, or
    // another player would get the name.
    run("DeleteUser(2) ChangeCurrentUserName('Dana')");
    EXPECT_EQ(eval("GetNumUsers(), GetCurrentUserName(), GetUserName(1), GetManagedInt('coins', 0)"),
              "3, Dana, Bert, 44");
    // Deleting Ann shifts the current player down once more, from 2 to 1, with the 44 coins still
    // in place.
    run("DeleteUser(0)");
    EXPECT_EQ(eval("GetCurrentUser(), GetCurrentUserName(), GetManagedInt('coins', 0)"), "1, Dana, 44");
}

TEST_F(SpinOffWorld, LetsOwnedUpgradesAndActiveStoriesModifyValuesForTheCurrentPlayer) {
    assets.write("values.xml", R"(<values><value name="speed" value="100">
        <modify upgrade="boots" category="shoes" value="0.5"/><modify plot="story_rain" value="-0.25"/>
        </value><value name="served" value="0"/></values>)");
    assets.write("achievements.xml", R"(<a><achievement name="first"><value>served</value><threshold>0</threshold>
        <compare>greaterthan</compare></achievement></a>)");
    start(games::zephyr::module());
    run("CreateNewUser('Ann')");
    // The upgrade has to be declared for the location before it can be granted.
    world().upgrades.setupLocation("iquitos", 1,
                                   asBytes(R"(<u><upgradetype type="shoes"><upgrade name="boots"/></upgradetype></u>)"),
                                   -1, -1, false, {}, nullptr);
    EXPECT_TRUE(world().upgrades.grant("boots", "shoes", true, nullptr));
    EXPECT_DOUBLE_EQ(world().values.getReal("speed", 0), 150);
    world().plots.setActive({"story_rain"});
    // Modifiers are added up before they are applied: 100 * (1 + 0.5 - 0.25) is 125, where
    // applying one after the other would give 112.5.
    EXPECT_DOUBLE_EQ(world().values.getReal("speed", 0), 125);
    // The threshold is 0 and the comparison a strict one, so 1 is the first whole number that
    // earns the achievement.
    world().values.set("served", 1, false);
    EXPECT_EQ(world().achievements.check(""), std::vector<std::string>{"first"});

    // The next player starts without the first one's upgrades or newly earned achievements.
    run("CreateNewUser('Bob')");
    EXPECT_TRUE(world().upgrades.categories().empty());
    EXPECT_TRUE(world().achievements.newlyEarned().empty());
    // Bob lacks the boots, but the story is still active after the switch: 100 * (1 - 0.25) is 75.
    EXPECT_DOUBLE_EQ(world().values.getReal("speed", 0), 75);
    run("SetCurrentUser(0)");
    // The switch emptied the categories, so the location is set up again. Nothing is granted this
    // time, so the ownership must come from Ann's own progress.
    world().upgrades.setupLocation("iquitos", 1,
                                   asBytes(R"(<u><upgradetype type="shoes"><upgrade name="boots"/></upgradetype></u>)"),
                                   -1, -1, false, {}, nullptr);
    EXPECT_TRUE(world().upgrades.isOwned("boots", "shoes"));
}

TEST_F(SpinOffWorld, GivesItsStateToTheStatusReport) {
    startGame();
    run("CreateNewUser('Ann') SetCurrentGameMode(2)");
    std::string status;
    games::zephyr::module().describeStatus(context, status);
    EXPECT_EQ(status,
              "zephyr: user=Ann mode=2 difficulty=0 insideGame=0 gameLoaded=0 foreground=1 cheatmode=0 fixbugs=1\n"
              "zephyr: level=1 highest=0 total=0 worth=0 angry=0 transitions=idle\n"
              "zephyr: no shop window\n");
    // A context without a world adds nothing to the report, and the text is cleared first so that
    // the earlier one cannot remain.
    context.world.reset();
    status.clear();
    games::zephyr::module().describeStatus(context, status);
    EXPECT_EQ(status, "");
}

}  // namespace
}  // namespace kestrel::test
