/*
 * Makes the third game's saves fail, once on a full disk and once in a folder that refuses writes,
 * and checks that the earlier contents survive. SetUp stores old versions through the game's
 * natives; each test then blocks writing, tries new versions, and compares the log, the files on
 * disk and what the natives read back.
 */
#include <gtest/gtest.h>

#include "games/orv3/module.h"
#include "support/base/captured_errors.h"
#include "support/script/script_fixture.h"
#include "support/sdk/refused_writes.h"

namespace kestrel::test {
namespace {

// In the order the tests call the natives, since the whole log is compared.
const std::vector<std::string> kFailures = {"[user] SaveGameString: could not write the save",
                                            "[user] WriteToFile: could not write 'note.txt'"};

class Orv3FailedSaves : public ScriptFixture, public testing::Test {
protected:
    void SetUp() override {
        start(games::orv3::module());
        run("CreateNewUser('Ann') SaveGameString('old game') WriteToFile('note.txt', 'old note')");
        takeLog();
    }

    std::string files() { return eval("LoadGameString(), ReadFromFile('note.txt')"); }
};

TEST_F(Orv3FailedSaves, AFullDiskKeepsTheSaveAndThePlayersFiles) {
    const TempFolder& folder = assets.userFolder();
    if (!fillDiskFor(folder, "profiles/Ann/save.txt") || !fillDiskFor(folder, "note.txt")) {
        GTEST_SKIP() << "no full device here";
    }
    // Taken after the disk is filled, so a difference can only come from the failed writes, such
    // as a partial file left behind.
    const auto before = filesIn(folder);
    run("SaveGameString('new game') WriteToFile('note.txt', 'new note')");
    EXPECT_EQ(takeLog(), kFailures);
    EXPECT_EQ(filesIn(folder), before);
    EXPECT_EQ(files(), "old game, old note");
}

TEST_F(Orv3FailedSaves, AReadOnlyUserFolderKeepsEveryFile) {
    const TempFolder& folder = assets.userFolder();
    const auto before = filesIn(folder);
    refuseWritesIn(folder);
    // SetCurrentUser has to write the user list, and that failure goes to the error output instead
    // of the script log, so it is captured separately.
    const std::string written =
        errorsOf([&] { run("SaveGameString('new game') WriteToFile('note.txt', 'new note') SetCurrentUser(0)"); });
    EXPECT_EQ(written, "[users] cannot write 'users.txt'\n");
    EXPECT_EQ(takeLog(), kFailures);
    EXPECT_EQ(filesIn(folder), before);
    EXPECT_EQ(files(), "old game, old note");
}

}  // namespace
}  // namespace kestrel::test
