#include <gtest/gtest.h>

#include "base/paths.h"
#include "sdk/user/text_files.h"
#include "support/app/sample_game.h"
#include "support/app/scenario.h"

namespace kestrel::test {
namespace {

TEST(Orv1Switch, KeepsEachGamesPlayersAndSavesInAFolderOfItsOwn) {
    const Scenario game;
    for (const TestFile& file : sampleGameFiles("orv1")) game.folder().write("one/assets/" + file.name, file.content);
    for (const TestFile& file : sampleGameFiles("orv3")) game.folder().write("three/assets/" + file.name, file.content);
    game.folder().write(
        "appdata/Quillory/games.cfg",
        sdk::serializePrefs({{"folder.orv1", game.path("one/assets")}, {"folder.orv3", game.path("three/assets")}}));
    game.folder().write("script.txt", scenarioFile("orv1_switch.txt"));

    const RunResult run = game.run({"--headless", "--assets", game.path("one/assets"), "--userdir", game.path("user"),
                                    "--script", game.path("script.txt"), "--log", game.path("run.log")});
    ASSERT_TRUE(run.passed()) << run.out;
    EXPECT_EQ(run.err, "");
    const std::string third = utf8Path(game.folder().path("user") / "Orvanti3-Vanilla");
    EXPECT_TRUE(run.says("[assets] --userdir " + game.path("user") +
                         " belongs to Orvanti1, so Orvanti3-Vanilla keeps its players and saves in " + third + "\n"));
    EXPECT_TRUE(run.says("user dir " + game.path("user") + "\n"));

    // The first game's folder holds Ann alone, with the save of her second play; the third game's holds Bo alone.
    const TempFolder& files = game.folder();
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
    EXPECT_EQ(log.find("[log] opened"), log.rfind("[log] opened")) << log;
    const std::size_t firstSwitch = log.find("[script] switch to orv3");
    ASSERT_NE(firstSwitch, std::string::npos) << log;
    EXPECT_LT(log.find("[game] orv1"), firstSwitch);
    EXPECT_LT(firstSwitch, log.find("[game] orv3"));
    EXPECT_NE(log.find("[script] switch to orv1"), std::string::npos);
}

}  // namespace
}  // namespace kestrel::test
