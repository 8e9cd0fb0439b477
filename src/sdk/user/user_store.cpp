/*
 * Manages the players with their preferences, saved games and scores, in memory and in the user
 * folder. Players are addressed by index, which shifts when one is deleted, while their files go
 * by an id that stays the same through a rename. `current_` decides whose preferences and saves
 * are used, with the global preferences standing in when there is no player. Changes to players,
 * preferences and scores are made in memory first and then written, so they hold for the session
 * even if the write fails. With an empty root, nothing is loaded and saved games stay in memory.
 */
#include "sdk/user/user_store.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "sdk/user/level_prefs.h"
#include "sdk/user/user_folder_layout.h"
#include "sdk/user/user_names.h"

namespace kestrel::sdk {
namespace {

/// The only preferences with a default of the engine's, and those that a new player takes over.
constexpr LevelPref kAudioPrefs[] = {kSoundLevel, kMusicLevel, kAmbientLevel, {"soundoff", 0}};

// Passes the result through, so that a caller can log a failure and return or test it in one
// expression.
bool logIfFailed(bool written, std::string_view name) {
    if (!written) app::logError("[users] cannot write '%s'\n", std::string(name).c_str());
    return written;
}

}  // namespace

UserStore::UserStore(std::string root) : root_(std::move(root)) {
    if (!root_.empty()) load();
}

std::string UserStore::userName(int index) const {
    return isPlayer(index) ? players_[index].name : "";
}

std::string UserStore::userId(int index) const {
    return isPlayer(index) ? players_[index].id : "";
}

bool UserStore::hasUserNamed(std::string_view name) const {
    return std::ranges::find(players_, name, &UserProfile::name) != players_.end();
}

std::string UserStore::makeProfileId(std::string_view name) const {
    // Numbering starts at the plain name, so if "Ann" is taken the next candidate is "Ann-2".
    int suffix = 1;
    return freeProfileId(sanitizeProfileName(name), suffix);
}

/// The first id from `base` with `suffix` on that is free, and `suffix` left at it: 1 stands for `base` alone.
std::string UserStore::freeProfileId(const std::string& base, int& suffix) const {
    const auto candidate = [&] { return suffix == 1 ? base : base + '-' + std::to_string(suffix); };
    std::string id = candidate();
    while (isTakenId(id)) {
        ++suffix;
        id = candidate();
    }
    return id;
}

bool UserStore::isTakenId(const std::string& id) const {
    // Compares in lower case because "Ann" and "ann" are the same folder on a file system that
    // ignores case. The look at the disk also catches folders that no listed player owns.
    return idsByLowerCase_.contains(asciiLower(id)) || presenceOf(profileFolder(id)) == Presence::kPresent;
}

// Players must be added here and removed together with `forgetId`, or the id index no longer
// matches the list. The id is copied into the index before the player is moved from.
void UserStore::addPlayer(UserProfile player) {
    idsByLowerCase_.emplace(asciiLower(player.id), player.id);
    players_.push_back(std::move(player));
}

void UserStore::forgetId(const std::string& id) {
    const auto [first, last] = idsByLowerCase_.equal_range(asciiLower(id));
    // The key has lost its case, so the exact id decides which entry is erased.
    const auto same = std::find_if(first, last, [&id](const auto& entry) { return entry.second == id; });
    if (same != last) idsByLowerCase_.erase(same);
}

int UserStore::createUser(std::string_view name) {
    if (!isValidUserName(name)) return kNoUser;
    // The id is chosen before the player joins the index, where it would count as taken.
    UserProfile player{makeProfileId(name), std::string(name)};
    // `pref` still reads from the previous current player, or from the global preferences, so the
    // new player starts with the audio settings in use. This has to happen before
    // `setCurrentUser`.
    for (const LevelPref& audio : kAudioPrefs) player.prefs.emplace(audio.key, pref(audio.key));
    addPlayer(std::move(player));
    // Comes before `setCurrentUser`, which saves the list, so the preferences are written before
    // the list names the new player.
    logIfFailed(writeProfilePrefs(players_.back()), profilePrefsFile(players_.back().id));
    setCurrentUser(userCount() - 1);
    return current_;
}

bool UserStore::deleteUser(int index) {
    if (!isPlayer(index)) return false;
    // A copy, since the erase below destroys the original and the id is needed until the end.
    const std::string id = players_[index].id;
    players_.erase(players_.begin() + index);
    forgetId(id);
    for (const bool freeMode : {false, true}) memorySaves_.erase(profileSaveFile(id, freeMode));
    // The current player stays the same person unless it was the one deleted.
    if (index == current_) {
        // The player before takes over. Deleting the first selects the last of those left, and
        // gives -1 when nobody is left.
        current_ = index > 0 ? index - 1 : userCount() - 1;
    } else if (index < current_) {
        // Indices after the erased one move down: with players A, B, C and C current at 2,
        // deleting A leaves C current at 1.
        --current_;
    }
    // The list goes first, so that a stop half way leaves a folder that nobody lists, never a listed player whose
    // folder is gone in part. A list that could not be written still names the player, who keeps the folder. The mark
    // keeps a folder that is left so from being taken for a listed player's lost one.
    markDeleted(id);
    if (logIfFailed(saveUsers(), kUsersFile)) removeProfileFolder(id);
    return true;
}

bool UserStore::renameUser(int index, std::string_view name) {
    if (!isPlayer(index) || !isValidUserName(name)) return false;
    // Only the name changes. The id stays, and with it the folder that holds the preferences and
    // saves.
    players_[index].name = name;
    return saveUsers();
}

bool UserStore::setCurrentUser(int index) {
    if (index != kNoUser && !isPlayer(index)) return false;
    current_ = index;
    logIfFailed(saveUsers(), kUsersFile);
    return true;
}

std::string UserStore::pref(std::string_view key, std::string_view fallback) const {
    // Looks in one set only: a key that the player lacks is not sought in the global preferences.
    return prefIn(current_ == kNoUser ? globalPrefs_ : players_[current_].prefs, key, fallback);
}

std::string UserStore::globalPref(std::string_view key, std::string_view fallback) const {
    return prefIn(globalPrefs_, key, fallback);
}

std::string UserStore::prefIn(const Prefs& prefs, std::string_view key, std::string_view fallback) const {
    if (const auto found = prefs.find(key); found != prefs.end()) return found->second;
    // Defaults rank above the caller's fallback. If "soundlevel" is not stored, the result is the
    // game's level if set, else "750", whatever `fallback` says. An empty default counts as none,
    // whereas a stored empty value is returned as it is.
    const std::string value = defaultPref(key);
    return value.empty() ? std::string(fallback) : value;
}

std::string UserStore::defaultPref(std::string_view key) const {
    if (const auto found = defaults_.find(key); found != defaults_.end()) return found->second;
    const auto* audio = std::ranges::find(kAudioPrefs, key, &LevelPref::key);
    return audio == std::end(kAudioPrefs) ? "" : std::to_string(audio->defaultLevel);
}

void UserStore::setPref(std::string_view key, std::string_view value) {
    if (current_ == kNoUser) {
        setGlobalPref(key, value);
        return;
    }
    UserProfile& player = players_[current_];
    player.prefs[std::string(key)] = value;
    logIfFailed(writeProfilePrefs(player), profilePrefsFile(player.id));
}

bool UserStore::setGlobalPref(std::string_view key, std::string_view value) {
    globalPrefs_[std::string(key)] = value;
    return logIfFailed(writeFile(kGlobalPrefsFile, serializePrefs(globalPrefs_)), kGlobalPrefsFile);
}

// Changes only what applies when no level is stored. Players from `createUser` have levels of
// their own from the start and keep them.
void UserStore::setDefaultLevels(int sound, int music, int ambient) {
    defaults_[kSoundLevel.key] = std::to_string(sound);
    defaults_[kMusicLevel.key] = std::to_string(music);
    defaults_[kAmbientLevel.key] = std::to_string(ambient);
}

std::string UserStore::loadSave(bool freeMode) const {
    if (current_ == kNoUser) return {};
    const std::string name = profileSaveFile(players_[current_].id, freeMode);
    // A save that cannot be read looks the same as an empty one to the caller.
    if (!root_.empty()) return readFile(name).value_or("");
    const auto found = memorySaves_.find(name);
    return found == memorySaves_.end() ? "" : found->second;
}

bool UserStore::saveGame(std::string_view text, bool freeMode) {
    if (current_ == kNoUser) return false;
    const std::string name = profileSaveFile(players_[current_].id, freeMode);
    if (!root_.empty()) return writeFile(name, text);
    memorySaves_[name] = text;
    return true;
}

bool UserStore::logScore(double score, std::string_view text1, std::string_view text2, std::string_view table) {
    if (current_ == kNoUser) return true;
    // True also when there is nothing to write, because the score was refused or did not beat the
    // player's old one. False means only that writing failed.
    if (!hiscores_.add(tableOrDefault(table), players_[current_].name, score, text1, text2)) return true;
    return logIfFailed(writeFile(kHiscoreFile, hiscores_.serialize()), kHiscoreFile);
}

bool UserStore::hasScore(std::string_view table) const {
    // Scores are filed under the player's name, not the id.
    return hiscores_.hasEntry(tableOrDefault(table), userName(current_));
}

std::string UserStore::gameModeTable() const {
    // The preference's value is itself the table's name, so a player with "gamemode" set to "2"
    // scores in table "2" unless the call names another.
    return pref("gamemode", "0");
}

std::string UserStore::tableOrDefault(std::string_view table) const {
    return table.empty() ? gameModeTable() : std::string(table);
}

}  // namespace kestrel::sdk
