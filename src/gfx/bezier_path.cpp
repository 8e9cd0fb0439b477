/*
 * Flattens each cubic curve into short straight pieces and finds a point by walking those pieces
 * by length, so equal steps of the fraction cover about equal distances. The table of pieces is
 * built inside const methods on first use and kept in mutable members, so threads sharing a path
 * need a lock around that first use.
 */
#include "gfx/bezier_path.h"

#include <cmath>

namespace kestrel::gfx {
namespace {

constexpr std::size_t kPointsPerCurve = 3;
/// How much longer than its chord the control polygon of a flat piece may be, in pixels.
constexpr float kFlatness = 0.2F;
constexpr int kMaxSplits = 24;

PointF midpoint(PointF a, PointF b) {
    return (a + b) * 0.5F;
}

PointF unitVector(PointF vector) {
    const float size = std::hypot(vector.x, vector.y);
    return size > 0 ? PointF{vector.x / size, vector.y / size} : PointF{};
}

}  // namespace

struct BezierPath::Curve {
    PointF p0, p1, p2, p3;
};

PointF BezierPath::pointAt(float fraction, PointF* direction) const {
    if (points_.empty()) return {};
    // Rounds down to the end of the last complete curve: with 9 points, 8 / 3 * 3 gives index 6,
    // and points 7 and 8 are ignored.
    if (fraction >= 1) return points_[(points_.size() - 1) / kPointsPerCurve * kPointsPerCurve];
    if (fraction <= 0) return points_.front();

    // `length()` has to run before `segments_` is looked at, because it fills the table.
    float remaining = fraction * length();
    if (segments_.empty()) return points_.front();
    for (const Segment& segment : segments_) {
        if (remaining <= segment.length) {
            const PointF chord = segment.end - segment.start;
            if (direction) *direction = unitVector(chord);
            return segment.start + chord * (segment.length > 0 ? remaining / segment.length : 0);
        }
        remaining -= segment.length;
    }

    // Rounding has carried the walk past the end.
    const Segment& last = segments_.back();
    if (direction) *direction = unitVector(last.end - last.start);
    return last.end;
}

float BezierPath::length() const {
    if (!built_) buildTable();
    return totalLength_;
}

void BezierPath::buildTable() const {
    built_ = true;
    // Neighbouring curves share a point, so the step is 3 although each curve reads 4.
    for (std::size_t first = 0; first + kPointsPerCurve < points_.size(); first += kPointsPerCurve) {
        subdivide({points_[first], points_[first + 1], points_[first + 2], points_[first + 3]}, 0, 1, 0);
    }
    for (const Segment& segment : segments_) totalLength_ += segment.length;
}

void BezierPath::subdivide(const Curve& curve, float t0, float t1, int depth) const {
    const auto& [p0, p1, p2, p3] = curve;
    const float polygon = distance(p0, p1) + distance(p1, p2) + distance(p2, p3);
    const float excess = polygon - distance(p0, p3);
    // No amount of splitting would flatten a piece that is not finite.
    if (excess <= kFlatness || !std::isfinite(excess) || depth >= kMaxSplits) {
        segments_.push_back({t0, t1, polygon, p0, p3});
        return;
    }

    // Halves the curve by repeated midpoints. For (0,0), (0,4), (4,4), (4,0) the middle comes out
    // as (2,3), which lies on the curve.
    const PointF m01 = midpoint(p0, p1);
    const PointF m12 = midpoint(p1, p2);
    const PointF m23 = midpoint(p2, p3);
    const PointF m012 = midpoint(m01, m12);
    const PointF m123 = midpoint(m12, m23);
    const PointF middle = midpoint(m012, m123);
    const float tMiddle = (t0 + t1) * 0.5F;
    // The first half goes first, which keeps `segments_` in path order for the walk in `pointAt`.
    subdivide({p0, m01, m012, middle}, t0, tMiddle, depth + 1);
    subdivide({middle, m123, m23, p3}, tMiddle, t1, depth + 1);
}

}  // namespace kestrel::gfx
