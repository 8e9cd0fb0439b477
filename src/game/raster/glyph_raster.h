#pragma once

#include "gfx/text/glyph_rasterizer.h"
#include "gfx/text/layout.h"

/// The glyphs of a laid-out text, one by one, for pictures composed in memory: each game draws them in passes of its
/// own, but places and rasterises a glyph the same way.
namespace kestrel::game {

/// Where a glyph's origin falls: a whole pixel on the baseline, and the quarter pixels (0 to 3) to its right.
struct GlyphPlacement {
    int x = 0;
    int y = 0;
    int phase = 0;
};

GlyphPlacement placeGlyph(const gfx::text::PlacedGlyph& glyph);

/// The pixels by which a bold glyph is thickened; 0 for any other.
float boldDilation(const gfx::text::PlacedGlyph& glyph);

/// The glyph at `phase`, thickened by `dilation` pixels on each side. Empty for a glyph without a font.
gfx::text::GlyphBitmap rasterizePlacedGlyph(const gfx::text::PlacedGlyph& glyph, int phase, float dilation);

}  // namespace kestrel::game
