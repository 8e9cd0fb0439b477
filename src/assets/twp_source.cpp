/*
 * Reads a TWPK archive held in memory or left on disk, with one directory parser for both. The
 * parser fetches bytes through a ReadRange callback, bound either to a view of the whole archive
 * or to an open ArchiveFile. The constructor then indexes the parsed entries by name, and a read
 * copies the range that its entry names. Whether archivePath_ is empty decides if that range comes
 * from data_ or from the file.
 */
#include "assets/twp_source.h"

#include <functional>

#include "assets/archive_file.h"
#include "base/byte_reader.h"
#include "base/files.h"
#include "base/paths.h"

namespace kestrel::assets {
namespace {

constexpr std::string_view kMagic = "TWPK";
constexpr std::uint64_t kHeaderSize = 8;
constexpr std::uint64_t kOffsetAndSize = 8;

using ReadRange = std::function<std::optional<Bytes>(std::uint64_t offset, std::uint64_t count)>;

// The range is checked first because subspan does not check its own bounds.
std::optional<Bytes> copyRange(ByteView data, std::uint64_t offset, std::uint64_t count) {
    if (!rangeFits(offset, count, data.size())) return std::nullopt;
    const ByteView range = data.subspan(offset, count);
    return Bytes(range.begin(), range.end());
}

// The length byte is fetched alone, as it tells how much to fetch next. A name of 5 bytes makes
// the second read 5 + 8 = 13 bytes and moves position on by 14. On failure position stays where it
// was.
std::optional<TwpEntry> readEntry(const ReadRange& readRange, std::uint64_t& position) {
    const std::optional<Bytes> length = readRange(position, 1);
    if (!length) return std::nullopt;
    const std::optional<Bytes> fields = readRange(position + 1, length->front() + kOffsetAndSize);
    if (!fields) return std::nullopt;
    position += 1 + fields->size();

    ByteReader in(*fields);
    TwpEntry entry;
    entry.name = in.text(length->front());
    entry.offset = in.u32();
    entry.size = in.u32();
    return entry;
}

std::optional<std::vector<TwpEntry>> readDirectory(const ReadRange& readRange, std::uint64_t archiveSize,
                                                   std::string& error) {
    // A file too short for the header gives empty bytes here and so ends in the same error as a
    // wrong magic.
    const Bytes header = readRange(0, kHeaderSize).value_or(Bytes());
    ByteReader in(header);
    if (in.text(kMagic.size()) != kMagic) {
        error = "not a TWPK archive";
        return std::nullopt;
    }

    std::vector<TwpEntry> entries;
    std::uint64_t position = kHeaderSize;
    // The count comes from the archive, so no space is reserved by it: a count that is too high
    // fails at the first entry that cannot be read.
    for (const std::uint32_t count = in.u32(); entries.size() < count;) {
        std::optional<TwpEntry> entry = readEntry(readRange, position);
        if (!entry) {
            error = "archive directory is truncated at entry " + std::to_string(entries.size());
            return std::nullopt;
        }
        // Offsets run from the start of the archive, not from the end of the directory.
        if (!rangeFits(entry->offset, entry->size, archiveSize)) {
            error = "entry '" + entry->name + "' lies outside the archive";
            return std::nullopt;
        }
        entries.push_back(std::move(*entry));
    }
    return entries;
}

std::nullptr_t cannotRead(const std::filesystem::path& path, std::string& error) {
    error = "cannot read archive " + utf8Path(path);
    return nullptr;
}

}  // namespace

TwpSource::TwpSource(std::vector<TwpEntry> entries, Bytes data, std::filesystem::path archivePath)
    : entries_(std::move(entries)), data_(std::move(data)), archivePath_(std::move(archivePath)) {
    byName_.reserve(entries_.size());
    // try_emplace keeps the index already stored, so the first of two equal names wins, while list
    // still gives both.
    for (std::size_t i = 0; i < entries_.size(); ++i) byName_.try_emplace(entries_[i].name, i);
}

std::unique_ptr<TwpSource> TwpSource::openInMemory(const std::filesystem::path& path, std::string& error) {
    std::optional<Bytes> archive = readWholeFile(path);
    if (!archive) return cannotRead(path, error);
    return fromBytes(std::move(*archive), error);
}

std::unique_ptr<TwpSource> TwpSource::fromBytes(Bytes archive, std::string& error) {
    // The callback views the bytes of archive, so the directory must be parsed in full before
    // archive is moved into the source.
    auto entries = readDirectory(std::bind_front(copyRange, ByteView(archive)), archive.size(), error);
    if (!entries) return nullptr;
    return std::make_unique<TwpSource>(std::move(*entries), std::move(archive), std::filesystem::path());
}

std::unique_ptr<TwpSource> TwpSource::openFileBacked(const std::filesystem::path& path, std::string& error) {
    ArchiveFile file(path);
    if (!file.isOpen()) return cannotRead(path, error);
    // The callback holds a pointer to the local file, which is enough because only the finished
    // entries outlive this call.
    auto entries = readDirectory(std::bind_front(&ArchiveFile::readAt, &file), file.size(), error);
    if (!entries) return nullptr;
    return std::make_unique<TwpSource>(std::move(*entries), Bytes(), path);
}

void TwpSource::list(std::vector<std::string>& names) const {
    for (const TwpEntry& entry : entries_) names.push_back(entry.name);
}

std::optional<Bytes> TwpSource::read(const std::string& name) const {
    const auto found = byName_.find(name);
    if (found == byName_.end()) return std::nullopt;
    const TwpEntry& entry = entries_[found->second];
    if (archivePath_.empty()) return copyRange(data_, entry.offset, entry.size);
    return ArchiveFile(archivePath_).readAt(entry.offset, entry.size);
}

}  // namespace kestrel::assets
