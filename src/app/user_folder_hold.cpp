/*
 * Keeps one lock file open in the current user folder, and swaps it for another only once the new
 * lock is taken.
 */
#include "app/user_folder_hold.h"

#include <filesystem>
#include <system_error>

#include "base/paths.h"
#include "platform/file_lock.h"
#include "sdk/user/user_folder_layout.h"

namespace kestrel::app {
namespace {

namespace fs = std::filesystem;

// Equal text needs no look at the disk; otherwise two spellings of one folder are told by the file
// system. An error, as for a missing folder, counts as different.
bool isOneFolder(const std::string& a, const std::string& b) {
    std::error_code error;
    return a == b || fs::equivalent(hostPath(a), hostPath(b), error);
}

}  // namespace

UserFolderHold::UserFolderHold() = default;

// Defined here because the header only declares `FileLock`, and unique_ptr needs the whole type to
// delete it.
UserFolderHold::~UserFolderHold() = default;

UserFolderHold::Outcome UserFolderHold::hold(const std::string& folder, std::string& error) {
    if (folder.empty()) {
        letGo();
        return Outcome::kHeld;
    }
    // A second lock of this process on the same file would find the first one in its way.
    if (lock_ && isOneFolder(folder_, folder)) return Outcome::kHeld;

    platform::FileLock::Outcome outcome{};
    std::unique_ptr<platform::FileLock> lock =
        platform::FileLock::take(hostPath(folder) / hostPath(sdk::kLockFile), outcome, error);
    switch (outcome) {
        case platform::FileLock::Outcome::kTaken:
            // The assignment destroys the previous lock, which by now has a successor.
            lock_ = std::move(lock);
            folder_ = folder;
            return Outcome::kHeld;
        case platform::FileLock::Outcome::kHeldElsewhere: return Outcome::kHeldElsewhere;
        case platform::FileLock::Outcome::kFailed: break;
    }
    letGo();
    return Outcome::kUnheld;
}

void UserFolderHold::letGo() {
    lock_.reset();
    folder_.clear();
}

}  // namespace kestrel::app
