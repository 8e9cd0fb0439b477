/*
 * Lets scripts load and save the game, keep files in the user folder and record scores. The
 * natives go through the context's user store, apart from file reads, which go through the assets
 * under the user prefix. Both file natives first ask `isRefusedUserPath`, so a script can neither
 * read nor write the files that the store keeps for itself. Loading or saving a game also sets
 * `gameSaved`, which `ScriptContext::forgetLoadedGame` clears when the player changes.
 */
#include <algorithm>

#include "assets/asset_path.h"
#include "assets/asset_store.h"
#include "base/text.h"
#include "script/game_module.h"
#include "script/native.h"
#include "script/natives/natives.h"
#include "script/natives/sub_registrars.h"
#include "sdk/user/user_folder_layout.h"
#include "sdk/user/user_names.h"
#include "sdk/user/user_store.h"

// Saved games, the scripts' own files and scores.
namespace kestrel::script {
namespace {

constexpr bool kNormalSave = false;
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kStoreNames[] = {sdk::kUsersFile,      sdk::kGlobalPrefsFile, sdk::kHiscoreFile,
                                            sdk::kProfilesFolder, sdk::kGameFile,        sdk::kLockFile};

/// Windows drops a final dot or blank, and takes some names for devices whatever their extension.
bool mayNameAnotherFile(std::string_view segment) {
    // The device test looks at the part before the first dot, without blanks: "con .txt" is tested
    // as "con". A name without a dot is tested whole, since `substr` accepts npos as its length.
    return segment.ends_with('.') || segment.ends_with(' ') ||
           sdk::isDeviceName(trim(segment.substr(0, segment.find('.')), " "));
}

/// A folder in the place of one of these would keep the store from writing it.
bool belongsToStore(std::string_view topLevelName) {
    // The comparison is exact, so the caller passes the first segment of a normalized path.
    return std::ranges::count(kStoreNames, topLevelName) > 0 || topLevelName.ends_with(kTemporarySuffix);
}

int loadGameString(NativeCall& call) {
    const std::string text = call.context().userStore->loadSave(kNormalSave);
    // An empty result leaves the flag as it was, because nothing was loaded that a later save
    // could replace.
    if (!text.empty()) call.context().gameSaved = true;
    return call.results(text);
}

int saveGameString(NativeCall& call) {
    ScriptContext& context = call.context();
    const std::string text = call.string(1);
    // Without a current user there is nobody to save for, so the call ends before the module is
    // asked and without a log line.
    if (context.userStore->currentUser() == sdk::UserStore::kNoUser) return 0;

    // The module may veto the text before it reaches the store. Without a module nothing is
    // vetoed. Both a veto and a failed write leave `gameSaved` unchanged.
    if (std::string reason; context.module && context.module->refuseSave(text, reason)) {
        context.log.log("[save] refused: " + reason);
    } else if (context.userStore->saveGame(text, kNormalSave)) {
        context.gameSaved = true;
    } else {
        context.log.log("[user] SaveGameString: could not write the save");
    }
    return 0;
}

int writeToFile(NativeCall& call) {
    ScriptContext& context = call.context();
    const std::string name = call.string(1);
    const std::string text = call.string(2);
    // The check takes the name as the script gave it and normalizes it itself. The script gets
    // false for a refusal and for a failed write alike; the log tells them apart.
    if (isRefusedUserPath(name)) {
        context.log.log("[user] WriteToFile: refused '" + name + "'");
        return call.results(false);
    }
    const std::string path = assets::normalizePath(name);
    // A name that normalizes to nothing never reaches the store and counts as a failed write.
    const bool written = !path.empty() && context.userStore->writeFile(path, text);
    if (!written) context.log.log("[user] WriteToFile: could not write '" + name + "'");
    return call.results(written);
}

int readFromFile(NativeCall& call) {
    const std::string name = call.string(1);
    // A refused name reads as empty text, just like a file that can't be read, and nothing is
    // logged.
    if (isRefusedUserPath(name)) return call.results("");
    return call.results(call.context().assets.readText(std::string(assets::kUserPrefix) + name).value_or(""));
}

int nextSaveFileName(NativeCall& call) {
    return call.results(call.context().userStore->nextSaveFileName());
}

int logScore(NativeCall& call) {
    const double score = call.number(1);
    const std::string text1 = call.string(2);
    const std::string text2 = call.string(3);
    call.context().userStore->logScore(score, text1, text2, {});
    return 0;
}

constexpr Native kSaveNatives[] = {
    {"LoadGameString", loadGameString}, {"SaveGameString", saveGameString},     {"WriteToFile", writeToFile},
    {"ReadFromFile", readFromFile},     {"NextSaveFileName", nextSaveFileName}, {"LogScore", logScore},
};

}  // namespace

bool isRefusedUserPath(std::string_view name) {
    // Tested on the raw name, before normalizing could hide a step out of the folder.
    if (!assets::staysInsideFolder(name)) return true;
    const std::string path = assets::normalizePath(name);
    const std::vector<std::string_view> segments = split(path, '/');
    // The store's own names count at the top level alone, while the temporary suffix is also
    // tested at the end of the path: "a/b.tmp" is refused although "a" is allowed. Device names
    // and trailing dots or blanks are refused in whichever segment they occur.
    return belongsToStore(segments.front()) || path.ends_with(kTemporarySuffix) ||
           std::ranges::any_of(segments, mayNameAnotherFile);
}

void registerSaveNatives(lua_State* L, ScriptContext& context) {
    registerNatives(L, context, kSaveNatives);
}

}  // namespace kestrel::script
