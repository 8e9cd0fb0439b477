#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/once.h"
#include "gfx/sprite_sheet.h"

namespace kestrel::assets {
class AssetStore;
}

namespace kestrel::gfx {

class TextureCache;
struct SpriteSheetData;

/// The sprite sheets of one run. Main thread only.
class SpriteSheetCache {
public:
    SpriteSheetCache(const assets::AssetStore& store, TextureCache& textures) : store_(store), textures_(textures) {}

    /// Tries `name`, then with ".xml", then with ".anm". Null on failure: silently when there is no such sheet, so that
    /// a caller can try the name as an image next; a damaged sheet is reported once, on standard error.
    std::shared_ptr<SpriteSheet> loadSheet(std::string_view name, std::string_view imageOverride = {},
                                           std::string_view maskOverride = {});

    /// Drops the sheets that only the cache holds. Their textures go with the texture cache's next purge.
    void purgeUnused();

private:
    bool readSheet(const std::string& path, const std::string& key, SpriteSheetData& data);
    std::string resolveRelative(std::string_view folder, std::string_view name) const;
    void warnOnce(const std::string& key, const std::string& path, const std::string& message);

    const assets::AssetStore& store_;
    TextureCache& textures_;
    std::map<std::string, std::shared_ptr<SpriteSheet>> sheets_;
    OncePerKey warned_;
};

}  // namespace kestrel::gfx
