/*
 * Checks that a process killed while it saves leaves both save slots whole. Texts made from a
 * version number are written through the script natives, and the two files are read back to find
 * the older version. killWhileSaving receives both steps as callbacks.
 */
#include <gtest/gtest.h>

#include "lua/lua.h"
#include "orv1_fixture.h"
#include "support/sdk/killed_saves.h"

namespace kestrel::test {
namespace {

constexpr std::size_t kSaveBytes = 150000;

class Orv1KilledSaves : public Orv1Fixture {
protected:
    void SetUp() override {
        startOrv1();
        run("CreateNewUser('Ann')");
    }

    void setGlobal(const char* name, const std::string& text) {
        // Passing the length keeps the text whole whatever bytes it holds, with no need to quote
        // it for a script.
        lua_pushlstring(L, text.data(), text.size());
        lua_setglobal(L, name);
    }

    /// Both slots, through the game's own natives.
    void saveBoth(long long version) {
        setGlobal("mainSave", versionText(version, kSaveBytes));
        // The slots differ in version and in length: for version 0 they hold 0 at 150000 bytes and
        // 1 at 75000, so the oldest is 0.
        setGlobal("freeSave", versionText(version + 1, kSaveBytes / 2));
        run("SaveGameString('empire', mainSave) SaveGameString('free', freeSave)");
    }

    long long oldestSlot() const {
        return oldestOfTheTwoSlots(assets.userFolder().utf8(), [](const std::string& text, bool freeSlot) {
            return versionOf(text, freeSlot ? kSaveBytes / 2 : kSaveBytes);
        });
    }
};

TEST_F(Orv1KilledSaves, LeaveBothSlotsWhole) {
    saveBoth(0);
    ASSERT_EQ(oldestSlot(), 0);
    killWhileSaving(
        {}, [&](long long version) { saveBoth(version); }, [&] { return oldestSlot(); });
}

}  // namespace
}  // namespace kestrel::test
