#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

#include "base/bytes.h"

namespace kestrel::assets {

/// Reads ranges of a file. Each thread opens its own.
class ArchiveFile {
public:
    explicit ArchiveFile(const std::filesystem::path& path);

    bool isOpen() const { return stream_.is_open(); }
    std::uint64_t size() const { return size_; }

    /// Nothing unless the whole range could be read. A range outside the file allocates nothing.
    std::optional<Bytes> readAt(std::uint64_t offset, std::uint64_t count);

private:
    std::ifstream stream_;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
};

constexpr bool rangeFits(std::uint64_t offset, std::uint64_t count, std::uint64_t size) {
    return offset <= size && count <= size - offset;
}

}  // namespace kestrel::assets
