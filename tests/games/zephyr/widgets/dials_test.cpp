/*
 * Builds needle and sweep dials from style entries and checks the angle that a value gives, the
 * geometry drawn for it and the limits kept for extreme numbers. A value is a fraction that places
 * the angle between minrot and maxrot; the sweep dial also spans a wedge between its start and
 * that angle. Drawing goes to a recorder, so the tests read vertices and indices instead of
 * pixels.
 */
#include "games/zephyr/widgets/dials.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/gfx/images.h"
#include "support/ui/ui_fixture.h"
#include "ui/map_style.h"

namespace kestrel::games::zephyr::test {
namespace {

using kestrel::test::DrawCall;
using ui::MapStyle;
constexpr float kPi = std::numbers::pi_v<float>;

class Dials : public testing::Test, public kestrel::test::UiFixture {
protected:
    // The needle's size matters to the tests: half of 10 by 40 is the 5 and 20 taken off the pivot
    // below.
    Dials() {
        assets.write("needle.png", kestrel::test::solidPng(10, 40, kestrel::test::kRed));
        assets.write("sweep.png", kestrel::test::solidPng(100, 100, kestrel::test::kBlue));
    }

    template <class Dial = KDial>
    Dial& dial(MapStyle style) {
        return dynamic_cast<Dial&>(build(std::make_unique<Dial>(manager), style));
    }

    KSweepDial& sweepDial(double startpos, MapStyle extra = {}) {
        MapStyle style{
            {"w", 100}, {"h", 100}, {"center_x", 50}, {"center_y", 50}, {"sweep", "sweep.png"}, {"startpos", startpos}};
        // Extra entries replace the defaults of the same key, so a test can pass a width of 0 over
        // the usual 100.
        for (const auto& [key, value] : extra.entries) style.entries.insert_or_assign(key, value);
        return dial<KSweepDial>(style);
    }

    std::vector<DrawCall> geometryOf(ui::Window& window) {
        // Drops what building and earlier drawing recorded, so that only this window's overlay is
        // counted.
        recorder.calls.clear();
        ui::DrawContext context{&recorder};
        window.drawOverlay(context);
        return recorder.callsOf(DrawCall::Kind::kGeometry);
    }
};

TEST_F(Dials, TurnTheirNeedleWithinTheirRange) {
    auto& made = dial({{"minrot", 1}, {"maxrot", 3}});
    // Values are held to 0 to 1 before they are scaled: 0.25 gives 1 + 0.25 * 2 = 1.5, while -0.5
    // and 2 land on the ends. Not-a-number ends up at the upper end.
    const std::pair<float, float> cases[] = {
        {-0.5F, 1}, {0.25F, 1.5F}, {2, 3}, {std::numeric_limits<float>::quiet_NaN(), 3}};
    for (const auto& [value, angle] : cases) {
        made.setValue(value);
        EXPECT_FLOAT_EQ(made.angle, angle) << value;
    }
    auto& backwards = dial({{"minrot", 2}, {"maxrot", 0}});
    // 2 + 0.5 * (0 - 2) = 1, so a maxrot below minrot needs no special order.
    backwards.setValue(0.5F);
    EXPECT_FLOAT_EQ(backwards.angle, 1) << "a reversed range turns the other way";
    auto& empty = dial({{"minrot", 1}, {"maxrot", 1}});
    EXPECT_EQ(empty.gauge(), 0) << "an empty range is no fraction of itself";
}

TEST_F(Dials, DrawTheNeedleAboutItsPivot) {
    auto& made = dial({{"center_x", 50},
                       {"center_y", 60},
                       {"needle", "needle.png"},
                       {"needle_regx", 5},
                       {"needle_regy", 40},
                       {"maxrot", static_cast<double>(kPi)},
                       {"startpos", 0.5}});
    // The stored pivot is measured from the middle of the image: 5 - 5 = 0 across and 40 - 20 = 20
    // down.
    EXPECT_EQ(made.needleRegX, 0);
    EXPECT_EQ(made.needleRegY, 20);
    auto& far = dial({{"needle", "needle.png"}, {"needle_regx", -1e300}, {"needle_regy", 1e300}});
    EXPECT_EQ(far.needleRegX, std::numeric_limits<int>::min()) << "the half size is taken off without wrapping";
    EXPECT_EQ(far.needleRegY, std::numeric_limits<int>::max() - 20);
    const auto calls = geometryOf(made);
    ASSERT_EQ(calls.size(), 1U);
    // A quarter turn clockwise lays the needle, whose foot is the pivot, from pointing up to pointing right.
    const auto& v = calls[0].vertices;
    ASSERT_EQ(v.size(), 4U);
    // Takes the extremes over all four corners, so the order of the vertices does not matter. The
    // pivot is at x 50 and the needle is 40 long, hence 50 to 90.
    float left = 1e9F, right = -1e9F;
    for (const auto& vertex : v) {
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
    }
    EXPECT_NEAR(left, 50, 1e-3);
    EXPECT_NEAR(right, 90, 1e-3);
    EXPECT_THAT(made.describe(), testing::HasSubstr(" gauge=0.500 angle=1.571"));
    EXPECT_THAT(dial({}).describe(), testing::EndsWith(" (no needle)"));
}

TEST_F(Dials, SurviveAnglesThatDoNotEnd) {
    // Half of infinity is still infinite, so no finite angle can be expected here; the needle must
    // be drawn once all the same.
    for (const double huge : {1e30, std::numeric_limits<double>::infinity()}) {
        auto& made = dial({{"needle", "needle.png"}, {"maxrot", huge}, {"startpos", 0.5}});
        EXPECT_EQ(geometryOf(made).size(), 1U) << huge;
    }
}

TEST_F(Dials, SweepAWedgeFromTheirStartToTheNeedle) {
    auto& made = sweepDial(0);
    EXPECT_EQ(made.pointCount, 1) << "a wedge of start to start plus the overlap";
    EXPECT_TRUE(geometryOf(made).empty()) << "gauge 0 draws no wedge";
    made.setValue(0.5F);
    // Each triangle spans two neighbouring rim points, so the rim has one point more than there
    // are triangles.
    EXPECT_EQ(made.points.size(), static_cast<std::size_t>(made.pointCount + 1));
    EXPECT_NEAR(made.points.front().x, 50, 1e-3) << "from straight up";
    EXPECT_NEAR(made.points.front().y, 0, 1e-3);
    const gfx::PointF end = made.points.back();
    // Half of a full turn is pi, and the wedge overlaps the needle by pi / 32, about 0.098.
    const float hi = kPi + 0.09817477F;
    // atan2(dx, -dy) measures clockwise from straight up but only reports -pi to pi, so an angle
    // just past pi comes back a full turn lower.
    EXPECT_NEAR(std::atan2(end.x - 50, -(end.y - 50)), hi - 2 * kPi, 1e-3) << "to just past straight down";
    const auto calls = geometryOf(made);
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].indices.size(), static_cast<std::size_t>(3 * made.pointCount));

    auto& later = sweepDial(0.5);
    // The value is now below the start, so the wedge begins at the needle, 0.25 of a turn, and
    // runs up to the start at 0.5.
    later.setValue(0.25F);
    EXPECT_NEAR(later.points.front().x, 100, 1e-3) << "from the needle at a quarter turn, on the right edge";
}

TEST_F(Dials, KeepTheirSegmentCountWithinBounds) {
    // One segment is raised to 2. The wedge then has two rim points, which make a single triangle
    // of 3 indices.
    auto& few = sweepDial(0.25, {{"numsegments", 1}});
    few.setValue(0.75F);
    EXPECT_EQ(few.segments, 2);
    EXPECT_EQ(few.points.size(), 2U);
    EXPECT_EQ(geometryOf(few)[0].indices.size(), 3U);
    // The cap keeps the number of points bounded however large the style's number is.
    auto& many = sweepDial(0, {{"numsegments", 1e9}});
    EXPECT_EQ(many.segments, KSweepDial::kMaxSegments);
    auto& still = sweepDial(0.5, {{"minrot", 1}, {"maxrot", 1}});
    EXPECT_EQ(geometryOf(still).size(), 1U) << "a needle that cannot move still shows its sliver of sweep";
    EXPECT_THAT(still.describe(), testing::HasSubstr(" gauge=0.000 ")) << "a dump that reads alike everywhere";
    // A width of 0 gives aspect 0 and nothing to draw, but the description still has to work.
    auto& flat = sweepDial(0.25, {{"w", 0}});
    EXPECT_EQ(flat.aspect, 0);
    EXPECT_TRUE(geometryOf(flat).empty());
    EXPECT_THAT(flat.describe(), testing::HasSubstr(" wedge="));
}

}  // namespace
}  // namespace kestrel::games::zephyr::test
