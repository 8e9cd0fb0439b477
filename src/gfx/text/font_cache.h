#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "gfx/text/glyph_atlas.h"

namespace kestrel::assets {
class AssetStore;
}

namespace kestrel::gfx::text {

class Font;

/// The text system of a run: its fonts by asset name, and the glyph atlas. Main thread only.
class FontCache {
public:
    /// Either may be null; both must outlive the cache. Without a store no font is loaded and nothing is logged.
    FontCache(const assets::AssetStore* store, TextureUploader* uploader);
    /// Uninstalls the cache if it is the installed one.
    ~FontCache();

    /// Chooses the cache that `drawText` uses; null for none. A run installs its own, and so starts its reports anew.
    static void install(FontCache* cache);
    static FontCache* installed();
    /// True the first time since the last `install` that text is drawn with no cache installed.
    static bool firstDrawWithoutCache();

    /// Never null. A name that gives no font is reported once and from then on stands for the first there is of
    /// "fonts/default.mvec", the fallback font and the built-in font. "__DEFAULT" asks for the last two alone.
    std::shared_ptr<Font> getFont(std::string_view name);
    /// Reads the file afresh. Null when it is missing or, with a message, unusable.
    std::shared_ptr<Font> loadFont(std::string_view name) const;
    /// The font that supplies the glyphs which another one lacks: `getFont("fonts/default.mvec")`.
    std::shared_ptr<Font> defaultFont();
    /// Takes the built-in font's place for names that have not been asked for yet; null gives it back.
    void setFallbackFont(std::shared_ptr<Font> font);

    GlyphAtlas& atlas() { return atlas_; }
    const GlyphAtlas& atlas() const { return atlas_; }

private:
    std::shared_ptr<Font> loadOrDefault(std::string_view name, std::string_view key) const;

    const assets::AssetStore* store_;
    std::map<std::string, std::shared_ptr<Font>> fonts_;
    std::shared_ptr<Font> fallbackFont_;
    GlyphAtlas atlas_;
};

}  // namespace kestrel::gfx::text
