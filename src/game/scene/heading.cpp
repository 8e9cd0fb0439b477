/*
 * Turns directions into angles by the arc cosine of their y, which grows downwards. That covers
 * only half a turn, measured from straight down, so the sign of x then tells left from right.
 * Headings and frames go through clockwiseFromUp, mirroring and aiming through the signed angle.
 */
#include "game/scene/heading.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace kestrel::game {
namespace {

using gfx::kFullTurn;
using gfx::kHalfTurn;
using gfx::kPi;

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr float kAlmostPi = 3.1415827F;

template <class Real>
Real radiansFromDown(gfx::PointF direction) {
    // Rounding can leave a unit vector's y slightly beyond 1, where acos would give NaN.
    return std::acos(std::clamp<Real>(direction.y, -1, 1));
}

/// Negative to the right.
float signedRadiansFromDown(gfx::PointF direction) {
    const auto angle = radiansFromDown<float>(direction);
    return direction.x > 0 ? -angle : angle;
}

template <class Real>
Real clockwiseFromUp(gfx::PointF direction, Real degreesFromDown) {
    const Real fromUp = kHalfTurn - degreesFromDown;
    // Left, (-1, 0), is 90 from down and 90 from up, which becomes 270.
    return direction.x < 0 ? kFullTurn - fromUp : fromUp;
}

}  // namespace

double headingOf(gfx::PointF direction) {
    return clockwiseFromUp(direction, radiansFromDown<double>(direction) * kDegreesPerRadian);
}

int frameForHeading(gfx::PointF direction, int frames) {
    const float heading = clockwiseFromUp(direction, radiansFromDown<float>(direction) * kHalfTurn / kPi);
    // The half makes each frame centred on its heading, and the remainder wraps the last half
    // frame: with 8 frames, 350 gives 8.28, so 8, so frame 0. `frames` must not be 0.
    return saturate(heading / (kFullTurn / static_cast<float>(frames)) + 0.5F) % frames;
}

bool headingNeedsMirror(gfx::PointF direction) {
    const float angle = signedRadiansFromDown(direction);
    // Straight up has x = 0 and so a positive angle of about pi, which only the second test
    // catches.
    return angle < 0 || angle >= kAlmostPi;
}

float aimAngle(gfx::PointF target, gfx::PointF origin) {
    const float distance = gfx::distance(origin, target);
    if (distance <= 0) return kHalfTurn;
    const gfx::PointF way = target - origin;
    // Right is -pi/2 + pi, or 90; straight up is pi + pi, or 360.
    return (signedRadiansFromDown({way.x / distance, way.y / distance}) + kPi) * kHalfTurn / kPi;
}

}  // namespace kestrel::game
