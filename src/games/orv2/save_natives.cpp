/*
 * Gives the scripts their save slots and their date and money texts. Loading and saving both
 * derive the slot from the game mode at the moment of the call, so a script has to set the mode
 * first. Both also raise the context's gameSaved flag, and registerOrv2SaveNatives binds the table
 * of script names to the functions.
 */
#include "game/natives/player_natives.h"
#include "games/orv2/registrars.h"
#include "games/orv2/save_texts.h"
#include "script/native.h"
#include "sdk/user/user_store.h"

// The second game's dates, money, game modes and saves.
namespace kestrel::script {
namespace {

std::string slotText(bool freeMode) {
    return freeMode ? "1" : "0";
}

int getCurrentGameMode(NativeCall& call) {
    return call.results(currentGameMode(call.context()));
}

int dollars(NativeCall& call) {
    return call.results(orv2MoneyText(call.lua(), call.number(1)));
}

int longDate(NativeCall& call) {
    // C++ leaves the evaluation order of function arguments open; taking the week first ensures
    // that argument 1 is read before argument 2.
    const double week = call.number(1);
    return call.results(orv2DateText(call.context().strings, week, call.number(2), false));
}

int shortDate(NativeCall& call) {
    const double week = call.number(1);
    return call.results(orv2DateText(call.context().strings, week, call.number(2), true));
}

int loadGameString(NativeCall& call) {
    ScriptContext& context = call.context();
    // The script gets the same empty string here as for an empty slot.
    if (!context.userStore) return call.results(std::string());
    const bool freeMode = isFreeModeSlot(currentGameMode(context));
    const std::string text = context.userStore->loadSave(freeMode);
    context.log.log("[save] load slot " + slotText(freeMode) + ": " + (text.empty() ? "empty" : saveSummary(text)));
    // A save that was found counts as saved, just as one written by saveGameString does.
    if (!text.empty()) context.gameSaved = true;
    return call.results(text);
}

int saveGameString(NativeCall& call) {
    ScriptContext& context = call.context();
    const std::string text = call.string(1);
    // Without a store or a current user the call ends quietly, with nothing written or logged.
    if (!context.userStore || context.userStore->currentUser() < 0) return 0;
    if (!context.userStore->saveGame(text, isFreeModeSlot(currentGameMode(context)))) {
        context.log.log("[user] hsqSaveGameString: could not write the save");
        return 0;
    }
    // Set only after the write succeeded, so a failed save leaves the flag as it was.
    context.gameSaved = true;
    context.log.log("[save] saved slot " + slotText(isFreeModeSlot(currentGameMode(context))) + ": " +
                    saveSummary(text));
    return 0;
}

int nextSaveFileName(NativeCall& call) {
    return call.results(std::string());
}

constexpr Native kSaveNatives[] = {
    {"SetUserName", renamePlayer},
    {"GetCurrentGameMode", getCurrentGameMode},
    {"SetCurrentGameMode", setGameMode},
    {"hsqDollars", dollars},
    {"hsqDate", longDate},
    {"hsqShortDate", shortDate},
    {"hsqTimeStamp", timeStamp},
    {"hsqLoadGameString", loadGameString},
    {"hsqSaveGameString", saveGameString},
    {"hsqNextSaveFileName", nextSaveFileName},
};

}  // namespace

void registerOrv2SaveNatives(lua_State* L, ScriptContext& context) {
    registerNatives(L, context, kSaveNatives);
}

}  // namespace kestrel::script
