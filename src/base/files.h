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

/// Creates the missing folders, writes the path plus ".tmp" through to the disk and renames it over `path`.
/// Whatever fails, a power cut included, `path` holds either its old bytes or all the new ones.
[[nodiscard]] bool replaceFile(const std::filesystem::path& path, ByteView bytes);

/// A symbolic link or a junction. Ask this and not the standard library, which sees neither under MinGW.
bool isLink(const std::filesystem::directory_entry& entry);

/// Deletes what it can of a file, or of a folder with its contents. A link is deleted, never followed.
void removeTree(const std::filesystem::path& path);

}  // namespace kestrel
