#pragma once

#include <string>
#include <string_view>

/// Names relative to the user folder.
namespace kestrel::sdk {

inline constexpr std::string_view kUsersFile = "users.txt";
inline constexpr std::string_view kGlobalPrefsFile = "prefs.txt";
inline constexpr std::string_view kHiscoreFile = "hiscore.dat";
inline constexpr std::string_view kProfilesFolder = "profiles";

inline std::string profileFolder(std::string_view id) {
    return std::string(kProfilesFolder) + '/' + std::string(id);
}

inline std::string profilePrefsFile(std::string_view id) {
    return profileFolder(id) + "/prefs.txt";
}

inline std::string profileSaveFile(std::string_view id, bool freeMode) {
    return profileFolder(id) + (freeMode ? "/save_free.txt" : "/save.txt");
}

}  // namespace kestrel::sdk
