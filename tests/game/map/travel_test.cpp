/*
 * Tests `Travel` without a window or Lua, by handing it clock times and recording what it reports.
 * Construction places it at time 0 and announces the first mode; each `tick` then moves the
 * vehicle sprite, drops trail dots and runs due events through the callbacks. Travel time advances
 * in steps of at least 30 ms, and the latest event time sets how long the journey takes. The
 * fixture's callbacks collect modes, dots and events in lists for the tests to compare.
 */
#include "game/map/travel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/scene/heading.h"
#include "sdk/sprite/sprite.h"
#include "support/gfx/sheet_writer.h"

namespace kestrel::game {
namespace {

using Lines = std::vector<std::string>;
using Result = Travel::Result;

constexpr DepthScale kFromAbove{};
// Scale grows with y: at 100 it is 0.5 + 100/400 = 0.75.
constexpr DepthScale kInPerspective{.yFar = 0, .yNear = 400, .farScale = 0.5F, .nearScale = 1.5F};

// Doubling both end points keeps the cubic curve a straight line. The event times also fix the
// duration, so `{1000}` makes a journey of one second.
TravelRequest straight(gfx::PointF from, gfx::PointF to, std::initializer_list<float> eventTimes = {}) {
    TravelRequest request{.path = gfx::BezierPath({from, from, to, to})};
    for (const float time : eventTimes) request.events.push_back({time});
    return request;
}

struct TravelTest : testing::Test {
    // The travel moves the fixture's own `vehicle`, so tests read the pose from there.
    Travel begin(TravelRequest request, const DepthScale& depth = kFromAbove) {
        return {std::move(request), vehicle, depth, 0, callbacks.modeChanged};
    }

    sdk::Sprite vehicle{0, "vehicle"};
    Lines modes;
    std::vector<gfx::PointF> dots;
    std::vector<float> events;
    TravelCallbacks callbacks{.modeChanged = [this](const std::string& mode) { modes.push_back(mode); },
                              .trailDot = [this](gfx::PointF dot) { dots.push_back(dot); },
                              .event =
                                  [this](const TravelEvent& event) {
                                      events.push_back(event.time);
                                      // True lets the travel go on to its next event.
                                      return true;
                                  }};
};

TEST_F(TravelTest, WithoutEventsArrivesAtItsFirstStep) {
    Travel travel = begin(straight({0, 0}, {100, 0}));
    EXPECT_EQ(modes, Lines{"travel_air"});
    // 29 ms is too short for a step, so the vehicle has not yet been placed or shown.
    EXPECT_EQ(travel.tick(29, callbacks), Result::kRunning);
    EXPECT_FALSE(vehicle.visible);

    EXPECT_EQ(travel.tick(30, callbacks), Result::kFinished);
    EXPECT_TRUE(vehicle.visible);
    EXPECT_EQ(vehicle.position(), (gfx::PointF{100, 0}));
    // 100 pixels hold eight whole stretches of 12, and all their dots fall in this single step.
    EXPECT_EQ(dots.size(), 8U);
}

TEST_F(TravelTest, DropsADotOnEveryTwelfthPixelWhateverTheFrameRate) {
    for (const double frameMs : {7.0, 30.0, 333.0}) {
        dots.clear();
        Travel travel = begin(straight({0, 0}, {100, 0}, {1000}));
        // At 333 ms a frame covers about 33 pixels, so several dots must be filled in at once, at
        // exact distances rather than at the vehicle's positions.
        for (double now = 0; travel.tick(now, callbacks) == Result::kRunning;) now += frameMs;
        ASSERT_EQ(dots.size(), 8U) << frameMs;
        for (std::size_t i = 0; i < dots.size(); ++i) EXPECT_NEAR(dots[i].x, 12.0 * i, 0.001) << frameMs;
    }
}

TEST_F(TravelTest, LimitsTheDotsOfAnAbsurdRoute) {
    // 1e9 pixels would ask for some 83 million dots, and 1e30 for more than a 64-bit integer can
    // count.
    for (const float length : {1e9F, 1e30F}) {
        dots.clear();
        Travel travel = begin(straight({0, 0}, {length, 0}, {60}));
        travel.tick(30, callbacks);
        EXPECT_EQ(travel.tick(60, callbacks), Result::kFinished);
        EXPECT_EQ(dots.size(), 10'000U) << length;
    }
}

TEST_F(TravelTest, RunsEventsInListOrderEachNoEarlierThanItsTime) {
    // The event at 100 waits behind the one at 500, and the one at 700 behind the one at 1000,
    // which ends the travel as the latest time.
    Travel travel = begin(straight({0, 0}, {100, 0}, {500, 100, 1000, 700}));
    travel.tick(499, callbacks);
    EXPECT_EQ(events.size(), 0U);
    travel.tick(800, callbacks);
    EXPECT_EQ(events, (std::vector<float>{500, 100}));
    EXPECT_EQ(travel.tick(1000, callbacks), Result::kFinished);
    EXPECT_EQ(events, (std::vector<float>{500, 100, 1000, 700}));
}

TEST_F(TravelTest, AnEventCanEndTheStep) {
    Travel travel = begin(straight({0, 0}, {100, 0}, {10, 20}));
    callbacks.event = [](const TravelEvent& /*event*/) { return false; };
    EXPECT_EQ(travel.tick(30, callbacks), Result::kStoppedByEvent);
    // The event that stopped the step counts as run; the second does not run although its time has
    // passed too.
    EXPECT_EQ(travel.eventsRun(), 1U);
    EXPECT_FALSE(travel.isFinished());
}

TEST_F(TravelTest, StartsInItsFirstModeAndChangesByProgress) {
    TravelRequest request = straight({0, 0}, {100, 0}, {1000});
    // The first entry applies from the start whatever its threshold says. At progress 0.5 both
    // boat and mule are due, so both are announced in list order.
    request.modes = {{0.9F, "train"}, {0.25F, "boat"}, {0.5F, "mule"}, {0.75F, "plane"}};
    Travel travel = begin(std::move(request));
    travel.tick(200, callbacks);
    EXPECT_EQ(modes, Lines{"train"});
    travel.tick(500, callbacks);
    EXPECT_EQ(modes, (Lines{"train", "boat", "mule"}));
}

TEST_F(TravelTest, APauseIsNoTravelTime) {
    Travel travel = begin(straight({0, 0}, {100, 0}, {1000}));
    travel.tick(300, callbacks);
    travel.pause();
    travel.tick(30'000, callbacks);
    travel.resume(60'000);
    // Only 29 ms have passed since the resume, too few for a step. At 60,100 the journey stands at
    // 300 + 100 ms, which is 40 of the 100 pixels.
    travel.tick(60'029, callbacks);
    EXPECT_EQ(travel.elapsedMs(), 300);
    travel.tick(60'100, callbacks);
    EXPECT_NEAR(vehicle.x, 40, 0.001);
}

TEST_F(TravelTest, PosesTheVehicleByHeadingAndDepth) {
    struct Case {
        int frames;
        double heading;
        DepthScale depth;
        int frame;
        float rotation;
        float scale;
    };
    // Eight frames lie 45 degrees apart: heading 100 takes frame 2 at 90 and turns the remaining
    // 10, while 350 wraps to frame 0 with -10. In perspective the frame is chosen but not turned.
    // Without a sheet the whole heading becomes rotation, with 270 given as -90.
    const Case cases[] = {
        {8, 100, kFromAbove, 2, 10, 1},        {8, 350, kFromAbove, 0, -10, 1}, {8, 220, kFromAbove, 5, -5, 1},
        {8, 100, kInPerspective, 2, 0, 0.75F}, {0, 100, kFromAbove, 0, 100, 1}, {0, 270, kFromAbove, 0, -90, 1},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(testing::Message() << expected.frames << " frames, heading " << expected.heading);
        const gfx::SpriteSheet sheet{.frames = test::frameRow(expected.frames, 1, 1)};
        vehicle.setSheet(expected.frames > 0 ? std::make_shared<gfx::SpriteSheet>(sheet) : nullptr);
        const double radians = expected.heading * std::numbers::pi / 180;
        const gfx::PointF halfway{100, 100};
        // Heading 0 points up the screen and grows clockwise, hence the negative cosine for y.
        const gfx::PointF leg{static_cast<float>(50 * std::sin(radians)), static_cast<float>(-50 * std::cos(radians))};

        // Half of the 1000 ms puts the vehicle exactly on `halfway`, where the perspective scale
        // is 0.75.
        begin(straight(halfway - leg, halfway + leg, {1000}), expected.depth).tick(500, callbacks);
        EXPECT_EQ(vehicle.frame, expected.frame);
        EXPECT_NEAR(vehicle.rotation, expected.rotation, 0.01);
        EXPECT_NEAR(vehicle.scale, expected.scale, 0.001);
    }
}

TEST(Heading, NeedsAMirrorToTheRightAndStraightUp) {
    // With y growing downwards, {0, -1} is straight up and mirrored, {0, 1} straight down and not.
    const std::pair<gfx::PointF, bool> cases[] = {{{1, 0}, true},   {{0.6F, 0.8F}, true},    {{0, -1}, true},
                                                  {{-1, 0}, false}, {{-0.6F, -0.8F}, false}, {{0, 1}, false}};
    for (const auto& [direction, mirror] : cases) {
        EXPECT_EQ(headingNeedsMirror(direction), mirror) << direction.x << ", " << direction.y;
    }
}

}  // namespace
}  // namespace kestrel::game
