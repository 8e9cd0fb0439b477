/*
 * Checks where a path of cubic curves puts a point for a fraction of its whole length, which
 * direction it reports there, and what it does with too few points or an infinite one.
 */
#include "gfx/bezier_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kestrel::gfx {
namespace {

// No unit direction equals this, so a test can tell that pointAt left its output alone.
constexpr PointF kUntouched{7, 7};

TEST(BezierPath, FollowsAQuarterCircleAtConstantSpeed) {
    constexpr float kHandle = 55.228F;
    const BezierPath path({{100, 0}, {100, kHandle}, {kHandle, 100}, {0, 100}});
    EXPECT_NEAR(path.length(), 50 * std::numbers::pi, 0.5);
    for (const float fraction : {0.1F, 0.3F, 0.55F, 0.9F}) {
        const double angle = fraction * std::numbers::pi / 2;
        PointF direction;
        const PointF point = path.pointAt(fraction, &direction);
        EXPECT_LT(std::hypot(point.x - 100 * std::cos(angle), point.y - 100 * std::sin(angle)), 1) << fraction;
        // The unit tangent at an angle is (-sin, cos), hence the plus for x and the minus for y.
        EXPECT_LT(std::hypot(direction.x + std::sin(angle), direction.y - std::cos(angle)), 0.1) << fraction;
    }
}

TEST(BezierPath, SharesTheFractionByLengthAndIgnoresAnIncompleteCurve) {
    // One start and three points per curve make two straight curves of 30 and 90, with two points
    // left over. A fraction of 0.625 is a distance of 75, which is 45 into the second curve.
    const BezierPath path({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 30}, {30, 60}, {30, 90}, {500, 500}, {600, 600}});
    EXPECT_EQ(path.length(), 120);
    PointF direction = kUntouched;
    EXPECT_EQ(path.pointAt(-1, &direction), (PointF{0, 0}));
    EXPECT_EQ(path.pointAt(1, &direction), (PointF{30, 90}));
    EXPECT_EQ(direction, kUntouched);
    EXPECT_EQ(path.pointAt(0.625F, &direction), (PointF{30, 45}));
    EXPECT_EQ(direction, (PointF{0, 1}));
}

TEST(BezierPath, StaysAtItsStartWithoutACurve) {
    EXPECT_EQ(BezierPath().pointAt(0.5F), PointF{});
    const BezierPath path({{1, 2}, {3, 4}, {5, 6}});
    for (const float fraction : {0.0F, 0.5F, 1.0F}) EXPECT_EQ(path.pointAt(fraction), (PointF{1, 2}));
    EXPECT_EQ(path.length(), 0);
}

TEST(BezierPath, DoesNotSplitACurveThatIsNotFinite) {
    // Halving would turn the infinite length into NaN, on its way to millions of pieces.
    const BezierPath path({{0, 0}, {INFINITY, 0}, {20, 0}, {30, 0}});
    EXPECT_EQ(path.length(), INFINITY);
}

}  // namespace
}  // namespace kestrel::gfx
