/*
 * Turns polygons into a bitmap of coverage bytes with four sample lines per pixel row. pixelBounds
 * fixes the bitmap's place and size, and edgesFromTheTop turns the outlines into sorted edges.
 * EdgeSweep then yields the crossings at each sample height, from which addInsideSpans picks the
 * stretches inside the shape and addSpan adds their exact horizontal share to the row. The heights
 * must be visited from top to bottom, since the sweep never goes back.
 */
#include "support/gfx/reference_coverage.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/numbers.h"

namespace kestrel::test {
namespace {

using gfx::PointF;
using gfx::RectI;
using gfx::text::GlyphBitmap;
using gfx::text::Polygons;

// Only the vertical direction is sampled. Each sample line adds at most a quarter to a pixel.
constexpr int kSamplesPerRow = 4;
constexpr float kSampleWeight = 1.0f / kSamplesPerRow;

// Keeps every sum of a bitmap's position and size inside an int.
constexpr float kFarthestVertex = 1e9f;

struct Edge {
    PointF upper;
    PointF lower;
    int winding;
};

struct Crossing {
    float x;
    int winding;
};

/// The pixels that the polygons touch. Nothing when there are none or too many, or a vertex is no usable number.
std::optional<RectI> pixelBounds(const Polygons& polygons, int largestSize) {
    // Starts inside out, so that without a single vertex the width and height come out negative
    // and the bounds count as empty.
    PointF low{kFarthestVertex, kFarthestVertex};
    PointF high{-kFarthestVertex, -kFarthestVertex};
    for (const std::vector<PointF>& polygon : polygons) {
        for (const PointF point : polygon) {
            // Written as a negated "less than" so that a NaN, which fails every comparison, is
            // turned away too.
            if (!(std::abs(point.x) < kFarthestVertex && std::abs(point.y) < kFarthestVertex)) return std::nullopt;
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
    }
    RectI bounds{static_cast<int>(std::floor(low.x)), static_cast<int>(std::floor(low.y))};
    bounds.w = static_cast<int>(std::ceil(high.x)) - bounds.x;
    bounds.h = static_cast<int>(std::ceil(high.y)) - bounds.y;
    if (bounds.empty() || bounds.w > largestSize || bounds.h > largestSize) return std::nullopt;
    return bounds;
}

std::vector<Edge> edgesFromTheTop(const Polygons& polygons) {
    std::vector<Edge> edges;
    for (const std::vector<PointF>& polygon : polygons) {
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const PointF from = polygon[i];
            // The modulo joins the last vertex to the first, which closes the polygon.
            const PointF to = polygon[(i + 1) % polygon.size()];
            // A horizontal edge crosses no sample line and would make crossingsAt divide by zero.
            // The winding is 1 for an edge that ran downwards and -1 for one that was turned
            // round.
            if (from.y != to.y) edges.push_back(from.y < to.y ? Edge{from, to, 1} : Edge{to, from, -1});
        }
    }
    std::ranges::sort(edges, {}, [](const Edge& edge) { return edge.upper.y; });
    return edges;
}

/// Sweeps downwards over the edges.
class EdgeSweep {
public:
    explicit EdgeSweep(const std::vector<Edge>& edges) : next_(edges.begin()), end_(edges.end()) {}

    /// From left to right. `y` must not decrease from one call to the next.
    const std::vector<Crossing>& crossingsAt(float y) {
        // An edge counts from its upper end up to but not including its lower end, so a vertex
        // shared by two edges going down is crossed once. The sort by upper end lets this loop
        // stop at the first edge still below y.
        for (; next_ != end_ && next_->upper.y <= y; ++next_) active_.push_back(*next_);
        std::erase_if(active_, [y](const Edge& edge) { return edge.lower.y <= y; });
        crossings_.clear();
        for (const auto& [upper, lower, winding] : active_) {
            // Linear interpolation: an edge from (0, 0) to (4, 8) crosses y = 2 at x = 1.
            crossings_.push_back({upper.x + (lower.x - upper.x) * (y - upper.y) / (lower.y - upper.y), winding});
        }
        std::ranges::sort(crossings_, {}, &Crossing::x);
        // The next call overwrites this list, so use it before then.
        return crossings_;
    }

private:
    std::vector<Edge>::const_iterator next_;
    std::vector<Edge>::const_iterator end_;
    std::vector<Edge> active_;
    std::vector<Crossing> crossings_;
};

void addSpan(std::vector<float>& row, float start, float end) {
    const int width = static_cast<int>(row.size());
    start = std::max(start, 0.0f);
    end = std::min(end, static_cast<float>(width));
    if (start >= end) return;
    const int first = static_cast<int>(start);
    // A span that ends at the row's right border would point one past the last pixel. The minimum
    // keeps it on that pixel, which then gets its full share.
    const int last = std::min(width - 1, static_cast<int>(end));
    if (first == last) {
        row[first] += (end - start) * kSampleWeight;
        return;
    }
    // A span from 0.5 to 2.25 adds 0.125 to pixel 0, 0.25 to pixel 1 and 0.0625 to pixel 2.
    row[first] += (static_cast<float>(first + 1) - start) * kSampleWeight;
    for (int pixel = first + 1; pixel < last; ++pixel) row[pixel] += kSampleWeight;
    row[last] += (end - static_cast<float>(last)) * kSampleWeight;
}

void addInsideSpans(std::vector<float>& row, const std::vector<Crossing>& crossings, float left) {
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += crossings[i].winding;
        // Nonzero rule: overlapping contours of the same direction stay filled, and one of the
        // opposite direction cuts a hole.
        if (winding != 0) addSpan(row, crossings[i].x - left, crossings[i + 1].x - left);
    }
}

std::uint8_t toCoverageByte(float share) {
    return saturatingRound<std::uint8_t>(share * 255);
}

}  // namespace

GlyphBitmap referenceCoverage(const Polygons& polygons, int largestSize) {
    const std::optional<RectI> bounds = pixelBounds(polygons, largestSize);
    if (!bounds) return {};
    const std::vector<Edge> edges = edgesFromTheTop(polygons);
    // A flat outline at y = 0.5 has bounds one pixel high but no edges, and gives an empty bitmap.
    if (edges.empty()) return {};

    GlyphBitmap bitmap{bounds->x, bounds->y, bounds->w, bounds->h};
    bitmap.coverage.resize(static_cast<std::size_t>(bitmap.w) * bitmap.h);
    auto out = bitmap.coverage.begin();
    EdgeSweep sweep(edges);
    std::vector<float> row(bitmap.w);
    for (int y = bounds->y; y < bounds->bottom(); ++y) {
        std::ranges::fill(row, 0.0f);
        for (int sample = 0; sample < kSamplesPerRow; ++sample) {
            // The samples lie at 0.125, 0.375, 0.625 and 0.875 below the row's top.
            const float height = static_cast<float>(y) + (static_cast<float>(sample) + 0.5f) * kSampleWeight;
            addInsideSpans(row, sweep.crossingsAt(height), static_cast<float>(bitmap.x));
        }
        out = std::ranges::transform(row, out, toCoverageByte).out;
    }
    return bitmap;
}

}  // namespace kestrel::test
