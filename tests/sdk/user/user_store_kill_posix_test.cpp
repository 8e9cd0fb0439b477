#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

/// A new player with both saves, deleted again, on and on. The kill may fall from the first deletion on.
[[noreturn]] void createSaveAndDelete(const test::TempFolder& folder, long long version,
                                      const std::function<void()>& ready) {
    UserStore store(folder.utf8());
    for (bool first = true;; first = false, ++version) {
        const int bob = store.createUser("Bob");
        store.saveGame(versionText(version, kPrefBytes), false);
        store.saveGame(versionText(version, kPrefBytes), true);
        if (first) ready();
        store.deleteUser(bob);
    }
}

/// Ann as she was made, and every other player a Bob with a whole folder: his preferences as made, and each save whole
/// or not there.
testing::AssertionResult everyListedPlayerIsWhole(const test::TempFolder& folder) {
    const UserStore store(folder.utf8());
    const std::string madePrefs = "ambientlevel\t500\nmusiclevel\t650\nsoundlevel\t750\nsoundoff\t0\n";
    if (store.userName(0) != "Ann" || store.readFile("profiles/Ann/save.txt") != "Ann's") {
        return testing::AssertionFailure() << "Ann is not as she was";
    }
    for (int player = 1; player < store.userCount(); ++player) {
        const std::string folderName = "profiles/" + store.userId(player);
        if (store.userName(player) != "Bob" || store.readFile(folderName + "/prefs.txt") != madePrefs) {
            return testing::AssertionFailure() << store.userName(player) << " is listed without his preferences";
        }
        for (const char* save : {"/save.txt", "/save_free.txt"}) {
            const std::optional<std::string> text = store.readFile(folderName + save);
            if (text && versionOf(*text, kPrefBytes) < 0) {
                return testing::AssertionFailure() << folderName << save << " is not whole";
            }
        }
    }
    return testing::AssertionSuccess();
}

TEST(KilledDeletes, LeaveEachPlayerListedWithAWholeFolderOrNotAtAll) {
    const test::TempFolder folder;
    {
        UserStore store(folder.utf8());
        store.createUser("Ann");
        store.saveGame("Ann's", false);
    }
    // Within a few deletions of the first one, so that most kills fall during one.
    test::killAtRandomMoments(
        {.rounds = 40, .maxMicroseconds = 5000},
        [&](long long version, const std::function<void()>& ready) { createSaveAndDelete(folder, version, ready); },
        [&](long long /*firstVersion*/) { return everyListedPlayerIsWhole(folder); });
}

}  // namespace
}  // namespace kestrel::sdk
