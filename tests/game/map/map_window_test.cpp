/*
 * Drives the map window through Lua tables and inspects the sprites, child windows and log lines
 * that result. Opening the scene builds markers, labels, the ring and clouds from `_AllPorts` and
 * `Player`, so a test sets those first and opens again to see a change. `InitiateTravel` then puts
 * a vehicle on the open map, and advancing the clock moves it, runs its events and reports its
 * arrival. Pausing, backgrounding and malformed tables are tried on the same path.
 */
#include "game/map/map_window.h"

#include <gtest/gtest.h>

#include "game/map/travel_status.h"
#include "gfx/text/layout.h"
#include "sdk/sprite/text_sprite.h"
#include "support/game/scene_assets.h"
#include "support/game/scene_fixture.h"
#include "support/ui/open_popup.h"

namespace kestrel::game {
namespace {

using Lines = std::vector<std::string>;

struct MapWindowTest : test::SceneFixture, testing::Test {
    MapWindowTest() {
        write(test::mapAssets());
        start();
        run("_AllPorts = {{name='home', mapx=100, mapy=200}} Player = {portName='home'}");
        // Drops what starting up logged, so tests can compare the whole log with their own lines.
        takeLog();
    }

    void open(std::string_view fields = {}) { openScene("MapWindow", fields); }
    // Dereferences the world's map window, so a scene has to be open.
    MapWindow& map() const { return *world().mapWindow(); }
    sdk::Sprite& sprite(std::string_view name) const { return test::onlySprite(*map().rootSprite(), name); }
    std::string status() {
        std::string text;
        describeTravelStatus(context, text);
        return text;
    }
};

TEST_F(MapWindowTest, ShowsEachPortByItsState) {
    struct Case {
        std::string state;
        std::string image;
        bool animated;
    };
    // Pictures ending in .xml are sprite sheets and the .png ones plain textures. A locked port
    // has a sheet but no running script, so having a sheet does not imply animation.
    const Case cases[] = {{"'open'", "image/port_visited.png", false},
                          {"'shop'", "image/icon_shop.png", false},
                          {"'new'", "image/port_new.xml", true},
                          {"'factory'", "image/factory.xml", true},
                          {"'factory_stall'", "image/factory_idle.xml", true},
                          {"'locked'", "image/port_locked.xml", false},
                          {"nil", "image/port_locked.xml", false}};
    for (const auto& [state, image, animated] : cases) {
        run("Player.portsAvailable = {home=" + state + "}");
        open();
        const sdk::Sprite& marker = sprite("marker:home");
        // A marker carries either a sheet or a texture, and the path comes from whichever it has.
        EXPECT_EQ(marker.sheet() ? marker.sheet()->path : marker.texture->path, image) << state;
        EXPECT_EQ(marker.isScriptRunning(), animated) << state;
    }
}

TEST_F(MapWindowTest, LeavesOutHiddenAndNamelessPorts) {
    // Just `far` qualifies: the others are hidden, have an empty or no name, or are not tables. It
    // sits under a string key, so ports are not read from the array part alone.
    run("_AllPorts = {{name='home'}, {name=''}, {mapx=5}, 7, far={name='far'}} Player.portsAvailable = "
        "{home='hidden'}");
    open();
    EXPECT_EQ(map().rootSprite()->countNamed("marker:"), 1);
    EXPECT_EQ(map().rootSprite()->countNamed("label:far"), 1);
    // The player's port is home, which is hidden, so there is nothing to ring.
    EXPECT_EQ(map().rootSprite()->countNamed("ring"), 0);
    EXPECT_EQ(map().children.size(), 1U);

    run("_AllPorts, Player = 'none', 3");
    open();
    EXPECT_EQ(map().rootSprite()->countNamed("marker:"), 0);
}

TEST_F(MapWindowTest, RingsTheLastPortOfThePlayersName) {
    // Two ports now share the name, and the ring takes the position of the later one.
    run("table.insert(_AllPorts, {name='home', mapx=300, mapy=50})");
    open();
    EXPECT_EQ(sprite("ring").position(), (gfx::PointF{300, 50}));
}

TEST_F(MapWindowTest, LabelsAPortInTheGamesWordsOnTheSideThatHasRoom) {
    run("_AllPorts = {{name='a', mapx=749}, {name='bb', mapx=750}, {name='ccc', mapx=400, align='left'}}");
    // Neither a text of '#####' nor an empty one counts as a translation, so 'bb' and 'ccc' are
    // labelled with their own names of 2 and 3 letters.
    manager.textLookup = [](const std::string& key) { return key == "a" ? "Accra" : key == "bb" ? "#####" : ""; };
    open();

    // Up to x 749 the label starts 10 pixels to the right of the port, from 750 it goes 10 to the
    // left. Port 'ccc' has room at 400 but asks for the left side itself.
    const std::tuple<std::string, float, int, std::size_t> cases[] = {
        {"a", 759, 4, 5}, {"bb", 740, 6, 2}, {"ccc", 390, 6, 3}};
    for (const auto& [port, x, align, letters] : cases) {
        const auto& label = dynamic_cast<sdk::TextSprite&>(sprite("label:" + port));
        EXPECT_EQ(label.x, x) << port;
        EXPECT_EQ(label.align, align) << port;
        EXPECT_EQ(label.layout->lines.at(0).glyphs.size(), letters) << port;
    }
}

TEST_F(MapWindowTest, OpensAPortsPopupBesideItsMarkerOrWhereItAsks) {
    run(R"(function popup() MakeDialog{Window{w=20, h=20}} end
           a = {name='a', mapx=300.7, mapy=200.9, MapRolloverPopup=popup}
           b = {name='b', mapx=500, mapy=500, popupX=40.9, popupY=60, MapRolloverPopup=popup}
           _AllPorts = {a, b, {name='c', mapx=1e300, mapy=-1e300}})");
    open();
    // The fraction of 300.7 is dropped, and a window of 34 pixels centred on 300 starts at 283.
    EXPECT_EQ(map().children.back()->rect, (gfx::RectI{283, 183, 34, 34}));

    // Port a's popup opens 10 to the right of and 48 above its marker; port b's goes to its own
    // `popupX` and `popupY`, with 40.9 cut to 40.
    const std::pair<gfx::PointF, gfx::PointF> cases[] = {{{300, 200}, {310, 152}}, {{500, 500}, {40, 60}}};
    for (const auto& [pointer, corner] : cases) {
        test::moveMouse(manager, pointer.x, pointer.y);
        const auto* popup = test::openPopup(manager);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->absolutePosition(), corner);
    }
}

TEST_F(MapWindowTest, CloudsCrossTheMapInTheirTimeButOnlyInTheForeground) {
    open("cloudTime=3000, cloudY=77");
    const sdk::Sprite& clouds = sprite("clouds");
    // Seed 1 starts the clouds 1251 ms into their 3000 ms crossing of the 800 pixels.
    EXPECT_NEAR(clouds.x, 1251 * 800.0 / 3000, 0.001);
    EXPECT_EQ(clouds.y, 77);

    // 110 frames of 30 ms make 3300 ms: 1251 + 3300 - 3000 leaves 1551 ms into the next crossing.
    for (int step = 0; step < 110; ++step) frame(30);
    EXPECT_NEAR(clouds.x, 1551 * 800.0 / 3000, 0.001);

    // Copied, because `clouds` refers to the live sprite.
    const float stoppedAt = clouds.x;
    world().setActive(false, manager.clockMs);
    advance(100);
    EXPECT_EQ(clouds.x, stoppedAt);
    world().setActive(true, manager.clockMs);
    advance(100);
    EXPECT_NE(clouds.x, stoppedAt);
}

TEST_F(MapWindowTest, CloudsStayOnTheMapForAnyTime) {
    // Zero, negative and NaN times leave the clouds at 0 instead of dividing by them; 5e9 does not
    // fit a 32-bit integer.
    for (const std::string time : {"0", "-5", "0/0", "5e9"}) {
        open("cloudTime=" + time);
        advance(100);
        const float x = sprite("clouds").x;
        EXPECT_TRUE(time == "5e9" ? x > 0 && x <= 401 : x == 0) << time << " gave " << x;
    }
}

TEST_F(MapWindowTest, ReadsTheRouteOfATravel) {
    // Without a destination the route ends where it began, at home. The event list stops at its
    // first entry that is no table, so the event at 900 is not read, and `{}` counts as an event
    // at time 0. A path, in contrast, skips such entries, and a missing coordinate is 0.
    const std::pair<std::string, std::string> cases[] = {
        {"{}", "(100,200) -> (100,200) 0 ms, 0 events"},
        {"{dest={mapx=30}, events={{time=40}, {}, 'end', {time=900}}}", "(100,200) -> (30,0) 40 ms, 2 events"},
        {"{dest={mapx=30}, path={{1, 2}, 'skipped', {3, 4}, {5, 6}, {7}}}", "(1,2) -> (7,0) 0 ms, 0 events"},
        {"{path={}}", "(0,0) -> (0,0) 0 ms, 0 events"},
    };
    for (const auto& [request, summary] : cases) {
        open();
        run("InitiateTravel" + request);
        EXPECT_EQ(takeLog(), Lines{"[travel] started " + summary}) << request;
    }
}

TEST_F(MapWindowTest, FindsTheVehiclesSheetByItsModeAndKeepsTheLastOneThatLoaded) {
    open();
    // An entry without a name means travel_air. A name without a slash is looked up under image/,
    // and one without an extension gets .xml.
    run("InitiateTravel{type={{0}, {0.2, 'image/travel_sea'}, {0.4, 'raft.anm'}, {0.6, 'a/b'}}, events={{time=1000}}}");
    EXPECT_EQ(sprite("vehicle").sheet()->path, "image/travel_air.xml");
    takeLog();
    // At 700 of 1000 ms all four thresholds are passed; the two sheets that fail to load leave the
    // sea sheet on the vehicle.
    advance(700);
    EXPECT_EQ(sprite("vehicle").sheet()->path, "image/travel_sea.xml");
    EXPECT_EQ(takeLog(), (Lines{"[map] no vehicle sheet 'image/raft.anm'", "[map] no vehicle sheet 'a/b.xml'"}));
}

TEST_F(MapWindowTest, ArrivesOnceWithOrWithoutEventsAndDespiteAFailingAction) {
    open();
    run("InitiateTravel{}");
    advance(100);
    EXPECT_EQ(timesLogged("[travel] arrived"), 1);

    open();
    // The first action raises an error and the second is no function, yet both events run and the
    // travel still ends.
    run("InitiateTravel{events={{time=10, action=function() error('lost') end}, {time=20, action='none'}}}");
    takeLog();
    advance(100);
    EXPECT_EQ(timesLogged("[travel] event 1/2 handler returned"), 1);
    EXPECT_EQ(timesLogged("[travel] event 2/2 handler start"), 1);
    EXPECT_EQ(timesLogged("[travel] arrived"), 1);
}

TEST_F(MapWindowTest, RefusesATravelWithoutAMapOrATableAndASecondOne) {
    run("InitiateTravel{} PauseTravel() ResumeTravel()");
    // One line for three calls: pausing and resuming without a map say nothing.
    EXPECT_EQ(takeLog(), Lines{"[map] InitiateTravel: there is no map window"});

    run("Player = nil");
    open();
    run("InitiateTravel(5)");
    EXPECT_EQ(timesLogged("[lua-arg]"), 1);
    EXPECT_FALSE(map().travel());

    run("InitiateTravel{path={{8, 9}}}");
    EXPECT_EQ(timesLogged("with no current port marker"), 1);
    EXPECT_EQ(sprite("vehicle").position(), (gfx::PointF{8, 9}));
    // With no events the travel ends here, but it stays on the map and so still blocks a second
    // one.
    advance(100);
    takeLog();
    run("InitiateTravel{}");
    EXPECT_EQ(takeLog(), Lines{"[map] InitiateTravel ignored: a travel already exists on this map"});
}

TEST_F(MapWindowTest, ATravelGoesOnInTheBackgroundAndAPausedOneWaitsForTheScripts) {
    open();
    run("InitiateTravel{events={{time=1000}}}");
    // Unlike the clouds, a travel keeps counting time while the world is inactive.
    world().setActive(false, manager.clockMs);
    frame(100);
    EXPECT_EQ(map().travel()->elapsedMs(), 100);

    run("PauseTravel()");
    // Coming back to the foreground must not lift a pause that a script asked for.
    world().setActive(true, manager.clockMs);
    frame(100);
    EXPECT_EQ(map().travel()->elapsedMs(), 100);
    run("ResumeTravel()");
    frame(50);
    EXPECT_EQ(map().travel()->elapsedMs(), 150);
}

TEST_F(MapWindowTest, DescribesTheTravelForDumpsAndDiagnostics) {
    EXPECT_EQ(status(), "globals: gTravelActive=nil gQuitActive=nil gUIPaused=nil\ntravel: none (no map window)\n");
    open();
    run("gTravelActive, gQuitActive, gUIPaused = false, 2.5, {}");
    const std::string globals = "globals: gTravelActive=false gQuitActive=2.5 gUIPaused=table\n";
    EXPECT_EQ(status(), globals + "travel: none (a map window exists)\n");

    run("InitiateTravel{dest={mapx=200, mapy=200}, events={{time=100}, {time=1000}}}");
    frame(250);
    run("PauseTravel()");
    // A quarter of the 100 pixels is 25, which holds two whole stretches of 12 and so gives two
    // dots.
    EXPECT_EQ(map().describe(), "\n    travel t=0.25 time=250 paused=1 events=1/2 dots=2 mode=travel_air");
    EXPECT_EQ(status(), globals +
                            "travel: origin (100,200) destination (200,200), progress 0.250 (250 of 1000 ms), PAUSED, "
                            "finished=0, events 1/2, trail dots 2, mode travel_air\n");
}

}  // namespace
}  // namespace kestrel::game
