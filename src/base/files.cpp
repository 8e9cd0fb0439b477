#include "base/files.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <vector>

#include "base/log.h"
#include "base/paths.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

bool writeAll(std::FILE* file, ByteView bytes) {
    return (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) &&
           std::fflush(file) == 0;
}

bool close(File file) {
    return std::fclose(file.release()) == 0;
}

fs::path folderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

}  // namespace

bool DiskCalls::flushToDisk(std::FILE* file) const {
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

bool DiskCalls::renameOver(const fs::path& from, const fs::path& to) const {
#ifdef _WIN32
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

bool DiskCalls::syncFolder([[maybe_unused]] const fs::path& folder) const {
#ifdef _WIN32
    return true;
#else
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool synced = fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && synced;
#endif
}

File openFile(const fs::path& path, const char* mode) {
    // The C library would stop at a zero byte and open another file than the one that was asked for.
    if (path.native().find(fs::path::value_type{}) != fs::path::string_type::npos) return nullptr;
#ifdef _WIN32
    return File(_wfopen(path.c_str(), fs::path(mode).c_str()));
#else
    return File(std::fopen(path.c_str(), mode));
#endif
}

std::optional<Bytes> readWholeFile(const fs::path& path) {
    const File file = openFile(path, "rb");
    if (!file) return std::nullopt;

    // The size is only a hint: a pipe has none, and a file may change while it is read.
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    Bytes bytes(error ? 0 : size);
    if (!bytes.empty()) bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    for (int c = 0; (c = std::fgetc(file.get())) != EOF;) bytes.push_back(static_cast<std::uint8_t>(c));
    if (std::ferror(file.get()) != 0) return std::nullopt;
    return bytes;
}

bool writeWholeFile(const fs::path& path, ByteView bytes) {
    File file = openFile(path, "wb");
    return file && writeAll(file.get(), bytes) && close(std::move(file));
}

namespace {

/// Makes the entry of `path` in its folder last through a power cut. A failure leaves what was done in place.
void syncFolderOf(const fs::path& path, const DiskCalls& calls) {
    if (!calls.syncFolder(folderOf(path))) {
        app::logError("[files] cannot sync the folder of '%s'; a power cut may undo its change\n",
                      utf8Path(path).c_str());
    }
}

/// Creates the folder with all that is missing above it. Each new folder is then synced into the one that holds it,
/// or a power cut could take it away with the file that is renamed into it.
bool createFolders(const fs::path& folder, const DiskCalls& calls) {
    std::error_code error;
    std::vector<fs::path> missing;
    for (fs::path at = folder; at.has_relative_path() && !fs::exists(at, error); at = at.parent_path()) {
        missing.push_back(at);
    }
    fs::create_directories(folder, error);
    if (error) return false;
    // From the top down, so that each folder is recorded in one that is itself recorded.
    for (auto created = missing.rbegin(); created != missing.rend(); ++created) syncFolderOf(*created, calls);
    return true;
}

}  // namespace

bool replaceFile(const fs::path& path, ByteView bytes, const DiskCalls& calls) {
    std::error_code error;
    if (path.has_parent_path() && !createFolders(path.parent_path(), calls)) return false;

    fs::path temporary = path;
    temporary += ".tmp";
    File file = openFile(temporary, "wb");
    if (!file) return false;

    const bool written = writeAll(file.get(), bytes) && calls.flushToDisk(file.get());
    if (!close(std::move(file)) || !written || !calls.renameOver(temporary, path)) {
        fs::remove(temporary, error);
        return false;
    }
    syncFolderOf(path, calls);
    return true;
}

bool isLink(const fs::directory_entry& entry) {
#ifdef _WIN32
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(entry.path().c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    // A file that is synchronised with the cloud is a reparse point too, but it stands for no other name.
    return (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsReparseTagNameSurrogate(found.dwReserved0);
#else
    std::error_code ignored;
    return entry.is_symlink(ignored);
#endif
}

void removeTree(const fs::path& path) {
    std::error_code error;
    if (!isLink(fs::directory_entry(path, error))) {
        for (fs::directory_iterator child(path, error), end; !error && child != end; child.increment(error)) {
            removeTree(child->path());
        }
    }
    fs::remove(path, error);
}

}  // namespace kestrel
