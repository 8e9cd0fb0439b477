/*
 * Exercises the player store through its public calls: players, saves, preferences and scores.
 * Each test builds its own stores, most of them without a folder, so no test depends on what
 * another left behind. A temporary folder is used where the disk itself matters: to show that
 * nothing is written, and that names found there are avoided.
 */
#include "sdk/user/user_store.h"

#include <gtest/gtest.h>

#include "support/base/temp_folder.h"
#include "support/base/working_folder.h"

namespace kestrel::sdk {
namespace {

// The last player created is the current one, so storeOf({"Ann", "Bob"}) starts with Bob, index 1.
UserStore storeOf(std::initializer_list<const char*> names) {
    UserStore store;
    for (const char* name : names) store.createUser(name);
    return store;
}

TEST(UserStore, WithoutAFolderKeepsEverythingInMemory) {
    const test::TempFolder folder;
    const test::WorkingFolder inside(folder.path());
    UserStore store;
    EXPECT_FALSE(store.saveGame("nobody's", false));
    EXPECT_EQ(store.createUser("Ann"), 0);
    EXPECT_TRUE(store.saveGame("story", false) && store.saveGame("free", true));
    EXPECT_EQ(store.loadSave(false) + store.loadSave(true), "storyfree");
    // Both calls report success although nothing can be read back afterwards, so a caller cannot
    // tell from the result that the store has no folder.
    EXPECT_TRUE(store.writeFile("a.kestrel3", "x") && store.logScore(5, "", "", ""));
    EXPECT_FALSE(store.readFile("a.kestrel3"));
    EXPECT_EQ(store.nextSaveFileName(), "");

    // A new player with the name of a deleted one must not inherit the old saves.
    store.deleteUser(0);
    store.createUser("Ann");
    EXPECT_EQ(store.loadSave(false) + store.loadSave(true), "");
    EXPECT_TRUE(is_empty(folder.path()));
}

TEST(UserStore, RefusesBadNamesAndIndices) {
    UserStore store = storeOf({"Ann", "Bob"});
    EXPECT_EQ(store.createUser("a\tb"), -1);
    // With || a call runs only if those before it returned false, so a pass means that every call
    // ran and refused.
    EXPECT_FALSE(store.renameUser(0, "") || store.renameUser(2, "Cy") || store.renameUser(-1, "Cy"));
    EXPECT_FALSE(store.deleteUser(2) || store.deleteUser(-1) || store.setCurrentUser(2) || store.setCurrentUser(-2));
    EXPECT_EQ(store.userName(-1) + store.userName(2) + store.userId(2), "");
    EXPECT_EQ(store.userCount(), 2);
    EXPECT_EQ(store.currentUser(), 1);
    EXPECT_TRUE(store.hasUserNamed("Ann"));
    EXPECT_FALSE(store.hasUserNamed("ann"));
}

// Deleting the current player chooses the one before it, or else the last; deleting another keeps the current one.
TEST(UserStore, DeletingAnotherPlayerKeepsTheCurrentOne) {
    // The current player, the one to delete, and the name that is current afterwards. In {2, 0,
    // "Cy"} Cy moves from index 2 to 1, so the stored index has to move too; in {0, 0, "Cy"}
    // nobody stands before Ann, so the last player is chosen.
    const std::tuple<int, int, const char*> cases[] = {
        {1, 0, "Bob"}, {1, 1, "Ann"}, {1, 2, "Bob"}, {0, 0, "Cy"}, {0, 1, "Ann"},
        {2, 0, "Cy"},  {2, 1, "Cy"},  {2, 2, "Bob"}, {-1, 1, ""},
    };
    for (const auto& [current, index, chosen] : cases) {
        UserStore store = storeOf({"Ann", "Bob", "Cy"});
        store.setCurrentUser(current);
        EXPECT_TRUE(store.deleteUser(index));
        EXPECT_EQ(store.userName(store.currentUser()), chosen) << current << ' ' << index;
        // An index out of range also gives an empty name, so -1 is checked separately.
        EXPECT_EQ(store.currentUser() == -1, *chosen == '\0') << current << ' ' << index;
    }
    UserStore store = storeOf({"Ann"});
    EXPECT_TRUE(store.deleteUser(0));
    EXPECT_EQ(store.currentUser(), -1);
}

TEST(UserStore, ProfileIdsAvoidOtherPlayersAndWhatIsOnDisk) {
    // Case is ignored: "Ann" takes "ANN" and "ann-2" takes "ANN-2", which leaves 3 as the first
    // free number.
    EXPECT_EQ(storeOf({"Ann", "ann-2"}).makeProfileId("ANN"), "ANN-3");

    const test::TempFolder folder;
    // No player is listed here, yet both names count as taken, the folder and the plain file
    // alike.
    folder.write("profiles/Bob/save.txt", "somebody's");
    folder.write("profiles/Bob-2", "a file");
    EXPECT_EQ(UserStore(folder.utf8()).makeProfileId("Bob."), "Bob-3");
}

TEST(UserStore, PreferencesFallBackOnDefaultsButNeverOnGlobalOnes) {
    UserStore store;
    // The built-in level wins over the caller's fallback: soundlevel gives 750, not "1".
    EXPECT_EQ(store.pref("soundlevel", "1") + store.pref("musiclevel") + store.pref("ambientlevel"), "750650500");
    store.setDefaultLevels(800, 600, 400);
    store.setPref("musiclevel", "10");
    // Set while there is no player, this becomes a global preference, which Ann does not see
    // below.
    store.setPref("fullscreen", "1");

    store.createUser("Ann");
    EXPECT_EQ(store.pref("fullscreen", "fallback"), "fallback");
    store.setPref("soundoff", "");
    store.setPref("gamemode", "2");
    // An entry set to the empty text still counts as set.
    EXPECT_EQ(store.pref("soundoff", "fallback"), "");
    EXPECT_EQ(store.globalPref("soundoff") + store.globalPref("fullscreen"), "01");

    store.createUser("Bob");
    // Bob starts with Ann's levels and soundoff, but not with her gamemode.
    EXPECT_EQ(store.players()[1].prefs,
              (Prefs{{"soundlevel", "800"}, {"musiclevel", "10"}, {"ambientlevel", "400"}, {"soundoff", ""}}));
}

TEST(UserStore, ScoresNeedAPlayerAndGoToTheGameModesTable) {
    UserStore store;
    // Without a player the call succeeds but records nothing.
    EXPECT_TRUE(store.logScore(5, "", "", ""));
    EXPECT_TRUE(store.hiscores().table("0").empty());

    store.createUser("Ann");
    store.logScore(5, "", "", "");
    // Until gamemode is set, scores go to table "0"; from here on they go to "free".
    store.setPref("gamemode", "free");
    EXPECT_TRUE(store.hasScore("0"));
    EXPECT_FALSE(store.hasScore(""));
    store.logScore(5, "", "", "");
    EXPECT_TRUE(store.hasScore("free"));
}

}  // namespace
}  // namespace kestrel::sdk
