/*
 * Checks that a save which cannot be written leaves the earlier one whole. Each test begins with a
 * user and two saved slots, makes writing fail by a full disk or a read-only folder, and saves
 * again with other values. The log, the files on disk and the slots as loaded by the script must
 * then agree that nothing was replaced.
 */
#include <gtest/gtest.h>

#include "games/orv2/module.h"
#include "support/base/captured_errors.h"
#include "support/script/script_fixture.h"
#include "support/sdk/refused_writes.h"

namespace kestrel::test {
namespace {

constexpr const char* kFailure = "[user] hsqSaveGameString: could not write the save";
// The mode chosen last decides which slot a save goes to, so each save directly follows its mode
// call. The placeholders take weeks and text, once for each slot.
constexpr const char* kSaveBoth =
    "SetCurrentGameMode(0) hsqSaveGameString(',quest=1,weeks=%s,logo=\"return {t=\\'%s\\'}\"') "
    "SetCurrentGameMode(2) hsqSaveGameString(',quest=2,weeks=%s,logo=\"return {t=\\'%s\\'}\"')";

/// Both slots, each with its company's logo.
std::string saveBoth(const std::string& weeks, const std::string& text) {
    return format(kSaveBoth, weeks.c_str(), text.c_str(), weeks.c_str(), text.c_str());
}

class Orv2FailedSaves : public ScriptFixture, public testing::Test {
protected:
    void SetUp() override {
        start(games::orv2::module());
        run("CreateNewUser('Ann') " + saveBoth("1", "Old Co"));
        // Read back through the game rather than written out here, so later comparisons use the
        // same form.
        oldSlots = slots();
        takeLog();
    }

    std::string slots() {
        // Relies on evaluation from left to right: each load reads the slot of the mode set just
        // before it.
        return eval("SetCurrentGameMode(0), hsqLoadGameString(), SetCurrentGameMode(2), hsqLoadGameString()");
    }

    std::string oldSlots;
};

TEST_F(Orv2FailedSaves, AFullDiskKeepsBothSlotsAndTheirLogos) {
    const TempFolder& folder = assets.userFolder();
    if (!fillDiskFor(folder, "profiles/Ann/save.txt") || !fillDiskFor(folder, "profiles/Ann/save_free.txt")) {
        GTEST_SKIP() << "no full device here";
    }
    // Taken after the disk is filled, so that files changed by the filling itself are not held
    // against the save.
    const auto before = filesIn(folder);
    run(saveBoth("9", "New Co"));
    EXPECT_EQ(takeLog(), (std::vector<std::string>{kFailure, kFailure}));
    EXPECT_EQ(filesIn(folder), before);
    EXPECT_EQ(slots(), oldSlots);
    EXPECT_NE(oldSlots.find("Old Co"), std::string::npos) << oldSlots;
}

TEST_F(Orv2FailedSaves, AReadOnlyUserFolderKeepsEveryFile) {
    const TempFolder& folder = assets.userFolder();
    const auto before = filesIn(folder);
    refuseWritesIn(folder);
    const std::string written = errorsOf([&] { run(saveBoth("9", "New Co") + " SetCurrentUser(0)"); });
    EXPECT_EQ(written,
              "[users] cannot write 'profiles/Ann/prefs.txt'\n"
              "[users] cannot write 'profiles/Ann/prefs.txt'\n"
              "[users] cannot write 'users.txt'\n");
    EXPECT_EQ(takeLog(), (std::vector<std::string>{kFailure, kFailure}));
    EXPECT_EQ(filesIn(folder), before);
    std::string after;
    // Reading the slots also sets the mode, which may try to write again; those messages are
    // dropped, as only the values matter.
    errorsOf([&] { after = slots(); });
    EXPECT_EQ(after, oldSlots);
}

}  // namespace
}  // namespace kestrel::test
