#include "assets/archive_file.h"

namespace kestrel::assets {

ArchiveFile::ArchiveFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::uint64_t size = std::filesystem::file_size(path, error);
    if (error) return;
    size_ = size;
    stream_.open(path, std::ios::binary);
}

std::optional<Bytes> ArchiveFile::readAt(std::uint64_t offset, std::uint64_t count) {
    if (!isOpen() || !rangeFits(offset, count, size_)) return std::nullopt;

    // A seek drops the stream's buffer, which would cost a system call for each field of a directory.
    if (!stream_ || offset != position_) {
        stream_.clear();
        stream_.seekg(static_cast<std::streamoff>(offset));
    }
    Bytes bytes(count);
    if (!stream_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count))) return std::nullopt;
    position_ = offset + count;
    return bytes;
}

}  // namespace kestrel::assets
