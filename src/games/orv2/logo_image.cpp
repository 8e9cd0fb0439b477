/*
 * Composes a logo from back to front: a background stretched over the canvas, a scaled and turned
 * graphic, then text with shadow and outline. composeLogo leads through these steps. When its
 * assets carry layers, the background and the text drawings are kept between calls and remade when
 * their inputs change, while the graphic is drawn anew each time; without layers everything is
 * worked out afresh. The shortcuts on the way, such as dropped hidden pixels and shortened rows,
 * leave out only work that cannot show in the result.
 */
#include "games/orv2/logo_image.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "base/numbers.h"
#include "game/raster/glyph_raster.h"
#include "game/raster/pixel_ops.h"
#include "game/raster/pixel_raster.h"
#include "gfx/text/font_cache.h"
#include "gfx/text/layout.h"
#include "gfx/texture_cache.h"

namespace kestrel::game::orv2 {
namespace {

constexpr float kPerMille = 1000;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kFullTurn = 360;
constexpr int kTextBoxWidth = 330;
constexpr const char* kOutlineMarkup = "<outline size=2>";

int nearest(double value) {
    return static_cast<int>(std::round(value));
}

/// A pixel row or column from 0 to `limit`; NaN gives 0.
int pixelBound(float value, int limit) {
    // The negated test also catches NaN, for which every comparison is false. The limit is checked
    // before the cast, because casting a float beyond the range of int is undefined.
    if (!(value > 0)) return 0;
    return value < static_cast<float>(limit) ? static_cast<int>(value) : limit;
}

std::string markupFor(const LogoSpec& spec) {
    std::string text;
    // The tags are never closed, so each applies to the whole text.
    if (spec.outline >= 1) text += kOutlineMarkup;
    if (spec.bold > 0) text += "<b>";
    if (spec.italic > 0) text += "<i>";
    std::string plain = spec.text;
    // Done on the text alone, before the tags are put in front: "a<b" becomes "a b" and cannot
    // start a tag of its own, while the tags above stay intact.
    std::ranges::replace(plain, '<', ' ');
    return text + plain;
}

/// The glyphs of a text, each rasterised once for each thickness that a pass asks for.
class GlyphPasses {
public:
    GlyphPasses(std::vector<gfx::text::PlacedGlyph> glyphs, LogoGlyphs* kept)
        : glyphs_(std::move(glyphs)), kept_(kept) {
        // Has to come before the placements and slots are made, because all four lists are read
        // with the same index.
        std::erase_if(glyphs_, [](const gfx::text::PlacedGlyph& glyph) { return glyph.font == nullptr; });
        for (const auto& glyph : glyphs_) placements_.push_back(placeGlyph(glyph));
        plain_.resize(glyphs_.size());
        outlined_.resize(glyphs_.size());
    }

    std::size_t size() const { return glyphs_.size(); }
    const gfx::text::PlacedGlyph& glyph(std::size_t i) const { return glyphs_[i]; }
    const GlyphPlacement& placement(std::size_t i) const { return placements_[i]; }

    const gfx::text::GlyphBitmap& plain(std::size_t i) { return bitmap(plain_[i], i, boldDilation(glyphs_[i])); }
    const gfx::text::GlyphBitmap& outlined(std::size_t i) {
        // The outline is added to the bold thickness, so it stands out equally far around a bold
        // glyph and a plain one.
        return bitmap(outlined_[i], i, static_cast<float>(glyphs_[i].outline) + boldDilation(glyphs_[i]));
    }

private:
    const gfx::text::GlyphBitmap& bitmap(std::optional<gfx::text::GlyphBitmap>& slot, std::size_t i, float dilation) {
        // A reference from the kept glyphs may end with the next call, since a full store is
        // emptied. One from a slot lasts as long as this object. Callers therefore use the bitmap
        // at once or copy it.
        if (kept_) return kept_->get(glyphs_[i], placements_[i].phase, dilation);
        if (!slot) slot = rasterizePlacedGlyph(glyphs_[i], placements_[i].phase, dilation);
        return *slot;
    }

    std::vector<gfx::text::PlacedGlyph> glyphs_;
    LogoGlyphs* kept_;
    std::vector<GlyphPlacement> placements_;
    std::vector<std::optional<gfx::text::GlyphBitmap>> plain_;
    std::vector<std::optional<gfx::text::GlyphBitmap>> outlined_;
};

using TextDraw = std::function<void(const gfx::text::GlyphBitmap&, int x, int y, const gfx::Color&)>;

/// The drawings of a text's glyphs, pass after pass: each pass ends before the next begins, so no outline covers a
/// neighbour's fill.
void forEachTextDraw(const LogoText& text, const gfx::Color& shadow, LogoGlyphs* kept, const TextDraw& draw) {
    if (!text.layout) return;
    // The offsets go into the placing of the glyphs rather than being added to the finished
    // pixels, so a fractional position can still choose the phase that a glyph is rasterised with.
    GlyphPasses glyphs(text.layout->placedGlyphs({text.offsetX, text.offsetY}), kept);
    const auto at = [&](const gfx::text::GlyphBitmap& bitmap, std::size_t i, int shift, const gfx::Color& color) {
        draw(bitmap, glyphs.placement(i).x + shift, glyphs.placement(i).y + shift, color);
    };
    // The shadow pass repeats both outline and fill one pixel to the right and down, so the shadow
    // is as wide as the outlined text above it.
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs.glyph(i).outline > 0) at(glyphs.outlined(i), i, 1, shadow);
        at(glyphs.plain(i), i, 1, shadow);
    }
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const gfx::text::PlacedGlyph& glyph = glyphs.glyph(i);
        // Faded by the fill's alpha, so the outline grows transparent together with the text.
        if (glyph.outline > 0) at(glyphs.outlined(i), i, 0, glyph.outlineColor.faded(glyph.color.a));
    }
    for (std::size_t i = 0; i < glyphs.size(); ++i) at(glyphs.plain(i), i, 0, glyphs.glyph(i).color);
}

/// Leaves out of the drawings every pixel that a later drawing covers wholly: a blend of alpha 1 writes its colour
/// whatever lies beneath, so what was blended there before never shows.
void dropHiddenPixels(std::vector<LogoTextDraw>& draws, int width, int height) {
    std::vector<bool> covered(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // From the last drawing to the first, so that `covered` holds just what lies above the drawing
    // at hand.
    for (auto draw = draws.rbegin(); draw != draws.rend(); ++draw) {
        gfx::text::GlyphBitmap& bitmap = draw->bitmap;
        // A bitmap with fewer bytes than its size calls for is left alone, since the loops below
        // would read past its end.
        if (bitmap.empty() || bitmap.coverage.size() < static_cast<std::size_t>(bitmap.w) * bitmap.h) continue;
        // Backwards within a drawing too, in case two of its pixels fall on one place.
        for (int i = bitmap.h - 1; i >= 0; --i) {
            // Saturating, so that a far-off position stays outside the canvas instead of wrapping
            // round into it.
            const int y = saturatingAdd(saturatingAdd(bitmap.y, i), draw->y);
            if (y < 0 || y >= height) continue;
            for (int j = bitmap.w - 1; j >= 0; --j) {
                std::uint8_t& coverage = bitmap.coverage[static_cast<std::size_t>(i) * bitmap.w + j];
                const int x = saturatingAdd(saturatingAdd(bitmap.x, j), draw->x);
                if (coverage == 0 || x < 0 || x >= width) continue;
                const auto place = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x;
                if (covered[place]) {
                    // Zero coverage makes the pixel a blank one for the later blend; the bitmap
                    // keeps its size and place.
                    coverage = 0;
                } else if (static_cast<float>(coverage) * draw->color.a / 255.0F == 1.0F) {
                    covered[place] = true;
                }
            }
        }
    }
}

gfx::ImageData blankLogo() {
    gfx::ImageData canvas;
    canvas.width = kLogoWidth;
    canvas.height = kLogoHeight;
    // All zero is transparent black, so places that no layer reaches stay see-through. The width
    // and height are set first because the pixel count comes from them.
    canvas.pixels.assign(canvas.pixelCount() * gfx::kBytesPerPixel, 0);
    return canvas;
}

void drawBackground(gfx::ImageData& canvas, const gfx::ImageData* background) {
    if (background && background->width > 0 && background->height > 0) {
        // Stretched to the whole canvas whatever the picture's proportions, with angle 0 and alpha
        // 1.
        drawImageTransformed(canvas, *background, {0, 0, kLogoWidth, kLogoHeight, 0, 1});
    }
}

/// The fields of a design that its text depends on; the others are left at their defaults.
LogoSpec textPart(const LogoSpec& spec) {
    // This copy is both the key that LogoLayers::text compares and the input of the layout. A
    // field that the layout starts to read must be copied here too, or a change to it would leave
    // the old text on the logo. Moving the graphic touches none of these, so the text is then
    // reused.
    LogoSpec text;
    text.font = spec.font;
    text.text = spec.text;
    text.textAlign = spec.textAlign;
    text.textSize = spec.textSize;
    text.textAlpha = spec.textAlpha;
    text.textHue = spec.textHue;
    text.textSaturation = spec.textSaturation;
    text.textValue = spec.textValue;
    text.textX = spec.textX;
    text.textY = spec.textY;
    text.outline = spec.outline;
    text.italic = spec.italic;
    text.bold = spec.bold;
    return text;
}

/// How a canvas column maps back into the picture along one row, in the arithmetic of `drawImageTransformed`.
struct RowMapping {
    float c, s, cx, hw, hh, sx, sy, sourceWidth, sourceHeight, dyS, dyC;

    // Takes the centre of the column, turns it back by the quad's angle, shifts the origin to the
    // quad's corner and scales to the picture. The order of the operations has to match the
    // drawing loop, or the two could round differently and a cut row could lose a pixel.
    float fx(int x) const { return ((static_cast<float>(x) + 0.5f - cx) * c + dyS + hw) * sx - 0.5f; }
    float fy(int x) const { return (dyC - (static_cast<float>(x) + 0.5f - cx) * s + hh) * sy - 0.5f; }

    /// Whether column x misses the picture by a bound that every column beyond it, away from the run, misses too.
    /// `towards` is 1 when those columns lie to the left, -1 to the right. Each bound is a chain of float sums and
    /// products of the column by constants, so it moves one way only along the row.
    bool missesBeyond(int x, float towards) const {
        // One side missed for good is enough. Without rotation, a column left of the picture with
        // u = -1.5 has only smaller values to its left, so none of those can come back into the
        // picture.
        const float u = fx(x);
        const float v = fy(x);
        const float uRate = c * towards;
        const float vRate = -s * towards;
        return (u < -1.0f && uRate >= 0) || (u >= sourceWidth && uRate <= 0) || (v < -1.0f && vRate >= 0) ||
               (v >= sourceHeight && vRate <= 0);
    }
};

/// The columns of [first, end) of a row whose places may have a pixel of the picture around them: estimated from the
/// quad's edges, then shown by the column just outside on either side; where that fails, the row's end is kept.
std::pair<int, int> rowSpan(const RowMapping& row, int first, int end) {
    // A vanishingly small quad can make the scale infinite. No estimate is possible then, so the
    // whole row is kept and the test for each place decides.
    if (!(std::isfinite(row.c) && std::isfinite(row.s) && std::isfinite(row.sx) && std::isfinite(row.sy))) {
        return {first, end};
    }
    double low = first;
    double high = end;
    // The run of x where a + b x lies in [lo, hi).
    const auto within = [&](double a, double b, double lo, double hi) {
        // The coordinate does not change along the row, as with v at angle 0, so this axis gives
        // no bound on x.
        if (b == 0) return;
        // Dividing by a negative rate swaps the two ends, hence the min and max below.
        const double one = (lo - a) / b;
        const double other = (hi - a) / b;
        low = std::max(low, std::min(one, other));
        high = std::min(high, std::max(one, other));
    };
    const double toPlace = 0.5 - static_cast<double>(row.cx);
    // These are the drawing loop's limits of -1 and the picture's size, moved by the half pixel
    // and divided by the scale. A quad at x 10, 20 wide, with a 40 pixel picture, gives 9.25 to
    // 29.75, and with the margins below columns 8 to 32, the end not included.
    within((toPlace * row.c + row.dyS + row.hw), row.c, -0.5 / row.sx, (row.sourceWidth + 0.5) / row.sx);
    within((row.dyC - toPlace * row.s + row.hh), -static_cast<double>(row.s), -0.5 / row.sy,
           (row.sourceHeight + 0.5) / row.sy);
    // The two axes may leave no common run; a few columns around `low` are then kept for the check
    // below. The negated test also takes in NaN.
    if (!(low <= high)) high = low;
    int from = first;
    int to = end;
    if (std::isfinite(low) && std::isfinite(high)) {
        // The extra columns make up for the estimate being in doubles and the drawing in floats.
        // The clamp comes before the cast, so the value always fits an int.
        from = static_cast<int>(std::clamp(std::floor(low) - 1, static_cast<double>(first), static_cast<double>(end)));
        to = static_cast<int>(std::clamp(std::ceil(high) + 2, static_cast<double>(from), static_cast<double>(end)));
    }
    // The estimate alone is not trusted. If the column just outside cannot be shown to miss, the
    // row is kept up to its end on that side, which costs time but no pixels.
    if (from > first && !row.missesBeyond(from - 1, 1)) from = first;
    if (to < end && !row.missesBeyond(to, -1)) to = end;
    return {from, to};
}

gfx::Color logoShadow(const LogoSpec& spec) {
    return {0, 0, 0, static_cast<float>(spec.textAlpha) / kPerMille};
}

}  // namespace

const gfx::text::GlyphBitmap& LogoGlyphs::get(const gfx::text::PlacedGlyph& glyph, int phase, float dilation) {
    // Colour is no part of the key, so text in a new colour reuses its bitmaps. Bold and outline
    // count through the dilation.
    const Key key{glyph.font, glyph.glyphIndex, glyph.size, phase, glyph.italic, dilation};
    if (const auto found = bitmaps_.find(key); found != bitmaps_.end()) return found->second;
    // Emptied as a whole when full, which ends every reference handed out before.
    if (bitmaps_.size() >= kMostKept) bitmaps_.clear();
    return bitmaps_.emplace(key, rasterizePlacedGlyph(glyph, phase, dilation)).first->second;
}

LogoText::LogoText() = default;
LogoText::~LogoText() = default;
LogoText::LogoText(LogoText&&) noexcept = default;
LogoText& LogoText::operator=(LogoText&&) noexcept = default;

const gfx::ImageData* LogoImages::image(const std::string& name) {
    // The entry is made before loading, so a name that fails stays as null and is not looked up
    // again at each composition.
    auto [entry, added] = images_.try_emplace(name);
    if (added && textures_) {
        auto decoded = std::make_unique<gfx::ImageData>();
        if (!textures_->resolveImage(name).path.empty() && textures_->loadImage(name, *decoded)) {
            entry->second = std::move(decoded);
        }
    }
    return entry->second.get();
}

LogoAssets LogoImages::assets(gfx::text::FontCache* fonts) {
    // The result points into this object and captures it, so it must not be used after the object
    // is gone or moved.
    return {[this](const std::string& name) { return image(name); }, fonts, &glyphs_, &layers_};
}

const gfx::ImageData& LogoLayers::background(const gfx::ImageData* background) {
    // Pictures are told apart by address, not by content. The first test is needed for a null
    // background, which equals a null stored pointer but still needs its blank layer made once.
    if (!backgroundLayer_ || background != backgroundPicture_) {
        backgroundPicture_ = background;
        backgroundLayer_ = blankLogo();
        drawBackground(*backgroundLayer_, background);
    }
    return *backgroundLayer_;
}

const LogoText& LogoLayers::text(const LogoSpec& spec, gfx::text::FontCache* fonts) {
    const LogoSpec key = textPart(spec);
    if (!textSpec_ || key != *textSpec_ || fonts != textFonts_) {
        text_ = layoutLogoText(key, fonts);
        textSpec_ = key;
        textFonts_ = fonts;
        // The drawings were made from the old layout, so they have to go with it.
        textDraws_.reset();
    }
    return text_;
}

const std::vector<LogoTextDraw>& LogoLayers::textDraws(const LogoSpec& spec, gfx::text::FontCache* fonts,
                                                       LogoGlyphs* glyphs) {
    // Called before the check below, because it discards drawings that no longer fit the design.
    const LogoText& laidOut = text(spec, fonts);
    if (!textDraws_) {
        textDraws_.emplace();
        forEachTextDraw(laidOut, logoShadow(spec), glyphs,
                        [this](const gfx::text::GlyphBitmap& bitmap, int x, int y, const gfx::Color& color) {
                            // The bitmap is copied: the reference may not last, and
                            // dropHiddenPixels then clears pixels in the copy without harming the
                            // kept glyphs.
                            textDraws_->push_back({bitmap, x, y, color});
                        });
        // From here on the drawings belong together. Leaving one out or changing their order would
        // show holes where a covered pixel was dropped.
        dropHiddenPixels(*textDraws_, kLogoWidth, kLogoHeight);
    }
    return *textDraws_;
}

std::string logoImageName(const std::string& name) {
    return name.find('/') == std::string::npos ? "logo/" + name : name;
}

Rgb hsvToRgb(int hue, int saturation, int value) {
    // The remainder brings hue 1000 back to 0, so both ends of the slider are red and the sector
    // stays within 0 to 5.
    const double h = std::fmod(std::clamp(hue, 0, 1000) / 1000.0 * 6, 6);
    const double s = std::clamp(saturation, 0, 1000) / 1000.0;
    const double v = std::clamp(value, 0, 1000) / 1000.0;
    const double i = std::floor(h);
    const double f = h - i;
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    // The values for sector 0, which the switch leaves as they are. Hue 500 at full saturation and
    // value lands in sector 3 with f = 0, giving 0, 255, 255.
    double r = v, g = t, b = p;
    switch (static_cast<int>(i)) {
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        case 5: r = v, g = p, b = q; break;
        default: break;
    }
    return {nearest(r * 255), nearest(g * 255), nearest(b * 255)};
}

void drawImageTransformed(gfx::ImageData& dest, const gfx::ImageData& source, const LogoQuad& quad) {
    // Width and height are divisors further down, so a quad without area has to stop here.
    if (quad.width <= 0 || quad.height <= 0 || quad.alpha <= 0) return;
    if (!dest.holdsRgba() || !source.holdsRgba()) return;
    const float radians = quad.angle * kDegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float hw = quad.width / 2;
    const float hh = quad.height / 2;
    const float cx = quad.x + hw;
    const float cy = quad.y + hh;
    // Half the size of the upright box around the turned quad: 100 by 40 at 90 degrees gives about
    // 20 across and 50 down.
    const float ex = std::abs(c) * hw + std::abs(s) * hh;
    const float ey = std::abs(s) * hw + std::abs(c) * hh;
    // Computed in floating point first, so a huge quad cannot overflow the pixel box.
    const int x0 = pixelBound(std::floor(cx - ex) - 1, dest.width);
    const int x1 = pixelBound(std::ceil(cx + ex) + 1, dest.width);
    const int y0 = pixelBound(std::floor(cy - ey) - 1, dest.height);
    const int y1 = pixelBound(std::ceil(cy + ey) + 1, dest.height);
    const auto sourceWidth = static_cast<float>(source.width);
    const auto sourceHeight = static_cast<float>(source.height);
    const float sx = sourceWidth / quad.width;
    const float sy = sourceHeight / quad.height;
    namespace pixel = orv1::pixel;
    const pixel::Lanes laneOffsets{0, 1, 2, 3};
    // Four columns at a time; what is the same along a row is worked out once, which rounds the same.
    for (int y = y0; y < y1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - cy;
        const float dyS = dy * s;
        const float dyC = dy * c;
        const auto [first, end] = rowSpan({c, s, cx, hw, hh, sx, sy, sourceWidth, sourceHeight, dyS, dyC}, x0, x1);
        // The last group may reach past `end`: from 8 to 18 the groups start at 8, 12 and 16, and
        // the mask leaves out the last two lanes of the third.
        for (int x = first; x < end; x += pixel::kLanes) {
            const pixel::Lanes dx = static_cast<float>(x) + laneOffsets + 0.5f - cx;
            // Works backwards from canvas to picture, so each canvas pixel finds its own source
            // place and a turned or enlarged picture has no gaps.
            const pixel::Lanes u = (dx * c + dyS + hw) * sx;
            const pixel::Lanes v = (dyC - dx * s + hh) * sy;
            const pixel::Lanes fx = u - 0.5f;
            const pixel::Lanes fy = v - 0.5f;
            // Where the picture has no pixel around, the sample would cover nothing and the blend do nothing.
            const pixel::LaneMask near = (fx >= -1.0f) & (fy >= -1.0f) & (fx < sourceWidth) & (fy < sourceHeight) &
                                         (static_cast<float>(x) + laneOffsets < static_cast<float>(end));
            if (!pixel::any(near)) continue;
            // Far lanes would convert out of range; they are left out anyway.
            const pixel::Lanes safeX = near ? fx : pixel::Lanes{};
            const pixel::Lanes safeY = near ? fy : pixel::Lanes{};
            // The floor gives the nearer column and row, and what is left over goes to
            // sampleInside as the fraction: 2.25 is column 2 and 0.25.
            const pixel::LaneMask left = pixel::floorLanes(safeX);
            const pixel::LaneMask top = pixel::floorLanes(safeY);
            const bool wholeGroup = x + pixel::kLanes <= dest.width;
            const pixel::LaneMask inside = near & (left >= 0) & (top >= 0) & (left + 1 < source.width) &
                                           (top + 1 < source.height) & (wholeGroup ? -1 : 0);
            if (pixel::any(inside)) {
                const pixel::SampleLanes sample =
                    pixel::sampleInside(source, left, top, safeX - __builtin_convertvector(left, pixel::Lanes),
                                        safeY - __builtin_convertvector(top, pixel::Lanes), inside);
                pixel::blendLanes(pixel::at(dest, x, y), sample.r, sample.g, sample.b, sample.coverage * quad.alpha,
                                  inside);
            }
            // Places by the picture's edge lack a neighbour, and a group by the canvas's edge would reach past it.
            const pixel::LaneMask edge = near & ~inside;
            for (int lane = 0; lane < pixel::kLanes; ++lane) {
                if (!edge[lane]) continue;
                const pixel::Sample sample = pixel::sample(source, u[lane], v[lane]);
                pixel::blend(pixel::at(dest, x + lane, y), sample.color, sample.coverage * quad.alpha);
            }
        }
    }
}

LogoText layoutLogoText(const LogoSpec& spec, gfx::text::FontCache* fonts) {
    LogoText placed;
    if (spec.text.empty() || !fonts) {
        // An empty layout rather than a null one, so that whoever receives the result can still
        // ask it for bounds and glyphs.
        placed.layout = std::make_unique<gfx::text::Layout>();
        return placed;
    }
    const auto& names = logoFonts();
    // An index out of range takes the nearest font in the list, so -1 gives the first.
    const auto index = static_cast<std::size_t>(std::clamp(spec.font, 0, static_cast<int>(names.size()) - 1));
    gfx::text::TextStyle style;
    style.font = fonts->getFont("fonts/" + std::string(names[index]) + ".mvec");
    style.size = static_cast<float>(spec.textSize);
    const Rgb rgb = hsvToRgb(spec.textHue, spec.textSaturation, spec.textValue);
    style.color = {static_cast<float>(rgb.r) / 255, static_cast<float>(rgb.g) / 255, static_cast<float>(rgb.b) / 255,
                   static_cast<float>(spec.textAlpha) / kPerMille};
    style.align = spec.textAlign;
    style.fontCache = fonts;
    placed.layout = gfx::text::layoutText(markupFor(spec), style, kTextBoxWidth, kLogoHeight, -1);

    // Placement goes by the inked pixels, not by the layout box, so position 0 puts the ink right
    // at the canvas edge and 1000 puts it at the opposite one.
    const gfx::RectI ink = placed.layout->bounds();
    // Ink larger than the canvas leaves no room to move and starts at the edge for every position.
    const auto freeWidth = static_cast<float>(std::max(kLogoWidth - ink.w, 0));
    const auto freeHeight = static_cast<float>(std::max(kLogoHeight - ink.h, 0));
    // Rounded to whole pixels, so the cast for the bounds loses nothing. With 100 free pixels,
    // textX 250 and ink starting at 3, the offset is 25 - 3 = 22 and the ink lands at 25.
    placed.offsetX =
        std::floor(freeWidth * static_cast<float>(spec.textX) / kPerMille + 0.5f) - static_cast<float>(ink.x);
    placed.offsetY =
        std::floor(freeHeight * static_cast<float>(spec.textY) / kPerMille + 0.5f) - static_cast<float>(ink.y);
    placed.bounds = {ink.x + static_cast<int>(placed.offsetX), ink.y + static_cast<int>(placed.offsetY), ink.w, ink.h};
    return placed;
}

void drawLogoText(gfx::ImageData& dest, const LogoText& text, const gfx::Color& shadow, LogoGlyphs* kept) {
    // Draws straight onto the picture without dropping hidden pixels; later passes simply paint
    // over them.
    forEachTextDraw(text, shadow, kept,
                    [&dest](const gfx::text::GlyphBitmap& bitmap, int x, int y, const gfx::Color& color) {
                        orv1::drawCoverageMask(dest, bitmap, x, y, color);
                    });
}

gfx::ImageData composeLogo(const LogoSpec& spec, const LogoAssets& assets) {
    const gfx::ImageData* background = assets.image ? assets.image(logoImageName(spec.background)) : nullptr;
    gfx::ImageData canvas;
    if (assets.layers) {
        // A copy, because the graphic and text are drawn onto it and the kept layer must stay
        // background only.
        canvas = assets.layers->background(background);
    } else {
        canvas = blankLogo();
        drawBackground(canvas, background);
    }
    if (assets.image) {
        // Unlike the background, the graphic's name is used as it stands, so it has to carry its
        // folder.
        const gfx::ImageData* graphic = assets.image(spec.graphic);
        if (graphic && graphic->width > 0 && graphic->height > 0) {
            const float scale = static_cast<float>(spec.graphicScale) / kPerMille;
            const float w = static_cast<float>(graphic->width) * scale;
            const float h = static_cast<float>(graphic->height) * scale;
            // The position is a share of the room left beside the unturned picture: 500 centres
            // it, and a picture larger than the canvas starts at 0. A rotation of 250 is 90
            // degrees, and corners that turn past the canvas are cut off.
            drawImageTransformed(canvas, *graphic,
                                 {.x = static_cast<float>(spec.graphicX) / kPerMille * std::max(kLogoWidth - w, 0.0f),
                                  .y = static_cast<float>(spec.graphicY) / kPerMille * std::max(kLogoHeight - h, 0.0f),
                                  .width = w,
                                  .height = h,
                                  .angle = static_cast<float>(spec.graphicRotation) / kPerMille * kFullTurn,
                                  .alpha = static_cast<float>(spec.graphicAlpha) / kPerMille});
        }
    }
    if (assets.layers) {
        // Text comes last so that it lies over the graphic. The drawings already carry their
        // colours and shadow, so they are just applied in order.
        for (const LogoTextDraw& draw : assets.layers->textDraws(spec, assets.fonts, assets.glyphs)) {
            orv1::drawCoverageMask(canvas, draw.bitmap, draw.x, draw.y, draw.color);
        }
    } else {
        drawLogoText(canvas, layoutLogoText(spec, assets.fonts), logoShadow(spec), assets.glyphs);
    }
    return canvas;
}

}  // namespace kestrel::game::orv2
