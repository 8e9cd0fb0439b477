/*
 * Checks travel on the map from the bare arithmetic up to the script natives. A TravelLeg turns
 * clock times into a position on a Bezier path and a trail of dots, vehicleAudio picks the sounds,
 * and MapTravel joins both to sprites. In a script the order is a MapTravel window, then
 * InitiateTravel, then one TravelOneWeek for each week, and the last test breaks that order on
 * purpose.
 */
#include <gtest/gtest.h>

#include "games/orv2/map_travel.h"
#include "games/orv2/module.h"
#include "games/orv2/travel_leg.h"
#include "support/game/scene_fixture.h"
#include "support/gfx/images.h"

namespace kestrel::game::orv2 {
namespace {

using Lines = std::vector<std::string>;

// The control points are evenly spaced on a line, which makes x exactly 300 * t, so a dot's place
// can be worked out by hand.
gfx::BezierPath straightPath() {
    return gfx::BezierPath({{0, 0}, {100, 0}, {200, 0}, {300, 0}});
}

TEST(TravelLeg, MovesAShareOfThePathEachWeekAndLaysADotEvery160Ms) {
    TravelLeg leg;
    leg.setPath(straightPath(), 3);
    std::vector<gfx::PointF> dots;
    // A week runs 2000 ms, and advance() returns false once it is over. The idle time up to the
    // next start at 10000 ms does not count as travel.
    for (int week = 0; week < 3; ++week) {
        ASSERT_TRUE(leg.beginWeek(week * 10000.0));
        EXPECT_FLOAT_EQ(leg.t, week / 3.0f);
        EXPECT_TRUE(leg.advance(week * 10000.0 + 1000, dots));
        EXPECT_FLOAT_EQ(leg.t, (week + 0.5f) / 3.0f);
        EXPECT_FALSE(leg.advance(week * 10000.0 + 2000, dots));
        EXPECT_FLOAT_EQ(leg.t, (week + 1) / 3.0f);
    }
    EXPECT_FALSE(leg.beginWeek(40000));
    // The dot interval runs on across weeks: 3 * 2000 / 160 = 37.5 gives 37 dots. Starting afresh
    // each week would give 3 * 12 = 36.
    EXPECT_EQ(dots.size(), 37u);
    EXPECT_EQ(leg.dots, 37);
    EXPECT_NEAR(dots.front().x, 300 * 160.0 / 6000, 0.5);
}

TEST(TravelLeg, CompletesARunningWeekAtOnceWithoutLayingItsDots) {
    TravelLeg leg;
    leg.setPath(straightPath(), 2);
    std::vector<gfx::PointF> dots;
    ASSERT_TRUE(leg.beginWeek(0));
    leg.advance(500, dots);
    // Beginning a week while one is running completes the running one first. The leg then counts
    // all 2000 / 160 = 12 dots of that week, but the list keeps the 3 laid by 500 ms, so the two
    // numbers differ here.
    ASSERT_TRUE(leg.beginWeek(600));
    EXPECT_EQ(leg.week, 1);
    EXPECT_EQ(leg.dots, 12);
    EXPECT_EQ(dots.size(), 3u);

    // A leg lasts at least one week, which also keeps the division by the number of weeks away
    // from zero.
    for (const int weeks : {0, -4, 1}) {
        leg.setPath(straightPath(), weeks);
        EXPECT_EQ(leg.weeks, 1) << weeks;
    }
    TravelLeg none;
    EXPECT_FALSE(none.beginWeek(0));
}

TEST(VehicleAudio, ChangesTheAmbienceAndSoundsOnlyANewNoisyVehicle) {
    struct Case {
        std::string vehicle;
        std::string last;
        std::optional<std::string> ambience;
        std::string sound;
    };
    // A sound is expected only when the vehicle differs from the last one, and canoe and raft stay
    // silent even then. Names are case-sensitive for the ambience: "Train" gets no ambience value
    // at all, yet its sound is still passed on as given.
    const Case cases[] = {
        {"train", "", "sfx/saloon_loop.ogg", "train"},
        {"train", "train", "sfx/saloon_loop.ogg", ""},
        {"ship", "train", "sfx/seaside_loop.ogg", "ship"},
        {"canoe", "train", "sfx/remote_loop.ogg", ""},
        {"airplane", "canoe", "", "airplane"},
        {"raft", "", "sfx/seaside_loop.ogg", ""},
        {"Train", "", std::nullopt, "Train"},
    };
    for (const Case& c : cases) {
        const VehicleAudio audio = vehicleAudio(c.vehicle, c.last);
        EXPECT_EQ(audio.ambience, c.ambience) << c.vehicle;
        EXPECT_EQ(audio.sound, c.sound) << c.vehicle;
    }
}

struct MapTravelTest : test::ScriptFixture, testing::Test {
    MapTravelTest() {
        assets.write("image/icon_train.png", test::solidPng(8, 8));
        assets.write("image/traveldot.png", test::solidPng(2, 2));
        addAudio();
        start(games::orv2::module());
        takeLog();
    }
    // Null until a script has opened a MapTravel window, so shown() may be called only after that.
    MapTravel* travel() { return MapTravel::current(manager); }
    int shown(std::string_view name) { return travel()->rootSprite()->countNamed(name); }
};

TEST_F(MapTravelTest, TravelsAThreeWeekLegWeekByWeek) {
    run("MakeDialog{MapTravel{name='trip', w=800, h=600, xOffset=5}}");
    ASSERT_NE(travel(), nullptr);
    // The string among the points is passed over, leaving the four points a leg needs, and 3.9
    // weeks are cut to 3.
    run("InitiateTravel{{0, 0}, {100, 0}, {200, 0}, {300, 0}, 'skipped', weeks=3.9, type='train'}");
    EXPECT_EQ(travel()->leg().weeks, 3);
    EXPECT_EQ(eval("StillTravelling()"), "false");
    for (int week = 0; week < 3; ++week) {
        run("TravelOneWeek('train')");
        EXPECT_EQ(eval("StillTravelling()"), "true");
        EXPECT_EQ(shown("vehicle"), 1);
        // 2100 ms is just past the 2000 ms of a week, so the vehicle sprite is gone again while
        // the dots remain.
        advance(2100);
        EXPECT_EQ(eval("StillTravelling()"), "false");
        EXPECT_EQ(shown("vehicle"), 0);
    }
    run("TravelOneWeek('train')");
    EXPECT_EQ(eval("StillTravelling()"), "false");
    EXPECT_EQ(shown("dot"), 37);
    EXPECT_EQ(travel()->describe(), " leg=train week=3/3 t=1.000 travelling=0 dots=37");
    const Lines log = takeLog();
    // The vehicle stays the same for the whole leg, so its sound plays in the first week only.
    EXPECT_EQ(std::ranges::count(log, "[audio] file sfx/train.ogg"), 1);
}

TEST_F(MapTravelTest, WarnsOfWhatIsMissing) {
    // The counts below differ by native: three InitiateTravel calls leave two of these warnings,
    // and two TravelOneWeek calls leave one.
    run("InitiateTravel{} InitiateTravel{} TravelOneWeek('ship') TravelOneWeek('ship') InitiateTravel(5)");
    EXPECT_EQ(eval("StillTravelling()"), "false");
    Lines log = takeLog();
    EXPECT_EQ(std::ranges::count(log, "[native-warning] InitiateTravel: there is no MapTravel"), 2);
    EXPECT_EQ(std::ranges::count(log, "[native-warning] TravelOneWeek: there is no MapTravel"), 1);

    run("MakeDialog{MapTravel{name='trip', w=800, h=600}}");
    run("TravelOneWeek('ship') InitiateTravel{{0, 0}, {1, 1}, {2, 2}} InitiateTravel{{0, 0}, {1, 1}, {2, 2}, {3, 3},"
        " type='camel'} InitiateTravel{{0, 0}}");
    log = takeLog();
    EXPECT_EQ(std::ranges::count(log, "[orv2] TravelOneWeek: no leg was started with InitiateTravel"), 1);
    EXPECT_EQ(std::ranges::count(log, "[orv2] InitiateTravel: a leg needs at least 4 control points, got 3"), 1);
    EXPECT_EQ(std::ranges::count(log, "[orv2] InitiateTravel: a leg needs at least 4 control points, got 1"), 1);
    EXPECT_EQ(
        std::ranges::count(log, "[orv2] MapTravel: no vehicle image 'image/icon_camel'; the trip is drawn without one"),
        1);
    // The last call had a single point and was refused, so the leg with the camel is still in
    // place. A missing vehicle picture does not stop a leg from being set.
    EXPECT_EQ(travel()->leg().path.length(), gfx::BezierPath({{0, 0}, {1, 1}, {2, 2}, {3, 3}}).length());
    EXPECT_NE(travel()->describe().find(" noicon"), std::string::npos);
}

}  // namespace
}  // namespace kestrel::game::orv2
