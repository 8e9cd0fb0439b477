/*
 * Checks that a refused write leaves a player's progress file and the rest of the user folder as
 * they were. SetUp saves five coins through an ordinary frame and pins the file's exact text, so
 * each test starts from a known file and an empty log. The tests then block writing, let earn()
 * change a value and an achievement, and compare folder, log and script state.
 */
#include <gtest/gtest.h>

#include "games/zephyr/module.h"
#include "games/zephyr/zephyr_world.h"
#include "sdk/user/user_store.h"
#include "support/base/captured_errors.h"
#include "support/script/script_fixture.h"
#include "support/sdk/refused_writes.h"

namespace kestrel::test {
namespace {

constexpr std::string_view kValues = R"(<values><value name="coins" value="0" saved="true"/></values>)";
// The 5 coins of SetUp stay under the threshold of 8 and the 9 of earn() pass it, so that save
// adds an achievement line as well as a new value.
constexpr std::string_view kAchievements = R"(<list><achievement name="rich"><value>coins</value>
    <threshold>8</threshold><compare>greaterthan</compare></achievement></list>)";

class ZephyrFailedSaves : public ScriptFixture, public testing::Test {
protected:
    void SetUp() override {
        assets.write("values.xml", kValues);
        assets.write("achievements.xml", kAchievements);
        start(games::zephyr::module());
        run("CreateNewUser('Ann') SetManagedValue('coins', 5, true)");
        frame();
        file = "profiles/" + context.userStore->userId(0) + "/zephyr-progress.txt";
        ASSERT_EQ(assets.userFolder().read(file), "zephyr-progress 1\nvalue.coins=5\n");
        takeLog();
    }

    /// A richer player, who earns an achievement, over some frames.
    void earn(int frames) {
        run("SetManagedValue('coins', 9, true) CheckAllAchievements('', false, 0)");
        for (int i = 0; i < frames; ++i) frame();
    }

    std::string failure() const {
        return "[zephyr] the progress file " + games::zephyr::findZephyrWorld(context)->progress.filePath() +
               " could not be written; trying again with each change";
    }

    std::string file;
};

TEST_F(ZephyrFailedSaves, AFullDiskKeepsTheProgressFileUntilTheNextFrameCanWriteIt) {
    if (!fillDiskFor(assets.userFolder(), file)) GTEST_SKIP() << "no full device here";
    const auto before = filesIn(assets.userFolder());
    earn(1);
    EXPECT_EQ(takeLog(), std::vector<std::string>{failure()});
    EXPECT_EQ(filesIn(assets.userFolder()), before);
    // Nothing changes the player before this frame, so the 9 coins and the achievement in the file
    // come from the save that failed.
    frame();
    EXPECT_EQ(assets.userFolder().read(file), "zephyr-progress 1\nachievement.rich=1\nvalue.coins=9\n");
}

TEST_F(ZephyrFailedSaves, AReadOnlyUserFolderKeepsEveryFileAndSaysSoOnce) {
    const auto before = filesIn(assets.userFolder());
    refuseWritesIn(assets.userFolder());
    const std::string written = errorsOf([&] { earn(30); });
    EXPECT_EQ(written, "");
    EXPECT_EQ(takeLog(), std::vector<std::string>{failure()});
    EXPECT_EQ(filesIn(assets.userFolder()), before);
    // Only the disk lags behind: the script reads 9 while the file still holds 5.
    EXPECT_EQ(eval("GetManagedInt('coins', 0)"), "9");
}

}  // namespace
}  // namespace kestrel::test
