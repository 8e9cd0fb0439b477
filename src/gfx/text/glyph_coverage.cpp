#include <algorithm>
#include <cmath>
#include <optional>

#include "base/numbers.h"
#include "gfx/text/glyph_rasterizer.h"

// Coverage is exact along a row and sampled at four heights across it.
namespace kestrel::gfx::text {
namespace {

constexpr int kSamplesPerRow = 4;
constexpr float kSampleWeight = 1.0f / kSamplesPerRow;

// Keeps every sum of a bitmap's position and size inside an int.
constexpr float kFarthestVertex = 1e9f;

/// Where it crosses height y: upperX + dx * (y - upperY) / dy, the terms in this order, which the bytes depend on.
struct Edge {
    float upperX;
    float upperY;
    float lowerY;
    float dx;
    float dy;
    int winding;
};

struct Crossing {
    float x;
    int winding;
    const Edge* edge;
};

/// What one glyph's fill needs, kept from glyph to glyph so that a warm thread allocates nothing.
struct Scratch {
    std::vector<Edge> edges;
    std::vector<Crossing> crossings;
    std::vector<float> row;
};

/// The pixels that the polygons touch. Nothing when there are none or too many, or a vertex is no usable number.
std::optional<RectI> pixelBounds(const Polygons& polygons, int largestSize) {
    PointF low{kFarthestVertex, kFarthestVertex};
    PointF high{-kFarthestVertex, -kFarthestVertex};
    for (const std::vector<PointF>& polygon : polygons) {
        for (const PointF point : polygon) {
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

void addEdge(PointF from, PointF to, std::vector<Edge>& edges) {
    if (from.y == to.y) return;
    int winding = 1;
    if (from.y > to.y) {
        std::swap(from, to);
        winding = -1;
    }
    edges.push_back({from.x, from.y, to.y, to.x - from.x, to.y - from.y, winding});
}

void edgesFromTheTop(const Polygons& polygons, std::vector<Edge>& edges) {
    edges.clear();
    for (const std::vector<PointF>& polygon : polygons) {
        for (std::size_t i = 0; i + 1 < polygon.size(); ++i) addEdge(polygon[i], polygon[i + 1], edges);
        if (!polygon.empty()) addEdge(polygon.back(), polygon.front(), edges);
    }
    std::ranges::sort(edges, {}, &Edge::upperY);
}

/// Sweeps downwards over the edges. The crossings stay in the order of the last height, where few change places, so
/// sorting them again by insertion costs little more than one look at each.
class EdgeSweep {
public:
    EdgeSweep(const std::vector<Edge>& edges, std::vector<Crossing>& crossings)
        : next_(edges.data()), end_(edges.data() + edges.size()), crossings_(crossings) {
        crossings_.clear();
    }

    /// From left to right. `y` must not decrease from one call to the next.
    const std::vector<Crossing>& crossingsAt(float y) {
        for (; next_ != end_ && next_->upperY <= y; ++next_) crossings_.push_back({0, next_->winding, next_});
        std::size_t kept = 0;
        for (const Crossing& crossing : crossings_) {
            const Edge& edge = *crossing.edge;
            if (edge.lowerY <= y) continue;
            crossings_[kept++] = {edge.upperX + edge.dx * (y - edge.upperY) / edge.dy, edge.winding, &edge};
        }
        crossings_.resize(kept);
        sortByX();
        return crossings_;
    }

private:
    void sortByX() {
        for (std::size_t i = 1; i < crossings_.size(); ++i) {
            if (!(crossings_[i].x < crossings_[i - 1].x)) continue;
            const Crossing moved = crossings_[i];
            std::size_t to = i;
            for (; to > 0 && moved.x < crossings_[to - 1].x; --to) crossings_[to] = crossings_[to - 1];
            crossings_[to] = moved;
        }
    }

    const Edge* next_;
    const Edge* end_;
    std::vector<Crossing>& crossings_;
};

void addSpan(float* row, int width, float start, float end) {
    start = std::max(start, 0.0f);
    end = std::min(end, static_cast<float>(width));
    if (start >= end) return;
    const int first = static_cast<int>(start);
    const int last = std::min(width - 1, static_cast<int>(end));
    if (first == last) {
        row[first] += (end - start) * kSampleWeight;
        return;
    }
    row[first] += (static_cast<float>(first + 1) - start) * kSampleWeight;
    for (int pixel = first + 1; pixel < last; ++pixel) row[pixel] += kSampleWeight;
    row[last] += (end - static_cast<float>(last)) * kSampleWeight;
}

void addInsideSpans(std::vector<float>& row, const std::vector<Crossing>& crossings, float left) {
    const int width = static_cast<int>(row.size());
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += crossings[i].winding;
        if (winding != 0) addSpan(row.data(), width, crossings[i].x - left, crossings[i + 1].x - left);
    }
}

/// Rounds half away from zero as `saturatingRound` does, without its library call: a share is never negative, and a
/// float plus a half is exact in double.
std::uint8_t toCoverageByte(float share) {
    const float scaled = share * 255;
    if (!(scaled > 0)) return 0;
    if (scaled >= 255) return 255;
    return static_cast<std::uint8_t>(static_cast<double>(scaled) + 0.5);
}

}  // namespace

GlyphBitmap rasterizeCoverage(const Polygons& polygons, int largestSize) {
    const std::optional<RectI> bounds = pixelBounds(polygons, largestSize);
    if (!bounds) return {};
    thread_local Scratch scratch;
    edgesFromTheTop(polygons, scratch.edges);
    if (scratch.edges.empty()) return {};

    GlyphBitmap bitmap{bounds->x, bounds->y, bounds->w, bounds->h};
    bitmap.coverage.resize(static_cast<std::size_t>(bitmap.w) * bitmap.h);
    auto out = bitmap.coverage.begin();
    EdgeSweep sweep(scratch.edges, scratch.crossings);
    std::vector<float>& row = scratch.row;
    row.resize(bitmap.w);
    for (int y = bounds->y; y < bounds->bottom(); ++y) {
        std::ranges::fill(row, 0.0f);
        for (int sample = 0; sample < kSamplesPerRow; ++sample) {
            const float height = static_cast<float>(y) + (static_cast<float>(sample) + 0.5f) * kSampleWeight;
            addInsideSpans(row, sweep.crossingsAt(height), static_cast<float>(bitmap.x));
        }
        out = std::ranges::transform(row, out, toCoverageByte).out;
    }
    return bitmap;
}

}  // namespace kestrel::gfx::text
