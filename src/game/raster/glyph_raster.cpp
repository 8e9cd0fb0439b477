/*
 * Snaps a laid-out glyph to a pixel and a phase, and rasterises it at its font size, with an
 * outline that thickens bold text in proportion to that size.
 */
#include "game/raster/glyph_raster.h"

#include "gfx/text/font.h"

namespace kestrel::game {
namespace {

constexpr float kBoldPerSize = 0.0125F;

}  // namespace

GlyphPlacement placeGlyph(const gfx::text::PlacedGlyph& glyph) {
    const gfx::text::PenPosition pen = gfx::text::snapPen(glyph.x);
    return {pen.pixel, glyph.y, pen.phase};
}

float boldDilation(const gfx::text::PlacedGlyph& glyph) {
    // A bold glyph of size 40 gets 40 * 0.0125 = 0.5 pixels.
    return glyph.bold ? glyph.size * kBoldPerSize : 0.0F;
}

gfx::text::GlyphBitmap rasterizePlacedGlyph(const gfx::text::PlacedGlyph& glyph, int phase, float dilation) {
    if (!glyph.font) return {};
    const gfx::text::RasterParams params{
        .scale = glyph.font->scaleForSize(glyph.size),
        .aspect = 1,
        .phase = phase,
        .italic = glyph.italic,
        .outline = dilation,
    };
    return gfx::text::rasterizeGlyph(*glyph.font, glyph.glyphIndex, params);
}

}  // namespace kestrel::game
