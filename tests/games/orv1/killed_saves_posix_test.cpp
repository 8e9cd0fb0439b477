#include <gtest/gtest.h>

#include <algorithm>

#include "lua/lua.h"
#include "orv1_fixture.h"
#include "sdk/user/user_store.h"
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
        lua_pushlstring(L, text.data(), text.size());
        lua_setglobal(L, name);
    }

    /// Both slots, through the game's own natives.
    void saveBoth(long long version) {
        setGlobal("mainSave", versionText(version, kSaveBytes));
        setGlobal("freeSave", versionText(version + 1, kSaveBytes / 2));
        run("SaveGameString('empire', mainSave) SaveGameString('free', freeSave)");
    }

    long long oldestSlot() const {
        const sdk::UserStore store(assets.userFolder().utf8());
        if (store.currentUser() != 0) return -1;
        const long long main = versionOf(store.loadSave(false), kSaveBytes);
        const long long free = versionOf(store.loadSave(true), kSaveBytes / 2);
        return main < 0 || free < 0 ? -1 : std::min(main, free - 1);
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
