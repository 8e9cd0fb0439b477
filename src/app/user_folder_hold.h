#pragma once

#include <memory>
#include <string>

namespace kestrel::platform {
class FileLock;
}

namespace kestrel::app {

/// The user folder that this process plays in, held from one run to the next, so that no other engine reads or writes
/// it meanwhile. A switch hands the hold over: the next folder is held before the last one is let go.
class UserFolderHold {
public:
    enum class Outcome {
        kHeld,
        /// Another engine holds it. This process still holds what it held before.
        kHeldElsewhere,
        /// The folder cannot be held, and so nobody can tell whether another engine uses it. `error` says why.
        kUnheld,
    };

    UserFolderHold();
    ~UserFolderHold();
    UserFolderHold(const UserFolderHold&) = delete;
    UserFolderHold& operator=(const UserFolderHold&) = delete;

    /// Holds `folder` in place of the one held until now, which it keeps when it is the same. An empty folder is
    /// nobody's, and only lets the last one go.
    Outcome hold(const std::string& folder, std::string& error);
    /// For a caller that removes the folder: Windows keeps a folder that holds an open file.
    void letGo();

private:
    std::string folder_;
    std::unique_ptr<platform::FileLock> lock_;
};

}  // namespace kestrel::app
