#pragma once

#include <cstdint>
#include <vector>

namespace kestrel::ui {
class Style;
}

namespace kestrel::game::orv1 {

struct PathPoint {
    double x = 0;
    double y = 0;

    bool operator==(const PathPoint&) const = default;
};

/// A polyline travelled at one speed in a fixed time.
class TimedPath {
public:
    /// A duration below 1 ms becomes 1.
    TimedPath(std::int32_t durationMs, bool loop, std::vector<PathPoint> points);

    /// Where the traveller is at `t` ms: the start before 0, the end from the duration on unless the path loops.
    PathPoint positionAt(std::int64_t t) const;
    /// The direction of the segment at `t`, in radians from the x axis: negative for a segment that runs to the right.
    double headingAt(std::int64_t t) const;

    std::int32_t durationMs() const { return durationMs_; }
    bool loops() const { return loop_; }
    const std::vector<PathPoint>& points() const { return points_; }
    double length() const { return length_; }

private:
    /// `t` held at 0 and wrapped when the path loops.
    std::int64_t pathTime(std::int64_t t) const;

    std::int32_t durationMs_;
    bool loop_;
    std::vector<PathPoint> points_;
    double length_ = 0;
};

/// The points of a list {{x, y}, ...}: an item that is no table is skipped, and a missing coordinate is 0.
std::vector<PathPoint> readPathPoints(const ui::Style& list);

/// Whether art that faces left must be mirrored for this heading: every negative one, negative zero included, and from
/// a single-precision half turn on.
bool isMirrored(double heading);

}  // namespace kestrel::game::orv1
