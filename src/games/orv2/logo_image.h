#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "games/orv2/logo_spec.h"
#include "gfx/geometry.h"
#include "gfx/image.h"
#include "gfx/text/glyph_rasterizer.h"
#include "gfx/text/layout.h"

namespace kestrel::gfx {
class TextureCache;
}
namespace kestrel::gfx::text {
class FontCache;
}

namespace kestrel::game::orv2 {

inline constexpr int kLogoWidth = 350;
inline constexpr int kLogoHeight = 200;

/// The glyphs that a logo's text was drawn with, so that a design whose text stays the same, as while the player drags
/// a slider of the picture, draws it without rasterising again. It keeps a bounded number.
class LogoGlyphs {
public:
    const gfx::text::GlyphBitmap& get(const gfx::text::PlacedGlyph& glyph, int phase, float dilation);

private:
    static constexpr std::size_t kMostKept = 2048;
    using Key = std::tuple<const gfx::text::Font*, int, float, int, bool, float>;
    std::map<Key, gfx::text::GlyphBitmap> bitmaps_;
};

/// The logo text, laid out and placed on the canvas.
struct LogoText {
    std::unique_ptr<gfx::text::Layout> layout;
    float offsetX = 0;
    float offsetY = 0;
    /// The ink after placing.
    gfx::RectI bounds{};

    LogoText();
    ~LogoText();
    LogoText(LogoText&&) noexcept;
    LogoText& operator=(LogoText&&) noexcept;
};

/// A glyph's coverage drawn on the canvas in a colour, its bitmap's own offset moved by (x, y).
struct LogoTextDraw {
    gfx::text::GlyphBitmap bitmap;
    int x = 0;
    int y = 0;
    gfx::Color color;
};

/// What stays the same while the player drags a slider of the graphic or the text: the canvas with the background
/// drawn on it, and the text laid out. Each is made again when what it depends on changes. The pictures it is handed
/// must not change while it is in use, as those of `LogoImages` never do.
class LogoLayers {
public:
    /// The empty canvas with `background` stretched over it; `background` may be null.
    const gfx::ImageData& background(const gfx::ImageData* background);
    const LogoText& text(const LogoSpec& spec, gfx::text::FontCache* fonts);
    /// The drawings of the text on the canvas, without the pixels that a later one covers wholly. `glyphs` may be
    /// null.
    const std::vector<LogoTextDraw>& textDraws(const LogoSpec& spec, gfx::text::FontCache* fonts, LogoGlyphs* glyphs);

private:
    const gfx::ImageData* backgroundPicture_ = nullptr;
    std::optional<gfx::ImageData> backgroundLayer_;
    std::optional<LogoSpec> textSpec_;
    gfx::text::FontCache* textFonts_ = nullptr;
    LogoText text_;
    std::optional<std::vector<LogoTextDraw>> textDraws_;
};

/// What composing a logo reads: pictures by name, and fonts; and where it keeps its glyphs and layers. Any may be
/// missing.
struct LogoAssets {
    std::function<const gfx::ImageData*(const std::string& name)> image;
    gfx::text::FontCache* fonts = nullptr;
    LogoGlyphs* glyphs = nullptr;
    LogoLayers* layers = nullptr;
};

/// The pictures of one editor or port, decoded once each so that dragging a slider decodes nothing again.
class LogoImages {
public:
    /// `textures` may be null: every picture is then missing.
    explicit LogoImages(gfx::TextureCache* textures) : textures_(textures) {}

    /// Null for a picture that cannot be loaded; a failure is remembered too.
    const gfx::ImageData* image(const std::string& name);
    /// Refers to this object, which must outlive them.
    LogoAssets assets(gfx::text::FontCache* fonts);

private:
    gfx::TextureCache* textures_;
    std::map<std::string, std::unique_ptr<gfx::ImageData>> images_;
    LogoGlyphs glyphs_;
    LogoLayers layers_;
};

/// A picture placed on the canvas: its unrotated rectangle, turned clockwise about its centre.
struct LogoQuad {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float angle = 0;
    float alpha = 1;
};

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;

    bool operator==(const Rgb&) const = default;
};

/// A name without '/' is in "logo/".
std::string logoImageName(const std::string& name);
/// Each of the three in per mille; hue 1000 is red again.
Rgb hsvToRgb(int hue, int saturation, int value);

/// The design as a 350 x 200 picture: background, graphic, then the text with its shadow and outline.
gfx::ImageData composeLogo(const LogoSpec& spec, const LogoAssets& assets);
void drawImageTransformed(gfx::ImageData& dest, const gfx::ImageData& source, const LogoQuad& quad);
/// Empty without a text or a font cache. The player's text cannot open markup.
LogoText layoutLogoText(const LogoSpec& spec, gfx::text::FontCache* fonts);
/// `glyphs` may be null.
void drawLogoText(gfx::ImageData& dest, const LogoText& text, const gfx::Color& shadow, LogoGlyphs* glyphs = nullptr);

}  // namespace kestrel::game::orv2
