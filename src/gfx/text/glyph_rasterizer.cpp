/*
 * Turns one glyph's curved outline into an 8-bit coverage bitmap. The outline is flattened into
 * polygons already measured in output pixels, and those are filled. A thickened glyph also gets a
 * ring of overlapping shapes along its edges, filled separately and merged in by taking the larger
 * coverage. The functions share no state; everything passes through arguments and results.
 */
#include "gfx/text/glyph_rasterizer.h"

#include <algorithm>

#include "base/numbers.h"
#include "gfx/text/font.h"

namespace kestrel::gfx::text {
namespace {

constexpr int kPhases = 4;
constexpr int kChordsPerCurve = 3;
constexpr float kShortestStrokedEdge = 1e-6f;

PointF quadraticAt(PointF from, PointF control, PointF to, float t) {
    const float u = 1 - t;
    return from * (u * u) + control * (2 * u * t) + to * (t * t);
}

std::vector<PointF> chordsOf(const Contour& contour) {
    std::vector<PointF> polygon{contour.start};
    for (const PathPoint& point : contour.points) {
        // Copied, not referenced, because the pushes below may reallocate the vector. A curve adds
        // points at t = 1/3 and 2/3 and then its end, while a straight edge adds its end alone.
        const PointF from = polygon.back();
        const PointF to{point.x, point.y};
        for (int chord = 1; point.curve && chord < kChordsPerCurve; ++chord) {
            polygon.push_back(quadraticAt(from, {point.cx, point.cy}, to, static_cast<float>(chord) / kChordsPerCurve));
        }
        polygon.push_back(to);
    }
    return polygon;
}

std::vector<PointF> squareAround(PointF p, float d) {
    return {{p.x - d, p.y - d}, {p.x + d, p.y - d}, {p.x + d, p.y + d}, {p.x - d, p.y + d}};
}

void addBandAlong(PointF from, PointF to, float halfWidth, Polygons& ring) {
    const PointF along = to - from;
    const float length = distance(from, to);
    // Coinciding points, such as a last point that repeats the start, have no direction, and the
    // division by length needs one.
    if (length < kShortestStrokedEdge) return;
    const PointF normal = PointF{-along.y / length, along.x / length} * halfWidth;
    std::vector<PointF> band{from + normal, to + normal, to - normal, from - normal};
    // Shapes that turned opposite ways would cancel where they overlap.
    const PointF first = band[1] - band[0];
    const PointF second = band[2] - band[0];
    // The squares have a positive cross product here, so bands must too. From (0,0) to (4,0) with
    // half width 1, the vectors are (4,0) and (4,-2), giving -8, so the band is reversed.
    if (second.y * first.x - first.y * second.x < 0) std::ranges::reverse(band);
    ring.push_back(std::move(band));
}

// The source rectangle must lie wholly inside the target's, since the offsets are not checked.
void raiseCoverage(GlyphBitmap& target, const GlyphBitmap& source) {
    const std::uint8_t* from = source.coverage.data();
    for (int row = 0; row < source.h; ++row) {
        const std::size_t targetRow = source.y - target.y + row;
        std::uint8_t* to = &target.coverage[targetRow * target.w + (source.x - target.x)];
        for (int column = 0; column < source.w; ++column) to[column] = std::max(to[column], *from++);
    }
}

}  // namespace

PenPosition snapPen(double x) {
    const int quarters = saturatingRound(x * kPhases);
    // The second modulo keeps the phase in 0 to 3 left of zero too: x = -0.3 gives quarters -1,
    // phase 3 and pixel -1, which is -0.25.
    const int phase = (quarters % kPhases + kPhases) % kPhases;
    return {(quarters - phase) / kPhases, phase};
}

GlyphBitmap rasterizeGlyph(const Font& font, int glyphIndex, const RasterParams& params) {
    const float scaleY = params.scale * params.aspect * font.fitFactor(glyphIndex);
    const float shiftX = static_cast<float>(params.phase) / kPhases;
    const Polygons polygons =
        flattenOutline(font.glyphOutline(glyphIndex), params.scale, scaleY, params.italic, shiftX);
    GlyphBitmap fill = rasterizeCoverage(polygons, kMaxGlyphSize);
    if (params.outline > 0) {
        return mergeCoverage(fill, rasterizeCoverage(strokeRing(polygons, params.outline), kMaxGlyphSize));
    }
    return fill;
}

Polygons flattenOutline(const std::vector<Contour>& contours, float scaleX, float scaleY, bool italic, float shiftX) {
    Polygons polygons;
    for (const Contour& contour : contours) {
        std::vector<PointF> polygon = chordsOf(contour);
        if (polygon.size() < 3) continue;
        for (PointF& point : polygon) {
            // The slant is applied before scaling and leaves the baseline, y = 0, in place. Height
            // is negative y, so a point at y = -30 moves 10 units right.
            const float x = italic ? point.x - point.y / kItalicRisePerRun : point.x;
            point = {x * scaleX + shiftX, point.y * scaleY};
        }
        polygons.push_back(std::move(polygon));
    }
    return polygons;
}

Polygons strokeRing(const Polygons& polygons, float halfWidth) {
    Polygons ring;
    // Written as a negation so that NaN also gives an empty ring.
    if (!(halfWidth > 0)) return ring;
    for (const std::vector<PointF>& polygon : polygons) {
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            // The square fills the wedge that the bands of two adjoining edges leave open at their
            // corner.
            ring.push_back(squareAround(polygon[i], halfWidth));
            addBandAlong(polygon[i], polygon[(i + 1) % polygon.size()], halfWidth, ring);
        }
    }
    return ring;
}

GlyphBitmap mergeCoverage(const GlyphBitmap& a, const GlyphBitmap& b) {
    // An empty bitmap's position must not stretch the union.
    if (a.empty()) return b;
    if (b.empty()) return a;
    GlyphBitmap merged{std::min(a.x, b.x), std::min(a.y, b.y)};
    // With a from -1, 5 wide, and b from 0, 6 wide, the right ends are 4 and 6, so the width is 6
    // + 1 = 7.
    merged.w = std::max(a.x + a.w, b.x + b.w) - merged.x;
    merged.h = std::max(a.y + a.h, b.y + b.h) - merged.y;
    merged.coverage.resize(static_cast<std::size_t>(merged.w) * merged.h);
    raiseCoverage(merged, a);
    raiseCoverage(merged, b);
    return merged;
}

}  // namespace kestrel::gfx::text
