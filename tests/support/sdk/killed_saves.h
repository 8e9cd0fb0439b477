#pragma once

// Only for tests of POSIX systems: it forks and kills.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "sdk/user/user_store.h"

namespace kestrel::test {

/// A text whose every version can be told whole: a cut or a mix of two versions shows.
inline std::string versionText(long long version, std::size_t size) {
    const std::string number = std::to_string(version);
    return "begin " + number + '\n' + std::string(size, static_cast<char>('a' + version % 26)) + "\nend " + number;
}

/// The version that a whole text holds, or -1.
inline long long versionOf(const std::string& text, std::size_t size) {
    const long long version = std::atoll(text.c_str() + std::min<std::size_t>(6, text.size()));
    return text.starts_with("begin ") && text == versionText(version, size) ? version : -1;
}

/// The oldest round that the two save slots of a folder's first player hold, the free slot being saved one round
/// ahead; -1 when another player is current or either slot is not whole. `versionOf` reads a slot's text.
inline long long oldestOfTheTwoSlots(
    const std::string& userFolder, const std::function<long long(const std::string& text, bool freeSlot)>& versionOf) {
    const sdk::UserStore store(userFolder);
    if (store.currentUser() != 0) return -1;
    const long long main = versionOf(store.loadSave(false), false);
    const long long free = versionOf(store.loadSave(true), true);
    return main < 0 || free < 0 ? -1 : std::min(main, free - 1);
}

struct KilledSaves {
    int rounds = 200;
    /// The longest wait between the saver's first whole save and its kill.
    int maxMicroseconds = 40000;
    std::uint32_t seed = 20261229;
};

/// Kills a worker at random moments, each round in a new process, and has `check` judge what it left after each kill.
/// `work` is given the round's first version and a call to make once, when the kill may fall: it comes within
/// `maxMicroseconds` after that call, however busy the machine. `work` never returns. `check` is given the round's
/// first version.
inline void killAtRandomMoments(
    const KilledSaves& plan,
    const std::function<void(long long firstVersion, const std::function<void()>& ready)>& work,
    const std::function<testing::AssertionResult(long long firstVersion)>& check) {
    std::mt19937 random(plan.seed);
    std::uniform_int_distribution<int> moment(0, plan.maxMicroseconds);
    for (int round = 1; round <= plan.rounds; ++round) {
        const long long firstVersion = round * 1000000LL;
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t worker = fork();
        if (worker == 0) {
            close(ready[0]);
            work(firstVersion, [&] {
                const char byte = 1;
                if (write(ready[1], &byte, 1) != 1) _exit(1);
            });
            _exit(1);
        }
        ASSERT_GT(worker, 0);
        close(ready[1]);
        char byte = 0;
        const bool worked = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        kill(worker, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(worker, &status, 0), worker);
        ASSERT_TRUE(worked) << "round " << round;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;
        ASSERT_TRUE(check(firstVersion)) << "round " << round;
    }
}

/// `save` writes every file once as the given version; `oldest` gives the oldest version that the files hold, or -1
/// when one of them is not whole. The kill falls among the saves after the first whole one, so every round must leave
/// only versions of its own process.
inline void killWhileSaving(const KilledSaves& plan, const std::function<void(long long version)>& save,
                            const std::function<long long()>& oldest) {
    const auto saveOnAndOn = [&](long long firstVersion, const std::function<void()>& ready) {
        save(firstVersion);
        ready();
        for (long long version = firstVersion + 1;; ++version) save(version);
    };
    killAtRandomMoments(plan, saveOnAndOn, [&](long long firstVersion) {
        const long long found = oldest();
        if (found >= firstVersion) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the oldest file holds version " << found;
    });
}

}  // namespace kestrel::test
