/*
 * Saves the company through the game's script calls while killWhileSaving interrupts the work,
 * then judges what the two slots hold. The text of a save is fixed by its version alone, so a slot
 * is judged by reading its version and building the same text anew. saveBoth(0) has to come first,
 * so that both slots hold a whole save before the first kill.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "games/orv2/logo_spec.h"
#include "games/orv2/module.h"
#include "lua/lua.h"
#include "support/script/script_fixture.h"
#include "support/sdk/killed_saves.h"

namespace kestrel::test {
namespace {

constexpr std::size_t kPortBytes = 60000;

/// A save in the form the game's scripts write, with a logo whose text tells the version.
std::string saveText(long long version) {
    game::orv2::LogoSpec logo;
    logo.text = "Company " + std::to_string(version);
    logo.textHue = static_cast<int>(version % 1001);
    const std::string weeks = std::to_string(version);
    return "{port=\"" + versionText(version, kPortBytes) + "\",quest=1,weeks=" + weeks +
           ",questWeek=0,money=5000,visited={harbour=true},logo=\"" + game::orv2::logoToString(logo) + "\"}";
}

// Gives -1 for text that is cut short or mixed from two saves, since one differing byte fails the
// comparison. In ",weeks=12,questWeek=0" the number starts 7 characters on and atoll stops at the
// comma, giving 12.
long long versionOfSave(const std::string& text) {
    const std::size_t weeks = text.find(",weeks=");
    if (weeks == std::string::npos) return -1;
    const long long version = std::atoll(text.c_str() + weeks + 7);
    return text == saveText(version) ? version : -1;
}

class Orv2KilledSaves : public ScriptFixture, public testing::Test {
protected:
    void SetUp() override {
        start(games::orv2::module());
        run("CreateNewUser('Ann')");
    }

    /// The main game's slot and the free game's, each chosen as the menu does.
    void saveBoth(long long version) {
        for (const auto& [mode, text] : {std::pair{"0", saveText(version)}, std::pair{"2", saveText(version + 1)}}) {
            // Handing the text over as a Lua global spares quoting it inside the script source.
            lua_pushlstring(L, text.data(), text.size());
            lua_setglobal(L, "company");
            run(std::string("SetCurrentGameMode(") + mode + ") hsqSaveGameString(company)");
        }
    }

    long long oldestSlot() const {
        return oldestOfTheTwoSlots(assets.userFolder().utf8(),
                                   [](const std::string& text, bool) { return versionOfSave(text); });
    }
};

TEST_F(Orv2KilledSaves, LeaveBothSlotsAndTheirLogosWhole) {
    saveBoth(0);
    ASSERT_EQ(oldestSlot(), 0);
    killWhileSaving(
        {}, [&](long long version) { saveBoth(version); }, [&] { return oldestSlot(); });
}

}  // namespace
}  // namespace kestrel::test
