/*
 * Answers the scripts' movie and submission calls without playing or sending anything.
 * `StartMovie` and `IsMoviePlaying` give false, while `SubmitToServer` runs a line of Lua in the
 * host instead. `submitSetupText` builds Lua text that presets the dialog's globals, with the name
 * taken from the user store.
 */
#include "game/natives/offline_natives.h"

#include "lua/helpers.h"
#include "script/native.h"
#include "script/script_host.h"
#include "sdk/user/user_store.h"

namespace kestrel::script {
namespace {

// The arguments that go unused are read all the same, so that a wrong one is reported.

int startMovie(NativeCall& call) {
    const std::string movie = call.string(1);
    for (const int flag : {2, 3}) call.boolean(flag);
    call.context().reportUnimplemented("StartMovie", "StartMovie (movies are not played; '" + movie + "' is skipped)");
    return call.results(false);
}

int submitToServer(NativeCall& call) {
    for (const int text : {1, 2, 3}) call.string(text);
    for (const int flag : {4, 5}) call.boolean(flag);
    ScriptContext& context = call.context();
    context.reportUnimplemented("SubmitToServer", "SubmitToServer (offline; nothing is submitted)");
    // Without a host nothing is run, and the call still returns normally with no results.
    if (context.host) context.host->runString("SwitchModes(false)");
    return 0;
}

int getSubmitSetupVars(NativeCall& call) {
    return call.results(submitSetupText(call.context(), call.boolean(1)));
}

constexpr Native kOfflineNatives[] = {
    {"StartMovie", startMovie},
    {"IsMoviePlaying", [](NativeCall& call) { return call.results(false); }},
    {"StopMovie", doNothing},
    {"SubmitToServer", submitToServer},
    {"GetLuaServerSubmitSetupVars", getSubmitSetupVars},
};

}  // namespace

void registerOfflineNatives(lua_State* L, ScriptContext& context) {
    registerNatives(L, context, kOfflineNatives);
}

std::string submitSetupText(const ScriptContext& context, bool medals) {
    const std::string publicName = context.userStore ? context.userStore->pref("_anonusername", "") : "";
    // The name comes from outside this text, so it is quoted: a bare quote mark in it would end
    // the Lua string early.
    return "gNameEdit=" + quoteLuaString(publicName) + "; gAccountEdit=''; gPassEdit=''; gRemember=false; " +
           (medals ? "gMedalsMode=true;" : "gMedalsMode=false;gEligibleScore=0");
}

}  // namespace kestrel::script
