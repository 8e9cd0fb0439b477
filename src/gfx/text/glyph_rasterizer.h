#pragma once

#include <cstdint>
#include <vector>

#include "gfx/geometry.h"
#include "gfx/text/outline.h"

namespace kestrel::gfx::text {

class Font;

/// How far a bold glyph is thickened on each side, as a share of its text size.
inline constexpr float kBoldThickening = 0.0125f;

/// An italic glyph leans one unit to the right for this many units of height.
inline constexpr float kItalicRisePerRun = 3;

/// No glyph image is wider or higher than this; a larger one comes out empty.
inline constexpr int kMaxGlyphSize = 1024;

struct RasterParams {
    float scale = 1;   ///< Output pixels per font unit, horizontally.
    float aspect = 1;  ///< The vertical scale over the horizontal one.
    int phase = 0;     ///< Quarter pixels, 0 to 3, that the glyph's origin lies right of the pixel grid.
    bool italic = false;
    float outline = 0;  ///< Output pixels by which the glyph is thickened on each side.
};

/// (x, y) is the top-left pixel relative to the glyph's origin on the baseline.
struct GlyphBitmap {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> coverage;  ///< Row after row; 0 is empty and 255 full.

    bool empty() const { return w < 1 || h < 1; }
};

/// A horizontal position snapped to quarter pixels.
struct PenPosition {
    int pixel = 0;
    int phase = 0;
};
PenPosition snapPen(double x);

GlyphBitmap rasterizeGlyph(const Font& font, int glyphIndex, const RasterParams& params);

/// Each is closed implicitly.
using Polygons = std::vector<std::vector<PointF>>;

/// Maps contours to pixels, with three chords for each curve.
Polygons flattenOutline(const std::vector<Contour>& contours, float scaleX, float scaleY, bool italic, float shiftX);

/// Fills by the non-zero winding rule. Empty when a side would be longer than `largestSize`.
GlyphBitmap rasterizeCoverage(const Polygons& polygons, int largestSize);

/// Shapes that all turn the same way and together cover a band of twice `halfWidth` along every edge.
Polygons strokeRing(const Polygons& polygons, float halfWidth);

/// The larger coverage of the two at every place.
GlyphBitmap mergeCoverage(const GlyphBitmap& a, const GlyphBitmap& b);

}  // namespace kestrel::gfx::text
