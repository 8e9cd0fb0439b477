#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "sdk/user/user_store.h"
#include "support/base/temp_folder.h"

namespace kestrel::sdk {
namespace {

constexpr int kRounds = 60;
constexpr int kMaxMicroseconds = 40000;

/// A text whose every version can be told whole: a cut or a mix of two versions shows.
std::string versionText(long long version, std::size_t size) {
    const std::string number = std::to_string(version);
    return "begin " + number + '\n' + std::string(size, static_cast<char>('a' + version % 26)) + "\nend " + number;
}

/// The version that a whole text holds, or -1.
long long versionOf(const std::string& text, std::size_t size) {
    const long long version = std::atoll(text.c_str() + std::min<std::size_t>(6, text.size()));
    return text.starts_with("begin ") && text == versionText(version, size) ? version : -1;
}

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

/// Saves for ever, and says on `ready` once every file holds a version of this process.
[[noreturn]] void saveUntilKilled(const std::string& root, long long firstVersion, int ready) {
    UserStore store(root);
    saveAll(store, firstVersion);
    const char byte = 1;
    if (write(ready, &byte, 1) != 1) _exit(1);
    for (long long version = firstVersion + 1;; ++version) saveAll(store, version);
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
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> moment(0, kMaxMicroseconds);
    for (int round = 1; round <= kRounds; ++round) {
        const long long firstVersion = round * 1000000LL;
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t saver = fork();
        if (saver == 0) {
            close(ready[0]);
            saveUntilKilled(folder.utf8(), firstVersion, ready[1]);
        }
        ASSERT_GT(saver, 0);
        close(ready[1]);
        // The kill falls among later saves, however busy the machine, so every round tests a write in flight.
        char byte = 0;
        const bool saved = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        kill(saver, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(saver, &status, 0), saver);
        ASSERT_TRUE(saved) << "round " << round;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        const std::vector<long long> versions = versionsIn(folder);
        ASSERT_EQ(versions.size(), 5U) << "round " << round;
        for (const long long version : versions) ASSERT_GE(version, firstVersion) << "round " << round;
    }
}

}  // namespace
}  // namespace kestrel::sdk
