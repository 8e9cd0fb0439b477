#include <stdexcept>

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

const Registration kSaves(measureSaves);

}  // namespace
}  // namespace kestrel::bench
