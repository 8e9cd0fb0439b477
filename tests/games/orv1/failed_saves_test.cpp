/*
 * Checks that a save which cannot be written leaves the files on disk and the values read back as
 * they were. Each test begins with two written slots and an emptied log, makes writing fail in its
 * own way and saves again through the script natives. It then compares the log, the listing of the
 * user folder and both slots with what was there before.
 */
#include <gtest/gtest.h>

#include "orv1_fixture.h"
#include "support/base/captured_errors.h"
#include "support/sdk/refused_writes.h"

namespace kestrel::test {
namespace {

constexpr const char* kFailure = "[user] SaveGameString: could not write the save";

class Orv1FailedSaves : public Orv1Fixture {
protected:
    void SetUp() override {
        startOrv1();
        run("CreateNewUser('Ann') SaveGameString('empire', 'old main') SaveGameString('free', 'old free')");
        // Drops the lines of the setup, so that a test can compare the whole log with its expected
        // lines.
        takeLog();
    }

    std::string slots() { return eval("LoadGameString('empire'), LoadGameString('free')"); }
};

TEST_F(Orv1FailedSaves, AFullDiskKeepsBothSlots) {
    const TempFolder& folder = assets.userFolder();
    if (!fillDiskFor(folder, "profiles/Ann/save.txt") || !fillDiskFor(folder, "profiles/Ann/save_free.txt")) {
        GTEST_SKIP() << "no full device here";
    }
    // Taken after the disk is prepared, so whatever that leaves in the folder belongs to the
    // expected state.
    const auto before = filesIn(folder);
    run("SaveGameString('empire', 'new main') SaveGameString('free', 'new free')");
    EXPECT_EQ(takeLog(), (std::vector<std::string>{kFailure, kFailure}));
    EXPECT_EQ(filesIn(folder), before);
    EXPECT_EQ(slots(), "old main, old free");
    // Nothing of the failed write stays in the way of the next one.
    run("SaveGameString('empire', 'next main')");
    EXPECT_EQ(slots(), "next main, old free");
}

TEST_F(Orv1FailedSaves, AReadOnlyUserFolderKeepsEveryFile) {
    const TempFolder& folder = assets.userFolder();
    const auto before = filesIn(folder);
    refuseWritesIn(folder);
    // The mode and user changes write files of their own, and their failures arrive in this
    // captured text. The two failed slots are told in the script log instead.
    const std::string written = errorsOf([&] {
        run("SaveGameString('empire', 'new main') SaveGameString('free', 'new free') SetCurrentGameMode(2)");
        run("SetCurrentUser(0)");
    });
    EXPECT_EQ(written,
              "[users] cannot write 'profiles/Ann/prefs.txt'\n"
              "[users] cannot write 'users.txt'\n");
    EXPECT_EQ(takeLog(), (std::vector<std::string>{kFailure, kFailure}));
    EXPECT_EQ(filesIn(folder), before);
    EXPECT_EQ(slots(), "old main, old free");
}

}  // namespace
}  // namespace kestrel::test
