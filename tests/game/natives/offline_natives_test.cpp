/*
 * Runs Lua snippets against the natives of an offline game and checks their results, their log
 * lines and the setup text they build. The fixture names the registrar before start() and then
 * empties the log, so a test sees just its own lines.
 */
#include "game/natives/offline_natives.h"

#include <gtest/gtest.h>

#include "sdk/user/user_store.h"
#include "support/script/script_fixture.h"

namespace kestrel::script {
namespace {

class OfflineNatives : public test::ScriptFixture, public testing::Test {
protected:
    OfflineNatives() {
        module.registrars = {registerOfflineNatives};
        start();
        takeLog();
    }
};

TEST_F(OfflineNatives, LetTheScriptsGoOnAndSayOnceWhatTheySkip) {
    EXPECT_EQ(eval("StartMovie('intro'), StartMovie('outro'), IsMoviePlaying(), StopMovie()"), "false, false, false");
    // SwitchModes is defined after the StartMovie calls above, so the two values in modes come
    // from the two SubmitToServer calls.
    run("modes = '' function SwitchModes(on) modes = modes .. tostring(on) end SubmitToServer() SubmitToServer()");

    EXPECT_EQ(eval("modes"), "falsefalse");
    EXPECT_EQ(takeLog(),
              (std::vector<std::string>{"[unimplemented] StartMovie (movies are not played; 'intro' is skipped)",
                                        "[unimplemented] SubmitToServer (offline; nothing is submitted)"}));
    EXPECT_EQ(context.unimplementedCounts["StartMovie"], 2);
}

TEST_F(OfflineNatives, TheSetupTextQuotesThePublicName) {
    context.userStore->setPref("_anonusername", "O'\\\t\n\"");
    // The single quote and the backslash gain a backslash, the tab becomes \009 and the newline
    // \n, while the double quote stays as it is.
    const std::string start = R"(gNameEdit='O\'\\\009\n"'; gAccountEdit=''; gPassEdit=''; gRemember=false; )";
    EXPECT_EQ(eval("GetLuaServerSubmitSetupVars()"), start + "gMedalsMode=false;gEligibleScore=0");
    EXPECT_EQ(eval("GetLuaServerSubmitSetupVars(1)"), start + "gMedalsMode=true;");
}

}  // namespace
}  // namespace kestrel::script
