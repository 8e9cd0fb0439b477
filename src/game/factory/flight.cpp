/*
 * Moves sprites along straight lines and supplies the geometry for shots. A flight stores its
 * start, its whole vector and its progress, and the position is worked out afresh from these at
 * each step, so rounding in the position does not build up.
 */
#include "game/factory/flight.h"

#include <algorithm>

#include "game/factory/ingredient.h"

namespace kestrel::game {
namespace {

// Ten steps of 0.1 add up to slightly less than 1 in a double; this lets such a sum count as
// finished.
constexpr double kAsGoodAsOne = 0.999999999;

}  // namespace

double Flight::advance(double step) {
    progress += step;
    double covered = progress;
    if (!unbounded) {
        // A flight longer than the range needs more than one unit of progress.
        if (lengthPx <= kShotRangePx) progress = capProgress(progress);
        // At a length of 500, progress 0.5 already covers the whole way; at 2000 it covers a
        // quarter, and the flight ends at progress 2.
        covered = lengthPx > 0 ? capProgress(progress * kShotRangePx / lengthPx) : progress;
    }
    sprite->setPosition(start + delta * static_cast<float>(covered));
    return covered;
}

void discardFlights(std::vector<Flight>& flights, sdk::Sprite& parent) {
    for (const Flight& flight : flights) parent.removeChild(flight.sprite);
    flights.clear();
}

double capProgress(double progress) {
    return progress > kAsGoodAsOne ? 1 : progress;
}

gfx::PointF shotVector(gfx::PointF target, gfx::PointF origin, float length) {
    const float distance = gfx::distance(origin, target);
    const gfx::PointF way = target - origin;
    const gfx::PointF direction = distance > 0 ? gfx::PointF{way.x / distance, way.y / distance} : gfx::PointF{0, -1};
    return direction * length;
}

bool segmentWithin(gfx::PointF a, gfx::PointF b, gfx::PointF point, float radius) {
    const double alongX = double{b.x} - a.x;
    const double alongY = double{b.y} - a.y;
    const double toPointX = double{point.x} - a.x;
    const double toPointY = double{point.y} - a.y;
    const double lengthSquared = alongX * alongX + alongY * alongY;
    // The point's projection on the segment, held between its ends. From (0, 0) to (10, 0), the
    // point (13, 4) gives 1.3, cut to 1; the gap is then (3, 4), just within a radius of 5. A
    // segment of no length is tested as the point `a`.
    const double nearest =
        lengthSquared > 0 ? std::clamp((toPointX * alongX + toPointY * alongY) / lengthSquared, 0.0, 1.0) : 0;
    const double gapX = toPointX - nearest * alongX;
    const double gapY = toPointY - nearest * alongY;
    return gapX * gapX + gapY * gapY <= double{radius} * radius;
}

}  // namespace kestrel::game
