/*
 * Runs a file lock through its three outcomes in a temporary folder; the returned pointer is the
 * lock's lifetime, so a test lets go by resetting or dropping it.
 */
#include <gtest/gtest.h>

#include "platform/file_lock.h"
#include "support/base/temp_folder.h"

namespace kestrel::platform {
namespace {

using Outcome = FileLock::Outcome;

std::unique_ptr<FileLock> take(const std::filesystem::path& path, Outcome expected) {
    Outcome outcome{};
    std::string error;
    std::unique_ptr<FileLock> lock = FileLock::take(path, outcome, error);
    EXPECT_EQ(outcome, expected) << error;
    EXPECT_EQ(lock != nullptr, expected == Outcome::kTaken);
    // An error text belongs to a failure alone; a lock held elsewhere must leave it empty.
    EXPECT_EQ(error.empty(), expected != Outcome::kFailed) << error;
    return lock;
}

TEST(FileLock, IsHeldByOneHolderUntilItLetsGo) {
    const test::TempFolder folder;
    const std::filesystem::path path = folder.path("new/folder/in-use.lock");
    std::unique_ptr<FileLock> first = take(path, Outcome::kTaken);
    EXPECT_TRUE(folder.has("new/folder/in-use.lock"));
    take(path, Outcome::kHeldElsewhere);
    take(path, Outcome::kHeldElsewhere);
    take(folder.path("new/other.lock"), Outcome::kTaken);
    first.reset();
    EXPECT_TRUE(folder.has("new/folder/in-use.lock"));
    take(path, Outcome::kTaken);
}

TEST(FileLock, FailsWhereNoFileCanBeMade) {
    const test::TempFolder folder;
    // A plain file stands where the lock's parent folder would have to be, so that folder cannot
    // be made.
    folder.write("file", "x");
    take(folder.path("file/in-use.lock"), Outcome::kFailed);
}

}  // namespace
}  // namespace kestrel::platform
