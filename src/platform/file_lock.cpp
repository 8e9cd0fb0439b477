/*
 * Takes an exclusive lock on a file without waiting, through LockFileEx on Windows and flock
 * elsewhere. Both versions of take start from kFailed, create the folders, open the file and try
 * the lock; error is written only when the outcome stays kFailed. The lock lives in Handle, whose
 * destructor releases it, so an early return gives the file back and a FileLock holds it for as
 * long as it exists.
 */
#include "platform/file_lock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

#include <system_error>
#include <utility>

#include "base/paths.h"

namespace kestrel::platform {

namespace fs = std::filesystem;

#ifdef _WIN32

struct FileLock::Handle {
    HANDLE file = INVALID_HANDLE_VALUE;
    ~Handle() {
        if (file == INVALID_HANDLE_VALUE) return;
        // Offset zero and one byte, the same range that take locked, as UnlockFileEx requires.
        OVERLAPPED start{};
        UnlockFileEx(file, 0, 1, 0, &start);
        CloseHandle(file);
    }
};

namespace {

std::string systemText(DWORD code) {
    return std::system_category().message(static_cast<int>(code));
}

}  // namespace

std::unique_ptr<FileLock> FileLock::take(const fs::path& path, Outcome& outcome, std::string& error) {
    outcome = Outcome::kFailed;
    std::error_code made;
    // An error here is left to the open below, which fails and reports why if the folder is
    // missing.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), made);
    auto handle = std::make_unique<Handle>();
    // Shared in every way, so that the lock and nothing else decides who holds it.
    handle->file =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle->file == INVALID_HANDLE_VALUE) {
        error = "cannot open '" + utf8Path(path) + "': " + systemText(GetLastError());
        return nullptr;
    }
    OVERLAPPED start{};
    if (!LockFileEx(handle->file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start)) {
        // Read before CloseHandle, which may change the last error.
        const DWORD code = GetLastError();
        // Cleared, so that ~Handle does not unlock a range that was never locked or close the
        // handle twice.
        CloseHandle(std::exchange(handle->file, INVALID_HANDLE_VALUE));
        if (code == ERROR_LOCK_VIOLATION) {
            outcome = Outcome::kHeldElsewhere;
            return nullptr;
        }
        error = "cannot lock '" + utf8Path(path) + "': " + systemText(code);
        return nullptr;
    }
    outcome = Outcome::kTaken;
    // Plain new, because make_unique cannot reach the private constructor.
    return std::unique_ptr<FileLock>(new FileLock(path, std::move(handle)));
}

#else

struct FileLock::Handle {
    int descriptor = -1;
    // Closing the descriptor ends the lock.
    ~Handle() {
        if (descriptor >= 0) ::close(descriptor);
    }
};

std::unique_ptr<FileLock> FileLock::take(const fs::path& path, Outcome& outcome, std::string& error) {
    outcome = Outcome::kFailed;
    std::error_code made;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), made);
    auto handle = std::make_unique<Handle>();
    // Not inherited by a child, which would otherwise keep the lock after this process ended.
    handle->descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (handle->descriptor < 0) {
        error = "cannot open '" + utf8Path(path) + "': " + std::strerror(errno);
        return nullptr;
    }
    // A lock of the open file, not of the process: a second one that this process takes on the file fails too.
    while (::flock(handle->descriptor, LOCK_EX | LOCK_NB) != 0) {
        // A signal interrupted the call before it could decide, so it is tried again.
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) {
            outcome = Outcome::kHeldElsewhere;
        } else {
            error = "cannot lock '" + utf8Path(path) + "': " + std::strerror(errno);
        }
        return nullptr;
    }
    outcome = Outcome::kTaken;
    return std::unique_ptr<FileLock>(new FileLock(path, std::move(handle)));
}

#endif

FileLock::FileLock(fs::path path, std::unique_ptr<Handle> handle)
    : path_(std::move(path)), handle_(std::move(handle)) {}

// Defaulted here, where Handle is a complete type, because unique_ptr must be able to delete it.
FileLock::~FileLock() = default;

}  // namespace kestrel::platform
