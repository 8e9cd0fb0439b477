#include <memory>
#include <stdexcept>
#include <string>

#include "base/files.h"
#include "bench/support/bench.h"
#include "sdk/user/user_store.h"
#include "support/base/temp_folder.h"

namespace kestrel::bench {
namespace {

/// About the size of a saved game of the third game late in a run.
constexpr std::size_t kSaveBytes = 64 * 1024;

/// The steps of a replacement without the sync of the folder, to show what that sync costs.
class WithoutFolderSync final : public DiskCalls {
public:
    bool syncFolder(const std::filesystem::path& /*folder*/) const override { return true; }
};

void measureSaves() {
    const test::TempFolder folder;
    sdk::UserStore store(folder.utf8());
    store.createUser("Ann");
    const std::string save(kSaveBytes, 's');
    const std::filesystem::path plainFile = folder.path("plain.txt");

    const auto saveGame = [&] {
        if (!store.saveGame(save, false)) throw std::runtime_error("the save failed");
    };
    const auto plainWrite = [&] {
        if (!writeWholeFile(plainFile, asBytes(save))) throw std::runtime_error("the plain write failed");
    };
    const auto replaceWithoutFolderSync = [&] {
        if (!replaceFile(folder.path("unsynced.txt"), asBytes(save), WithoutFolderSync())) {
            throw std::runtime_error("the replacement failed");
        }
    };
    compare("user store: 64 KiB save, flushed and synced / plain write", saveGame, plainWrite);
    compare("user store: 64 KiB save / one without the folder sync", saveGame, replaceWithoutFolderSync);
}

/// A folder whose `users.txt` lists that many players, each with a folder of its own.
std::unique_ptr<test::TempFolder> folderOfPlayers(int count) {
    auto folder = std::make_unique<test::TempFolder>();
    std::string users = "kestrel3-users 1\ncurrent 0\n";
    for (int i = 0; i < count; ++i) {
        const std::string id = "Player " + std::to_string(i);
        users += id + '\t' + id + '\n';
        folder->write("profiles/" + id + "/prefs.txt", "soundlevel\t700\n");
    }
    folder->write("users.txt", users);
    return folder;
}

// A damaged users.txt may list many thousands of players; loading it grows with their number alone.
void measureLoads() {
    constexpr int kFew = 2000;
    constexpr int kTimes = 8;
    const auto few = folderOfPlayers(kFew);
    const auto many = folderOfPlayers(kFew * kTimes);
    const auto load = [](const test::TempFolder& folder, int count) {
        if (sdk::UserStore(folder.utf8()).userCount() != count) throw std::runtime_error("the players did not load");
    };
    compare(
        "user store: loading 16,000 players / 8 times loading 2,000", [&] { load(*many, kFew * kTimes); },
        [&] {
            for (int i = 0; i < kTimes; ++i) load(*few, kFew);
        },
        2);
}

const Registration kSaves(measureSaves);
const Registration kLoads(measureLoads);

}  // namespace
}  // namespace kestrel::bench
