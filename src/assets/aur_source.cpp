/*
 * Turns an AUR archive into a list of named Ogg sounds and reads their bytes on demand.
 * AurSource::open runs a chain of helpers: the directory gives keys, offsets and sizes, the symbol
 * entry gives the names, and hashing each name with superFastHash joins the two. What passes the
 * Ogg check is published under its tree paths and handed to the constructor, which indexes it by
 * name. The steps that can refuse the archive return nothing and leave their reason in the `error`
 * string that open passes down.
 */
#include "assets/aur_source.h"

#include <algorithm>

#include "assets/archive_file.h"
#include "assets/asset_path.h"
#include "assets/name_hash.h"
#include "base/byte_reader.h"
#include "base/format.h"
#include "base/paths.h"
#include "base/text.h"

namespace kestrel::assets {
namespace {

constexpr std::uint64_t kHeaderSize = 32;
constexpr std::uint64_t kSymbolKeyOffset = 8;
constexpr std::uint64_t kRecordSize = 16;
constexpr std::string_view kOggMagic = "OggS";

/// What the games call the second of two different sounds that share a bare name.
struct Alias {
    // Compared with the output of asciiLower, so a name with a capital here would never match.
    std::string_view lowerCaseName;
    std::string_view publishedAs;
};
constexpr Alias kAliases[] = {
    {"ce_mapmelodiclayer.ogg", "Ce_MapMELODICLAYER (2).ogg"},
    {"footsteps.ogg", "footsteps_2.ogg"},
};

struct Record {
    std::uint32_t key = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

struct Directory {
    std::uint32_t symbolKey = 0;
    std::vector<Record> records;
};

using NamesByKey = std::unordered_map<std::uint32_t, std::string>;

std::nullopt_t fail(std::string& error, std::string reason) {
    error = std::move(reason);
    return std::nullopt;
}

// Checks every entry before it returns, so the later steps may use an offset and size without
// testing them against the file size again.
std::optional<Directory> readDirectory(ArchiveFile& file, std::string& error) {
    const std::optional<Bytes> headerBytes = file.readAt(0, kHeaderSize);
    if (!headerBytes) return fail(error, "AUR file is too small for a header");
    ByteReader header(*headerBytes);
    header.seek(kSymbolKeyOffset);
    Directory directory{.symbolKey = header.u32()};
    const std::uint32_t count = header.u32();

    // The sum is done in 64 bits because the constants are, so a huge count cannot wrap round and
    // pass the size check. Three entries end at 32 + 16 * 3 = 80.
    const std::uint64_t directoryEnd = kHeaderSize + kRecordSize * count;
    if (count == 0 || directoryEnd > file.size()) {
        return fail(error, format("AUR directory of %u entries does not fit the file", count));
    }
    const std::optional<Bytes> recordBytes = file.readAt(kHeaderSize, kRecordSize * count);
    if (!recordBytes) return fail(error, "AUR directory is truncated");

    ByteReader in(*recordBytes);
    for (std::uint32_t i = 0; i < count; ++i) {
        Record& record = directory.records.emplace_back();
        record.key = in.u32();
        if (in.u32() != 0) return fail(error, format("AUR entry %u has a key above 32 bits", i));
        record.size = in.u32();
        record.offset = in.u32();
        // Data may not start inside the directory: with three entries an offset of 79 is refused
        // and 80 is the lowest allowed.
        if (record.offset < directoryEnd || !rangeFits(record.offset, record.size, file.size())) {
            return fail(error, format("AUR entry %u lies outside the file", i));
        }
    }
    return directory;
}

NamesByKey parseSymbols(std::string_view text) {
    constexpr std::string_view kOpen = "<Key>";
    NamesByKey names;
    for (std::size_t open = 0; (open = text.find(kOpen)) != std::string_view::npos;) {
        text.remove_prefix(open + kOpen.size());
        const std::size_t close = text.find("</Key>");
        if (close == std::string_view::npos) break;
        const std::string_view name = text.substr(0, close);
        // The hash is taken over the name as the archive spells it. Slashes are changed later, in
        // readNamedSounds, because a changed name would hash to another key. Of two names with one
        // hash the first is kept.
        names.try_emplace(superFastHash(name), name);
        // The rest now begins with the closing tag, which does not match the opening one, so the
        // next search moves on.
        text.remove_prefix(close);
    }
    return names;
}

std::optional<NamesByKey> readSymbols(ArchiveFile& file, const Directory& directory, std::string& error) {
    const auto record = std::ranges::find(directory.records, directory.symbolKey, &Record::key);
    if (record == directory.records.end()) {
        return fail(error, format("AUR has no symbol-table entry (key 0x%08x)", directory.symbolKey));
    }
    const std::optional<Bytes> text = file.readAt(record->offset, record->size);
    if (!text) return fail(error, "AUR symbol table is truncated");
    return parseSymbols(asText(*text));
}

bool isOgg(ArchiveFile& file, const Record& record) {
    if (record.size < kOggMagic.size()) return false;
    const std::optional<Bytes> magic = file.readAt(record.offset, kOggMagic.size());
    return magic && asText(*magic) == kOggMagic;
}

std::optional<std::vector<AurEntry>> readNamedSounds(ArchiveFile& file, std::string& error) {
    const std::optional<Directory> directory = readDirectory(file, error);
    if (!directory) return std::nullopt;
    const std::optional<NamesByKey> names = readSymbols(file, *directory, error);
    if (!names) return std::nullopt;

    std::vector<AurEntry> sounds;
    for (const Record& record : directory->records) {
        const auto name = names->find(record.key);
        // Entries without a name or without the Ogg mark are passed over without an error. A
        // failed read of the mark counts as not Ogg.
        if (name == names->end() || !isOgg(file, record)) continue;
        sounds.push_back({withForwardSlashes(name->second), record.offset, record.size});
    }
    if (sounds.empty()) return fail(error, "AUR symbol table names none of its Ogg entries");
    return sounds;
}

// A failed read on either side counts as different bytes, so publish then uses the alias.
bool sameBytes(ArchiveFile& file, const AurEntry& a, const AurEntry& b) {
    if (a.size != b.size) return false;
    const std::optional<Bytes> first = file.readAt(a.offset, a.size);
    return first && first == file.readAt(b.offset, b.size);
}

std::vector<AurEntry> publish(ArchiveFile& file, const std::vector<AurEntry>& sounds) {
    std::vector<AurEntry> published;
    // Points into `sounds`, which must not change while this map is in use.
    std::unordered_map<std::string, const AurEntry*> firstByBareName;
    for (const AurEntry& sound : sounds) {
        const auto publishAs = [&](std::string folder, std::string_view name) {
            published.push_back({folder.append(name), sound.offset, sound.size});
        };
        publishAs("aurel/aur/", sound.name);

        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
        const std::string bareName = sound.name.substr(sound.name.rfind('/') + 1);
        const auto [first, isFirst] = firstByBareName.try_emplace(asciiLower(bareName), &sound);
        const auto* alias = std::ranges::find(kAliases, first->first, &Alias::lowerCaseName);
        // Given a/footsteps.ogg and then b/Footsteps.ogg, the first takes
        // aurel/audio/footsteps.ogg. The second takes aurel/audio/footsteps_2.ogg if its bytes
        // differ, and otherwise is found only below aurel/aur/, as is a repeated bare name that
        // has no alias.
        if (isFirst) {
            publishAs("aurel/audio/", bareName);
        } else if (alias != std::end(kAliases) && !sameBytes(file, sound, *first->second)) {
            publishAs("aurel/audio/", alias->publishedAs);
        }
    }
    return published;
}

}  // namespace

AurSource::AurSource(std::filesystem::path archivePath, std::vector<AurEntry> entries)
    : archivePath_(std::move(archivePath)) {
    for (AurEntry& entry : entries) {
        // The index is the size before the push, and the map copies the name before the entry is
        // moved. A duplicate changes neither container, so the positions in `byName_` keep
        // matching `entries_`.
        if (byName_.try_emplace(entry.name, entries_.size()).second) entries_.push_back(std::move(entry));
    }
}

std::unique_ptr<AurSource> AurSource::open(const std::filesystem::path& path, std::string& error) {
    ArchiveFile file(path);
    if (!file.isOpen()) {
        error = "cannot read AUR file " + utf8Path(path);
        return nullptr;
    }
    const std::optional<std::vector<AurEntry>> sounds = readNamedSounds(file, error);
    if (!sounds) return nullptr;
    return std::make_unique<AurSource>(path, publish(file, *sounds));
}

void AurSource::list(std::vector<std::string>& names) const {
    for (const AurEntry& entry : entries_) names.push_back(entry.name);
}

std::optional<Bytes> AurSource::read(const std::string& name) const {
    const auto found = byName_.find(name);
    if (found == byName_.end()) return std::nullopt;
    const AurEntry& entry = entries_[found->second];
    // A file object for each call means that threads reading at once share no read position.
    return ArchiveFile(archivePath_).readAt(entry.offset, entry.size);
}

}  // namespace kestrel::assets
