#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace kestrel::platform {

/// A lock of the system's on a file, held for this process alone. The system lets it go with the process, so an
/// engine that was killed or crashed frees it at once. The file itself stays where it is: removing it would let two
/// processes each lock a file of that name.
class FileLock {
public:
    enum class Outcome {
        kTaken,
        /// Another process holds it, or another lock of this one.
        kHeldElsewhere,
        /// The file could not be made or opened, so nobody can tell whether another process holds it.
        kFailed,
    };

    /// Creates the file and the folders above it as needed. Never waits for the lock. `error` says why it failed.
    static std::unique_ptr<FileLock> take(const std::filesystem::path& path, Outcome& outcome, std::string& error);

    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    struct Handle;
    FileLock(std::filesystem::path path, std::unique_ptr<Handle> handle);

    std::filesystem::path path_;
    std::unique_ptr<Handle> handle_;
};

}  // namespace kestrel::platform
