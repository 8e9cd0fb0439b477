#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "base/bytes.h"

namespace kestrel {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

/// `std::fopen` for any Unicode path. Null on failure.
File openFile(const std::filesystem::path& path, const char* mode);

/// Nothing when the file cannot be opened or read to its end, as with a folder.
std::optional<Bytes> readWholeFile(const std::filesystem::path& path);

/// Writes in place, for files whose loss does no harm.
[[nodiscard]] bool writeWholeFile(const std::filesystem::path& path, ByteView bytes);

/// The calls of a file replacement that reach the disk. The defaults are the system's; a test can record them.
class DiskCalls {
public:
    DiskCalls() = default;
    DiskCalls(const DiskCalls&) = delete;
    DiskCalls& operator=(const DiskCalls&) = delete;
    virtual ~DiskCalls() = default;

    /// Writes what the system holds of an open file through to the disk.
    virtual bool flushToDisk(std::FILE* file) const;
    /// Replaces an existing `to`.
    virtual bool renameOver(const std::filesystem::path& from, const std::filesystem::path& to) const;
    /// Makes a rename inside `folder` last through a power cut. Windows needs no call: there the rename writes
    /// through.
    virtual bool syncFolder(const std::filesystem::path& folder) const;
};

/// Creates the missing folders, each synced into the one above it, writes the path plus ".tmp" through to the disk,
/// renames it over `path` and syncs the folder. Whatever fails, a power cut included, `path` holds either its old bytes
/// or all the new ones. Once the rename is done the file counts as written: a failed sync of the folder is only logged.
[[nodiscard]] bool replaceFile(const std::filesystem::path& path, ByteView bytes, const DiskCalls& calls = DiskCalls());

/// A symbolic link or a junction. Ask this and not the standard library, which sees neither under MinGW.
bool isLink(const std::filesystem::directory_entry& entry);

/// Deletes what it can of a file, or of a folder with its contents. A link is deleted, never followed.
void removeTree(const std::filesystem::path& path);

}  // namespace kestrel
