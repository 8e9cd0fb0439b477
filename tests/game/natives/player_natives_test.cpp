/*
 * Calls the player natives from Lua and checks what reaches the user store and the log. The
 * fixture binds them through a table of its own, in which one function serves two names, and
 * creates Ann as user 0 and Bob as user 1 before it empties the log.
 */
#include "game/natives/player_natives.h"

#include <gtest/gtest.h>

#include <regex>

#include "sdk/user/user_store.h"
#include "support/script/script_fixture.h"

namespace kestrel::script {
namespace {

constexpr Native kNatives[] = {
    {"ChangeUserName", renamePlayer},
    {"SetUserName", renamePlayer},
    {"UtilTimeStamp", timeStamp},
    {"SetCurrentGameMode", setGameMode},
};

class PlayerNatives : public test::ScriptFixture, public testing::Test {
protected:
    PlayerNatives() {
        module.registrars = {[](lua_State* lua, ScriptContext& script) { registerNatives(lua, script, kNatives); }};
        start();
        run("CreateNewUser('Ann') CreateNewUser('Bob')");
        takeLog();
    }
};

TEST_F(PlayerNatives, ARenameNamesTheNativeThatItRefuses) {
    // The first rename succeeds and logs nothing. The others fail for an index past the end, an
    // empty name and a negative index, and each log line carries the name under which the script
    // called the shared function.
    run("ChangeUserName(1, 'Cy') ChangeUserName(5, 'Dee') SetUserName(0, '') SetUserName(-1, 'Eve')");

    EXPECT_EQ(context.userStore->userName(1), "Cy");
    EXPECT_EQ(context.userStore->userName(0), "Ann");
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"[user] ChangeUserName: rejected (index 5 or the name)",
                                                   "[user] SetUserName: rejected (index 0 or the name)",
                                                   "[user] SetUserName: rejected (index -1 or the name)"}));
}

TEST_F(PlayerNatives, TheGameModeIsStoredAsAWholeNumber) {
    // Fractions are cut towards zero, so -1.5 gives -1 and not -2. A numeric string is accepted,
    // and a number too large for an int ends at the largest int.
    const std::pair<std::string, std::string> cases[] = {
        {"2.9", "2"}, {"-1.5", "-1"}, {"'7'", "7"}, {"1e20", "2147483647"}};
    for (const auto& [argument, stored] : cases) {
        run("SetCurrentGameMode(" + argument + ")");
        EXPECT_EQ(context.userStore->pref("gamemode"), stored) << argument;
    }
}

TEST_F(PlayerNatives, TheTimeStampHasDateAndTimeInFixedFields) {
    const std::string stamp = eval("UtilTimeStamp()");
    EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d{4}\.\d\d\.\d\d-\d\d\.\d\d\.\d\d)"))) << stamp;
}

TEST_F(PlayerNatives, DoNothingWithoutAUserStore) {
    // With the store gone, both natives have to return without an error and without a log line.
    context.userStore.reset();
    run("ChangeUserName(0, 'Cy') SetCurrentGameMode(3)");
    EXPECT_TRUE(takeLog().empty());
}

}  // namespace
}  // namespace kestrel::script
