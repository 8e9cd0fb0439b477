#pragma once

#include <utility>
#include <vector>

#include "gfx/geometry.h"

namespace kestrel::gfx {

/// A chain of cubic curves that can be followed at constant speed. It is flattened on first use.
class BezierPath {
public:
    BezierPath() = default;
    /// The start point, then two control points and an end point for each curve. An incomplete curve is ignored.
    explicit BezierPath(std::vector<PointF> points) : points_(std::move(points)) {}

    const std::vector<PointF>& points() const { return points_; }

    /// The point at `fraction` of the length; (0, 0) for a path without points. `direction` gets the unit vector along
    /// the path, but is left alone at and beyond both ends, and on a path without a curve.
    PointF pointAt(float fraction, PointF* direction = nullptr) const;

    float length() const;

private:
    struct Curve;

    struct Segment {
        /// The span of the curve's parameter that the segment stands for.
        float t0;
        float t1;
        float length;
        PointF start;
        PointF end;
    };

    void buildTable() const;
    void subdivide(const Curve& curve, float t0, float t1, int depth) const;

    std::vector<PointF> points_;
    mutable bool built_ = false;
    mutable std::vector<Segment> segments_;
    mutable float totalLength_ = 0;
};

}  // namespace kestrel::gfx
