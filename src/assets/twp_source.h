#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/asset_source.h"

namespace kestrel::assets {

struct TwpEntry {
    std::string name;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

/// The files of an `assets.twp` archive: "TWPK", a 32-bit count, and for each entry a name behind its length byte,
/// a 32-bit offset and a 32-bit size. Each way to open one returns null and sets `error` when it fails.
class TwpSource final : public AssetSource {
public:
    static std::unique_ptr<TwpSource> openInMemory(const std::filesystem::path& path, std::string& error);
    static std::unique_ptr<TwpSource> fromBytes(Bytes archive, std::string& error);
    /// Reads only the directory; every `read` opens the file again.
    static std::unique_ptr<TwpSource> openFileBacked(const std::filesystem::path& path, std::string& error);

    void list(std::vector<std::string>& names) const override;
    /// The first entry of that name.
    std::optional<Bytes> read(const std::string& name) const override;

    /// `entries` must lie inside `data`, or else inside the file at `archivePath`.
    TwpSource(std::vector<TwpEntry> entries, Bytes data, std::filesystem::path archivePath);

private:
    std::vector<TwpEntry> entries_;
    std::unordered_map<std::string, std::size_t> byName_;
    Bytes data_;
    /// Empty when the archive is in memory.
    std::filesystem::path archivePath_;
};

}  // namespace kestrel::assets
