/*
 * Checks that being killed in the middle of saving never leaves a torn file. The fixture supplies
 * two callbacks, one that writes a numbered version of both files and one that reads back which
 * version survived, and killWhileSaving drives them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "games/orv3/module.h"
#include "lua/lua.h"
#include "sdk/user/user_store.h"
#include "support/script/script_fixture.h"
#include "support/sdk/killed_saves.h"

namespace kestrel::test {
namespace {

constexpr std::size_t kSaveBytes = 320000;
constexpr std::size_t kNoteBytes = 20000;

class Orv3KilledSaves : public ScriptFixture, public testing::Test {
protected:
    void SetUp() override {
        start(games::orv3::module());
        run("CreateNewUser('Ann')");
    }

    /// The save and a file of the player's, through the game's own natives.
    void saveBoth(long long version) {
        // The note carries the number after the save's, so version 0 writes texts 0 and 1.
        for (const auto& [name, text] : {std::pair{"game", versionText(version, kSaveBytes)},
                                         std::pair{"note", versionText(version + 1, kNoteBytes)}}) {
            lua_pushlstring(L, text.data(), text.size());
            lua_setglobal(L, name);
        }
        run("SaveGameString(game) WriteToFile('note.txt', note)");
    }

    // The oldest version still whole on disk, or -1 if the user or either text is damaged. A new
    // store is opened so that nothing held in memory can hide a loss. The save is written first:
    // killed between the two writes of version 5, the disk holds save 5 and note 5, and min(5, 5 -
    // 1) gives 4.
    long long oldestFile() const {
        const sdk::UserStore store(assets.userFolder().utf8());
        if (store.currentUser() != 0) return -1;
        const long long game = versionOf(store.loadSave(false), kSaveBytes);
        const long long note = versionOf(store.readFile("note.txt").value_or(""), kNoteBytes);
        return game < 0 || note < 0 ? -1 : std::min(game, note - 1);
    }
};

TEST_F(Orv3KilledSaves, LeaveTheSaveAndThePlayersFilesWhole) {
    saveBoth(0);
    // A whole pair must exist before the first kill.
    ASSERT_EQ(oldestFile(), 0);
    killWhileSaving(
        {}, [&](long long version) { saveBoth(version); }, [&] { return oldestFile(); });
}

}  // namespace
}  // namespace kestrel::test
