#pragma once

#include <string>
#include <string_view>

/// Names relative to the user folder.
namespace kestrel::sdk {

inline constexpr std::string_view kUsersFile = "users.txt";
inline constexpr std::string_view kGlobalPrefsFile = "prefs.txt";
inline constexpr std::string_view kHiscoreFile = "hiscore.dat";
inline constexpr std::string_view kProfilesFolder = "profiles";
/// Names the game that the folder belongs to, by the name of that game's default user folder, on a line of its own.
inline constexpr std::string_view kGameFile = "game.txt";
/// A running engine holds a lock of the system's on it, so that no other engine uses the folder at the same time.
inline constexpr std::string_view kLockFile = "in-use.lock";

inline std::string profileFolder(std::string_view id) {
    return std::string(kProfilesFolder) + '/' + std::string(id);
}

inline std::string profilePrefsFile(std::string_view id) {
    return profileFolder(id) + "/prefs.txt";
}

/// Written into a player's folder before the players' list drops the player, so that a deletion stopped half way
/// leaves a folder that is known to belong to nobody.
inline constexpr std::string_view kDeletedMark = "deleted";

inline std::string profileDeletedMark(std::string_view id) {
    return profileFolder(id) + '/' + std::string(kDeletedMark);
}

inline std::string profileSaveFile(std::string_view id, bool freeMode) {
    return profileFolder(id) + (freeMode ? "/save_free.txt" : "/save.txt");
}

}  // namespace kestrel::sdk
