/*
 * Checks travel on the map, from plain arithmetic up to the window. The first tests call
 * legDurationMs, TimedPath and Trip directly with chosen times. The others start the game, open a
 * MapScreen and steer it with the travel natives while time advances. A gSim made in Lua notes
 * ticks and arrivals in the table `told`, and the world's runningTrips must return to 0 when a
 * trip ends or its window goes.
 */
#include "games/orv1/map/map_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/audio.h"
#include "games/orv1/module.h"
#include "games/orv1/orv1_world.h"
#include "support/gfx/images.h"
#include "support/script/script_fixture.h"
#include "window_fixture.h"

namespace kestrel::test {
namespace {

using game::orv1::isMirrored;
using game::orv1::PathPoint;
using game::orv1::TimedPath;
using game::orv1::Trip;
using game::orv1::TripLeg;
using game::orv1::TripStepKind;

TEST(Orv1LegTime, IsDaysTimesTwoSecondsRoundedToEvenAndAtLeastOne) {
    // 0.00075 days are 1.5 ms, which rounds to the even 2. 0.00025 days are 0.5 ms, which rounds
    // to 0 and is then raised to the minimum of 1. Not a number also gives 1, and a huge value
    // stops at the largest 32-bit integer.
    const std::pair<double, std::int32_t> cases[] = {
        {1, 2000}, {1.5, 3000}, {0, 1}, {-2, 1}, {0.00025, 1}, {0.00075, 2}, {std::nan(""), 1}, {1e300, 2147483647}};
    for (const auto& [days, ms] : cases) EXPECT_EQ(game::orv1::legDurationMs(days), ms) << days;
}

TEST(Orv1TimedPath, MovesAtOneSpeedAndFacesItsSegment) {
    const TimedPath path(2000, false, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    // The path is 300 long and takes 2000 ms, so at 500 ms it has covered 75 and at 1000 ms 150,
    // which is 50 down the second side. Times before the start or after the end stay at the first
    // or the last point.
    const std::pair<std::int64_t, PathPoint> positions[] = {{-5, {0, 0}},      {0, {0, 0}},       {500, {75, 0}},
                                                            {1000, {100, 50}}, {1500, {75, 100}}, {2000, {0, 100}},
                                                            {9000, {0, 100}}};
    for (const auto& [t, point] : positions) EXPECT_EQ(path.positionAt(t), point) << t;
    EXPECT_TRUE(isMirrored(path.headingAt(100))) << "to the right";
    EXPECT_FALSE(isMirrored(path.headingAt(1000))) << "down";
    EXPECT_FALSE(isMirrored(path.headingAt(1800))) << "to the left";
    EXPECT_DOUBLE_EQ(path.headingAt(1800), std::acos(-1.0));

    const TimedPath looped(2000, true, {{0, 0}, {100, 0}});
    // A looped path starts over: 2500 ms count as 500, a quarter of the way along 100.
    EXPECT_EQ(looped.positionAt(2500), (PathPoint{25, 0}));
    const TimedPath still(0, false, {{7, 8}});
    EXPECT_EQ(still.durationMs(), 1);
    EXPECT_EQ(still.positionAt(0), (PathPoint{7, 8}));
    EXPECT_EQ(still.headingAt(0), 0);
    // The comparison above cannot tell 0.0 from -0.0, but isMirrored does: a path that stands
    // still has a positive zero and is not mirrored, while a negative zero is.
    EXPECT_FALSE(isMirrored(still.headingAt(0)));
    EXPECT_TRUE(isMirrored(-0.0));
    // This is pi rounded to a float, slightly above pi as a double. The heading of exactly pi to
    // the left, tested above, is not mirrored, but this one is.
    EXPECT_TRUE(isMirrored(3.1415927410125732));
}

TripLeg leg(std::int32_t ms, std::vector<PathPoint> points, std::string vehicle = "boat") {
    return {TimedPath(ms, false, std::move(points)), std::move(vehicle)};
}

TEST(Orv1Trip, AnAdvanceOverSeveralLegsLaysAllTheirDotsAndNamesTheLastVehicle) {
    Trip trip;
    trip.start("lima",
               {leg(400, {{0, 0}, {40, 0}}), leg(400, {{40, 0}, {40, 40}}, "train"),
                leg(4000, {{40, 40}, {0, 40}}, "airship")},
               1000);
    // Of the 1000 ms that pass, the first two legs use up 400 each, which leaves 200 in the third.
    // A dot falls every 200 ms, so there are five, the last at (38, 40) because the third leg is
    // ten times slower. The train in between is not reported.
    const auto step = trip.advance(1000 + 1000);
    EXPECT_EQ(trip.legIndex, 2u);
    EXPECT_EQ(trip.elapsedMs, 200);
    EXPECT_EQ(step.vehicleChanged, "airship");
    EXPECT_EQ(step.kind, TripStepKind::kNothing);
    EXPECT_EQ(trip.dots, (std::vector<gfx::PointF>{{20, 0}, {40, 0}, {40, 20}, {40, 40}, {38, 40}}));
    EXPECT_EQ(trip.advance(2000).vehicleChanged, "");
}

TEST(Orv1Trip, TicksOncePerAdvanceAndArrivesAfterTheLastTick) {
    Trip trip;
    trip.start("lima", {leg(6000, {{0, 0}, {600, 0}})}, 0);
    EXPECT_EQ(trip.advance(1900).kind, TripStepKind::kNothing);
    // The marks are 2000 ms apart, so this step from 1900 to 4100 passes those at 2000 and 4000.
    EXPECT_EQ(trip.advance(4100).kind, TripStepKind::kDayTick) << "two marks, one tick";
    const auto soon = trip.advance(5500);
    EXPECT_TRUE(soon.arrivingSoon);
    EXPECT_EQ(soon.kind, TripStepKind::kNothing);
    // Reaching the end takes two advances: the first gives the last tick and leaves the trip
    // active, the next gives the arrival and ends it.
    EXPECT_EQ(trip.advance(6100).kind, TripStepKind::kLastDayTick);
    EXPECT_TRUE(trip.active);
    EXPECT_EQ(trip.advance(6150).kind, TripStepKind::kArrival);
    EXPECT_FALSE(trip.active);
    EXPECT_EQ(trip.advance(9000).kind, TripStepKind::kNothing);
    EXPECT_EQ(trip.posX, 600);
}

class MapScreenTest : public ScriptFixture, public testing::Test {
protected:
    MapScreenTest() {
        assets.write("image/traveldot.png", solidPng(4, 4));
        addAudio();
        start(games::orv1::module());
        run("told = {} gSim = {TravelTick = function(self, name) table.insert(told, 'tick ' .. tostring(name)) end,"
            " ArriveAtPort = function(self, name) table.insert(told, 'arrive ' .. name) end}");
    }

    game::orv1::MapScreen& open() {
        run("PushModal('map') MakeDialog{MapScreen{name='map', w=800, h=600}}");
        // The pointer is used unchecked, so the script above must have built the window. The
        // reference is good only as long as that window exists.
        return *game::orv1::findMapScreen(manager);
    }

    int runningTrips() const { return game::orv1::currentWorld(context)->runningTrips; }
};

TEST_F(MapScreenTest, TravelsTwoLegsTicksAndArrivesWithTheNameEscaped) {
    game::orv1::MapScreen& map = open();
    // The name holds a quote, a backslash and a line break, each of which would break a script
    // command if pasted in raw. The text 'skip' is not a point and is left out of the path. Two
    // legs of one day take 4000 ms, so 5000 covers the trip.
    run(R"(AnimateTravel{endName = "o'hara\\bay\n", legs = {
        {path = {{0, 0}, {100, 0}}, time = 1, vehicle = 'train'}, {path = {{100, 0}, 'skip', {100, 100}}, time = 1}}})");
    EXPECT_EQ(runningTrips(), 1);
    advance(5000);
    EXPECT_FALSE(map.trip().active);
    EXPECT_EQ(runningTrips(), 0);
    frames(3);
    EXPECT_EQ(eval("table.getn(told)"), "3");
    EXPECT_EQ(eval("told[table.getn(told)]"), "arrive o'hara\\bay\n");
    EXPECT_EQ(timesLogged("[audio] file audio/sfx/train.ogg"), 1);
    EXPECT_EQ(timesLogged("[audio] file audio/sfx/ship.ogg"), 1) << "the second leg is a boat";
    EXPECT_EQ(map.trip().posY, 100);
    EXPECT_NE(map.describe().find(" trip=done end=\"o'hara\\bay\n\" leg=2/2"), std::string::npos) << map.describe();
}

TEST_F(MapScreenTest, AnArrivalWithoutAScriptSinkStillTakesTheTripOffTheCount) {
    game::orv1::MapScreen& map = open();
    run("AnimateTravel{legs = {{path = {{0, 0}, {10, 0}}, time = 0.1}}}");
    EXPECT_EQ(runningTrips(), 1);
    ui::ScriptSink* const scripts = manager.scriptSink;
    manager.scriptSink = nullptr;
    advance(1000);
    // The sink is put back before the checks, and the count must have fallen without it.
    manager.scriptSink = scripts;
    EXPECT_FALSE(map.trip().active);
    EXPECT_EQ(runningTrips(), 0) << "nothing was told, but the trip is over";
    EXPECT_EQ(eval("table.getn(told)"), "0");
}

TEST_F(MapScreenTest, APauseIsNotTravelled) {
    game::orv1::MapScreen& map = open();
    run("AnimateTravel{legs = {{path = {{0, 0}, {1000, 0}}, time = 5}}}");
    advance(1000);
    run("PauseTravel()");
    const float x = map.trip().posX;
    advance(10000);
    run("ResumeTravel()");
    // The path covers 1000 units in 5 days, or 10000 ms, so 620 ms are worth about 62 units. Had
    // the 10 seconds of pause counted, the trip would be over.
    advance(620);
    EXPECT_GT(map.trip().posX, x + 40);
    EXPECT_LT(map.trip().posX, x + 70);
    EXPECT_TRUE(map.trip().active);
}

class MapScreenDrawing : public Orv1WindowTest {
protected:
    MapScreenDrawing() {
        addVastSheet("image/icon_boat");
        startGame();
    }
};

TEST_F(MapScreenDrawing, AVastVehicleIsMirroredAboutTheEndOfTheRange) {
    open("MapScreen{name='map', w=800, h=600}");
    run("AnimateTravel{legs = {{path = {{0, 0}, {1000, 0}}, time = 5}}}");
    advance(1000);
    const auto calls = drawn();
    const auto boat = std::ranges::find_if(
        calls, [](const DrawCall& call) { return call.texturePath.find("icon_boat") != std::string::npos; });
    ASSERT_NE(boat, calls.end());
    EXPECT_TRUE(boat->flipX) << "heading right";
    // The expected place is 2 to the power 31. The tolerance leaves room for the boat's own
    // position, about 100 after one of its ten seconds.
    EXPECT_NEAR(boat->destination.x, 2147483648.0, 1000) << "the anchor is the width less 1, at its lowest";
}

TEST_F(MapScreenTest, TheNativesWarnOnceWithoutAScreenAndCheckTheirTable) {
    run("PauseTravel() PauseTravel() ResumeTravel()");
    EXPECT_EQ(timesLogged("[orv1] PauseTravel: no MapScreen window, ignored"), 1);
    EXPECT_EQ(timesLogged("[orv1] ResumeTravel: no MapScreen window, ignored"), 1);
    // The argument is checked before the screen is looked for, so a wrong type gives only the
    // argument error.
    run("AnimateTravel('lima')");
    EXPECT_EQ(timesLogged("[lua-arg] AnimateTravel arg 1: expected table"), 1);
    EXPECT_EQ(timesLogged("AnimateTravel: no MapScreen"), 0);

    game::orv1::MapScreen& map = open();
    run("AnimateTravel{legs = {{time = 1}, {path = {{0, 0}}}}}");
    EXPECT_TRUE(map.trip().active) << "a leg without a path is skipped";
    run("AnimateTravel{legs = {}}");
    EXPECT_EQ(map.trip().legs.size(), 1u) << "no leg leaves the trip";
    // A call without a usable leg starts no trip, so the count still holds just the one already
    // running.
    EXPECT_EQ(runningTrips(), 1);
    // Closing the window in the middle of a trip must take that trip off the count as well.
    run("PopModal('map')");
    settle();
    EXPECT_EQ(runningTrips(), 0);
}

}  // namespace
}  // namespace kestrel::test
