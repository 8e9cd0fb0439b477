/*
 * Loads textures and sheets by name and keeps each result, null included, so a failed load is not
 * repeated. findTexture and texture share one map; a name first sought quietly is still reported
 * when texture asks for it.
 */
#include "game/scene/sprite_image_cache.h"

#include "base/log.h"
#include "gfx/sprite_sheet_cache.h"
#include "gfx/texture_cache.h"
#include "ui/window_manager.h"

namespace kestrel::game {

std::shared_ptr<gfx::Texture> SpriteImageCache::findTexture(const std::string& name) {
    gfx::TextureCache* const cache = manager_.textures;
    // Returns before an entry is made, so a name asked for without a texture cache is not
    // remembered as missing.
    if (!cache) return nullptr;
    const auto [entry, isNew] = textures_.try_emplace(name);
    if (isNew) entry->second = cache->loadIfPresent(name);
    return entry->second;
}

std::shared_ptr<gfx::Texture> SpriteImageCache::texture(const std::string& name) {
    std::shared_ptr<gfx::Texture> found = findTexture(name);
    if (!found && manager_.textures) warnMissing(name);
    return found;
}

std::shared_ptr<gfx::SpriteSheet> SpriteImageCache::sheet(const std::string& name) {
    if (!manager_.sheets) return nullptr;
    const auto [entry, isNew] = sheets_.try_emplace(name);
    if (isNew) entry->second = manager_.sheets->loadSheet(name);
    if (!entry->second) warnMissing(name);
    return entry->second;
}

void SpriteImageCache::warnMissing(const std::string& name) {
    // The log is tested first, so a name is not marked as reported when there is none. Textures
    // and sheets share the marks.
    if (log_ && warned_.first(name)) log_->log("[sprite] cannot load '" + name + "'");
}

}  // namespace kestrel::game
