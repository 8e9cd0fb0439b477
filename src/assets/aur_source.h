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

struct AurEntry {
    std::string name;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

/// The sounds of an AUR archive. Its directory files entries under the hashes of their names, and one entry lists
/// those names. Each named Ogg entry appears as `aurel/aur/<name>` and as `aurel/audio/<bare file name>`.
/// The sounds stay on disk: every `read` opens the file again.
class AurSource final : public AssetSource {
public:
    /// Returns null and sets `error` when the archive is unreadable, damaged or without a sound.
    static std::unique_ptr<AurSource> open(const std::filesystem::path& path, std::string& error);

    void list(std::vector<std::string>& names) const override;
    std::optional<Bytes> read(const std::string& name) const override;

    /// Of entries that share a name the first is kept.
    AurSource(std::filesystem::path archivePath, std::vector<AurEntry> entries);

private:
    std::filesystem::path archivePath_;
    std::vector<AurEntry> entries_;
    std::unordered_map<std::string, std::size_t> byName_;
};

}  // namespace kestrel::assets
