/*
 * Maps a time to a place and a direction on a polyline travelled at constant speed. The
 * constructor sums the segment lengths once; positionAt and headingAt turn the time into a
 * distance along the path and walk the segments, taking off their lengths, until they reach the
 * one that holds it. isMirrored reads the sign that headingAt gives, so the two have to keep the
 * same convention.
 */
#include "games/orv1/map/timed_path.h"

#include <algorithm>
#include <cmath>

#include "ui/style.h"

namespace kestrel::game::orv1 {
namespace {

/// A half turn as a float holds it, a little more than the true one.
constexpr double kMirrorFrom = 3.1415927410125732;

double segmentLength(const PathPoint& a, const PathPoint& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

TimedPath::TimedPath(std::int32_t durationMs, bool loop, std::vector<PathPoint> points)
    : durationMs_(durationMs > 0 ? durationMs : 1), loop_(loop), points_(std::move(points)) {
    for (std::size_t i = 1; i < points_.size(); ++i) length_ += segmentLength(points_[i - 1], points_[i]);
}

std::int64_t TimedPath::pathTime(std::int64_t t) const {
    t = std::max<std::int64_t>(t, 0);
    return loop_ ? t % durationMs_ : t;
}

PathPoint TimedPath::positionAt(std::int64_t t) const {
    if (points_.empty()) return {};
    t = pathTime(t);
    if (t >= durationMs_) return points_.back();
    // For the points (0,0), (30,0), (30,10) and 1000 ms, t = 500 gives d = 20, which is the place
    // (20,0).
    double d = static_cast<double>(t) / durationMs_ * length_;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const PathPoint& from = points_[i - 1];
        const PathPoint& to = points_[i];
        const double s = segmentLength(from, to);
        if (s >= d) {
            // Two equal points in a row make a segment of length 0, where d / s would be 0 / 0.
            const double f = s > 0 ? d / s : 0;
            return {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
        }
        d -= s;
    }
    // Reached when rounding leaves d a little above the last segment's length.
    return points_.back();
}

double TimedPath::headingAt(std::int64_t t) const {
    if (points_.size() < 2) return 0;
    t = pathTime(t);
    std::size_t segment = points_.size() - 1;
    if (t < durationMs_) {
        double d = static_cast<double>(t) / durationMs_ * length_;
        for (std::size_t i = 1; i < points_.size(); ++i) {
            const double s = segmentLength(points_[i - 1], points_[i]);
            // Strictly greater, unlike in positionAt: at a corner the next segment's direction
            // counts, and segments of length 0 are passed over.
            if (s > d) {
                segment = i;
                break;
            }
            d -= s;
        }
    }
    const double s = segmentLength(points_[segment - 1], points_[segment]);
    if (s <= 0) return 0;
    const double k = std::clamp((points_[segment].x - points_[segment - 1].x) / s, -1.0, 1.0);
    // A segment straight to the right gives acos(1) = 0, returned as -0.0; that is why isMirrored
    // tests the sign bit and not whether the heading is below 0. A vertical one has k = 0 and
    // gives a positive quarter turn.
    const double angle = std::acos(k);
    return k > 0 ? -angle : angle;
}

std::vector<PathPoint> readPathPoints(const ui::Style& list) {
    std::vector<PathPoint> points;
    for (int i = 1; i <= list.size(); ++i) {
        if (const auto point = list.childAt(i)) {
            points.push_back({point->numberAt(1).value_or(0), point->numberAt(2).value_or(0)});
        }
    }
    return points;
}

bool isMirrored(double heading) {
    return std::signbit(heading) || heading >= kMirrorFrom;
}

}  // namespace kestrel::game::orv1
