#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "base/numbers.h"
#include "gfx/text/glyph_rasterizer.h"

// Coverage is exact along a row and sampled at four heights across it.
namespace kestrel::gfx::text {
namespace {

constexpr int kSamplesPerRow = 4;
constexpr float kSampleWeight = 1.0f / kSamplesPerRow;

// Keeps every sum of a bitmap's position and size inside an int.
constexpr float kFarthestVertex = 1e9f;

/// The heights at which a bitmap's rows are sampled, counted from the top one's first. They never decrease, though
/// far from the origin several can round to the same float.
class SampleHeights {
public:
    SampleHeights(int top, int rows, std::vector<float>& heights) : heights_(heights) {
        heights_.resize(static_cast<std::size_t>(rows) * kSamplesPerRow);
        auto height = heights_.begin();
        for (int y = top; y < top + rows; ++y) {
            for (int sample = 0; sample < kSamplesPerRow; ++sample) {
                *height++ = static_cast<float>(y) + (static_cast<float>(sample) + 0.5f) * kSampleWeight;
            }
        }
        top_ = static_cast<double>(top);
    }

    int count() const { return static_cast<int>(heights_.size()); }

    float at(int sample) const { return heights_[sample]; }

    /// The first sample at or below `y`; `count()` when there is none.
    int firstFrom(float y) const {
        // Near the answer, which the steps below then make exact.
        const double guess = (static_cast<double>(y) - top_) * kSamplesPerRow + 0.5;
        int sample = static_cast<int>(std::clamp(guess, 0.0, static_cast<double>(count())));
        while (sample > 0 && at(sample - 1) >= y) --sample;
        while (sample < count() && at(sample) < y) ++sample;
        return sample;
    }

private:
    std::vector<float>& heights_;
    double top_ = 0;
};

/// Crosses the samples from `first` up to `end`; at height y it lies at upperX + dx * (y - upperY) / dy, the terms in
/// this order, which the bytes depend on.
struct Edge {
    float upperX;
    float upperY;
    float dx;
    float dy;
    int winding;
    int first;
    int end;
};

struct Crossing {
    float x;
    int winding;
    const Edge* edge;
};

/// An outline with more edges than this gives its scratch room back when it is filled.
constexpr std::size_t kMostKeptEdges = 1 << 14;

/// What one glyph's fill needs, kept from glyph to glyph so that a warm thread allocates nothing.
struct Scratch {
    std::vector<float> heights;
    std::vector<Edge> edges;
    std::vector<Edge> edgesFromTheTop;
    std::vector<int> firstsBefore;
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

/// Keeps only an edge that some sample crosses: it counts at a height from its upper end to just above its lower one.
/// False for a level edge.
bool addEdge(PointF from, PointF to, const SampleHeights& heights, std::vector<Edge>& edges) {
    if (from.y == to.y) return false;
    int winding = 1;
    if (from.y > to.y) {
        std::swap(from, to);
        winding = -1;
    }
    const int first = heights.firstFrom(from.y);
    const int end = heights.firstFrom(to.y);
    if (first < end) edges.push_back({from.x, from.y, to.x - from.x, to.y - from.y, winding, first, end});
    return true;
}

/// Into `scratch.edgesFromTheTop`, by the first sample that each crosses, counted into place. False when every edge is
/// level: such polygons give no bitmap, where edges that only pass between the samples give a blank one.
bool gatherEdges(const Polygons& polygons, const SampleHeights& heights, Scratch& scratch) {
    std::vector<Edge>& edges = scratch.edges;
    edges.clear();
    bool sloped = false;
    for (const std::vector<PointF>& polygon : polygons) {
        for (std::size_t i = 0; i + 1 < polygon.size(); ++i) {
            sloped = addEdge(polygon[i], polygon[i + 1], heights, edges) || sloped;
        }
        if (!polygon.empty()) sloped = addEdge(polygon.back(), polygon.front(), heights, edges) || sloped;
    }
    std::vector<int>& before = scratch.firstsBefore;
    before.assign(heights.count() + 1, 0);
    for (const Edge& edge : edges) ++before[edge.first + 1];
    for (std::size_t i = 1; i < before.size(); ++i) before[i] += before[i - 1];
    scratch.edgesFromTheTop.resize(edges.size());
    for (const Edge& edge : edges) scratch.edgesFromTheTop[before[edge.first]++] = edge;
    return sloped;
}

/// Sweeps downwards over the edges. The crossings stay in the order of the last height, where few change places, so
/// sorting them again by insertion costs little more than one look at each.
class EdgeSweep {
public:
    /// No more edges are ever under way than there are, so the crossings never outgrow their room.
    EdgeSweep(const std::vector<Edge>& edges, const SampleHeights& heights, std::vector<Crossing>& crossings)
        : next_(edges.data()), end_(edges.data() + edges.size()), heights_(heights) {
        crossings.resize(edges.size());
        crossings_ = crossings.data();
    }

    /// From left to right. `sample` must grow by one from one call to the next.
    std::span<const Crossing> crossingsAt(int sample) {
        for (; next_ != end_ && next_->first <= sample; ++next_) crossings_[count_++] = {0, next_->winding, next_};
        const float y = heights_.at(sample);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count_; ++i) {
            const Edge& edge = *crossings_[i].edge;
            if (edge.end <= sample) continue;
            crossings_[kept++] = {edge.upperX + edge.dx * (y - edge.upperY) / edge.dy, edge.winding, &edge};
        }
        count_ = kept;
        sortByX();
        return {crossings_, count_};
    }

    bool done() const { return next_ == end_ && count_ == 0; }

private:
    void sortByX() {
        for (std::size_t i = 1; i < count_; ++i) {
            if (!(crossings_[i].x < crossings_[i - 1].x)) continue;
            const Crossing moved = crossings_[i];
            std::size_t to = i;
            for (; to > 0 && moved.x < crossings_[to - 1].x; --to) crossings_[to] = crossings_[to - 1];
            crossings_[to] = moved;
        }
    }

    const Edge* next_;
    const Edge* end_;
    const SampleHeights& heights_;
    Crossing* crossings_;
    std::size_t count_ = 0;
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

void addInsideSpans(std::vector<float>& row, std::span<const Crossing> crossings, float left) {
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
    // Positive here, where adding a half and truncating rounds to the nearest.
    return static_cast<std::uint8_t>(static_cast<double>(scaled) + 0.5);  // NOLINT(bugprone-incorrect-roundings)
}

}  // namespace

GlyphBitmap rasterizeCoverage(const Polygons& polygons, int largestSize) {
    const std::optional<RectI> bounds = pixelBounds(polygons, largestSize);
    if (!bounds) return {};
    thread_local Scratch scratch;
    const SampleHeights heights(bounds->y, bounds->h, scratch.heights);
    if (!gatherEdges(polygons, heights, scratch)) return {};

    GlyphBitmap bitmap{bounds->x, bounds->y, bounds->w, bounds->h};
    bitmap.coverage.resize(static_cast<std::size_t>(bitmap.w) * bitmap.h);
    auto out = bitmap.coverage.begin();
    EdgeSweep sweep(scratch.edgesFromTheTop, heights, scratch.crossings);
    std::vector<float>& row = scratch.row;
    row.resize(bitmap.w);
    for (int sample = 0; sample < heights.count() && !sweep.done(); sample += kSamplesPerRow) {
        std::ranges::fill(row, 0.0f);
        for (int part = 0; part < kSamplesPerRow; ++part) {
            addInsideSpans(row, sweep.crossingsAt(sample + part), static_cast<float>(bitmap.x));
        }
        out = std::ranges::transform(row, out, toCoverageByte).out;
    }
    if (scratch.edges.size() > kMostKeptEdges) scratch = {};
    return bitmap;
}

}  // namespace kestrel::gfx::text
