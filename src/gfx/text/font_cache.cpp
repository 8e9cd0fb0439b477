/*
 * Hands out fonts by name and keeps each answer, including a substitute for a font that could not
 * be loaded, so a name is tried once per cache. A lookup goes from the named file to the default
 * file, then to the fallback font or the built-in one. Separately, one process-wide pointer tells
 * `drawText` which cache to use; the cache does not own itself through it, and its destructor
 * resets it.
 */
#include "gfx/text/font_cache.h"

#include <utility>

#include "assets/asset_path.h"
#include "assets/asset_store.h"
#include "base/log.h"
#include "gfx/text/builtin_font.h"
#include "gfx/text/font.h"

namespace kestrel::gfx::text {
namespace {

constexpr std::string_view kDefaultFontPath = "fonts/default.mvec";

FontCache* installedCache = nullptr;
bool drawnWithoutCache = false;

}  // namespace

FontCache::FontCache(const assets::AssetStore* store, TextureUploader* uploader) : store_(store), atlas_(uploader) {}

FontCache::~FontCache() {
    if (installedCache == this) installedCache = nullptr;
}

void FontCache::install(FontCache* cache) {
    installedCache = cache;
    drawnWithoutCache = false;
}

FontCache* FontCache::installed() {
    return installedCache;
}

bool FontCache::firstDrawWithoutCache() {
    // The flag is set only when no cache is installed, as the exchange is skipped otherwise.
    return !installedCache && !std::exchange(drawnWithoutCache, true);
}

std::shared_ptr<Font> FontCache::getFont(std::string_view name) {
    std::string key = assets::normalizePath(name);
    // Names that normalise to nothing are kept apart under their raw spelling.
    if (key.empty()) key = name;
    std::shared_ptr<Font>& font = fonts_[key];
    // The reference into the map stays valid here, as `loadOrDefault` is const and adds no
    // entries.
    if (!font && store_ && name != kBuiltinFontName) font = loadOrDefault(name, key);
    if (!font) font = fallbackFont_ ? fallbackFont_ : builtinFont();
    return font;
}

std::shared_ptr<Font> FontCache::loadFont(std::string_view name) const {
    std::optional<Bytes> bytes = store_ ? store_->read(name) : std::nullopt;
    if (!bytes) return nullptr;
    const std::string fontName(name);
    std::string error;
    std::shared_ptr<Font> font = parseFont(std::move(*bytes), fontName, &error);
    if (!font) app::logError("[font] '%s' is not a usable font: %s\n", fontName.c_str(), error.c_str());
    return font;
}

std::shared_ptr<Font> FontCache::defaultFont() {
    return getFont(kDefaultFontPath);
}

void FontCache::setFallbackFont(std::shared_ptr<Font> font) {
    fallbackFont_ = std::move(font);
}

std::shared_ptr<Font> FontCache::loadOrDefault(std::string_view name, std::string_view key) const {
    if (std::shared_ptr<Font> font = loadFont(name)) return font;
    app::logError("[font] '%s' not found, using fonts/default.mvec or the built-in font\n", std::string(name).c_str());
    // The default font itself has just failed, so it is not tried a second time.
    return key == kDefaultFontPath ? nullptr : loadFont(kDefaultFontPath);
}

}  // namespace kestrel::gfx::text
