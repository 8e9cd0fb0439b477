#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "sdk/user/user_store.h"
#include "support/base/temp_folder.h"
#include "support/sdk/killed_saves.h"

namespace kestrel::sdk {
namespace {

using test::versionOf;
using test::versionText;

constexpr std::size_t kSaveBytes = 200000;
constexpr std::size_t kPrefBytes = 3000;

/// Writes every kind of file of the store once.
void saveAll(UserStore& store, long long version) {
    store.saveGame(versionText(version, kSaveBytes), false);
    store.setPref("version", versionText(version, kPrefBytes));
    store.setGlobalPref("version", versionText(version, kPrefBytes));
    store.logScore(static_cast<double>(version + 1), versionText(version, kPrefBytes), "", "");
    store.writeFile("progress.kestrel3", versionText(version, kSaveBytes));
    store.setCurrentUser(0);
}

/// The version of each file, or -1 for each one that is not whole.
std::vector<long long> versionsIn(const test::TempFolder& folder) {
    UserStore store(folder.utf8());
    if (store.userCount() != 1 || store.currentUser() != 0) return {-1};
    const std::vector<HiscoreEntry>& scores = store.hiscores().table("0");
    return {versionOf(store.loadSave(false), kSaveBytes), versionOf(store.pref("version"), kPrefBytes),
            versionOf(store.globalPref("version"), kPrefBytes),
            scores.size() == 1 ? versionOf(scores[0].text1, kPrefBytes) : -1,
            versionOf(store.readFile("progress.kestrel3").value_or(""), kSaveBytes)};
}

TEST(KilledSaves, LeaveEveryFileWhole) {
    const test::TempFolder folder;
    {
        UserStore store(folder.utf8());
        store.createUser("Ann");
        saveAll(store, 0);
    }
    // One store for the saver's whole life, as a running game has.
    std::optional<UserStore> saver;
    const auto save = [&](long long version) {
        if (!saver) saver.emplace(folder.utf8());
        saveAll(*saver, version);
    };
    const auto oldest = [&] {
        const std::vector<long long> versions = versionsIn(folder);
        return versions.size() == 5 ? std::ranges::min(versions) : -1;
    };
    test::killWhileSaving({.rounds = 60}, save, oldest);
}

}  // namespace
}  // namespace kestrel::sdk
