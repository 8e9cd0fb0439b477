#include "game/factory/flight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/factory/ingredient.h"

namespace kestrel::game {
namespace {

constexpr double kAsGoodAsOne = 0.999999999;
constexpr float kHalfTurn = 180;

}  // namespace

double Flight::advance(double step) {
    progress += step;
    double covered = progress;
    if (!unbounded) {
        // A flight longer than the range needs more than one unit of progress.
        if (lengthPx <= kShotRangePx) progress = capProgress(progress);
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

float distanceBetween(gfx::PointF a, gfx::PointF b) {
    const gfx::PointF way = b - a;
    return std::sqrt(way.x * way.x + way.y * way.y);
}

gfx::PointF shotVector(gfx::PointF target, gfx::PointF origin, float length) {
    const float distance = distanceBetween(origin, target);
    const gfx::PointF way = target - origin;
    const gfx::PointF direction = distance > 0 ? gfx::PointF{way.x / distance, way.y / distance} : gfx::PointF{0, -1};
    return direction * length;
}

float aimAngle(gfx::PointF target, gfx::PointF origin) {
    constexpr float kPi = std::numbers::pi_v<float>;
    const float distance = distanceBetween(origin, target);
    if (distance <= 0) return kHalfTurn;
    const gfx::PointF way = target - origin;
    const float fromDown = std::acos(std::clamp(way.y / distance, -1.0F, 1.0F));
    return ((way.x / distance > 0 ? -fromDown : fromDown) + kPi) * kHalfTurn / kPi;
}

bool segmentWithin(gfx::PointF a, gfx::PointF b, gfx::PointF point, float radius) {
    const double alongX = double{b.x} - a.x;
    const double alongY = double{b.y} - a.y;
    const double toPointX = double{point.x} - a.x;
    const double toPointY = double{point.y} - a.y;
    const double lengthSquared = alongX * alongX + alongY * alongY;
    const double nearest =
        lengthSquared > 0 ? std::clamp((toPointX * alongX + toPointY * alongY) / lengthSquared, 0.0, 1.0) : 0;
    const double gapX = toPointX - nearest * alongX;
    const double gapY = toPointY - nearest * alongY;
    return gapX * gapX + gapY * gapY <= double{radius} * radius;
}

}  // namespace kestrel::game
