/*
 * Runs a small map game of six ports through scripts and checks its markers, popups, clicks,
 * journeys and the pause on lost focus. The fixture writes the game's files, and its play() wraps
 * each script so that it starts on the open map and ends the program. Results come from the run's
 * output, its log file and screenshots read back pixel by pixel.
 */
#include <gtest/gtest.h>

#include "support/app/scenario.h"
#include "support/assets/asset_writers.h"
#include "support/game/scene_assets.h"
#include "support/gfx/images.h"

namespace kestrel::test {
namespace {

// The two DoModal calls run one after the other, so the notice opens by itself once the map has
// closed. Eype has no entry in portsAvailable, unlike Fowey, which is listed as hidden. A Journey
// has its events at 1000 and 2000, and its vehicle changes at 0.4 of the way.
constexpr std::string_view kMain = R"(
    local function port(name, x, y)
        local self = {name = name, mapx = x, mapy = y}
        function self:MapRolloverPopup()
            MakeDialog{Rectangle{w = 120, h = 30, color = {1, 1, 0.8, 1},
                Text{name = "tip", w = 120, h = 30, label = "#Sail to " .. name, font = {"fonts/fertigo.mvec", 18, {0, 0, 0, 1}}}}}
        end
        function self:OnClick() clicked = name end
        _G[name] = self
        return self
    end

    _AllPorts = {port("Ashby", 100, 200), port("Brill", 600, 450), port("Crail", 400, 100), port("Deal", 770, 200),
                 port("Eype", 250, 500), port("Fowey", 600, 100)}
    Player = {portName = "Ashby",
              portsAvailable = {Ashby = "open", Brill = "new", Crail = "factory", Deal = "shop", Fowey = "hidden"}}

    function Journey(halfway)
        InitiateTravel{path = {{100, 200}, {400, 150}, {300, 500}, {600, 450}},
                       type = {{0, "travel_air"}, {0.4, "travel_sea"}},
                       events = {{time = 1000, action = halfway}, {time = 2000, action = function() arrived = true end}}}
    end

    return function()
        DoModal("ui/mapview.lua")
        DoModal("ui/notice.lua")
    end)";

struct MapScenario : testing::Test {
    MapScenario() {
        // `game` is declared further down but is already built here, because members are
        // initialised before the constructor's body runs.
        for (const TestFile& file : mapAssets()) game.write(file);
    }

    // Waits for the map first, so that a script's moves and clicks have a window to land on. The
    // newline before `quit` lets a script end without one.
    RunResult play(const std::string& script) const {
        return game.play("expect-window ui/mapview.lua\n" + script + "\nquit", {"--log", game.path("run.log")});
    }
    bool logged(std::string_view text) const { return game.folder().read("run.log").find(text) != std::string::npos; }

    Scenario game{
        {"ui/mainloop.lua", kMain},
        {"ui/mapview.lua", "MakeDialog{MapWindow{w = 800, h = 600, background = 'image/world', cloudY = 330}}"},
        {"ui/notice.lua", "MakeDialog{Button{w = 50, h = 50, command = function() CloseWindow() end}}"},
        {"ui/ui_pause.lua", "gUIPaused = true"}};
};

TEST_F(MapScenario, ShowsMarkersByStateWithPopupsAndClicks) {
    // The click on hidden Fowey at (600,100) must leave `clicked` nil, while the later click on
    // Brill sets it. The popup's label begins with '#', which the shown text lacks.
    const RunResult run = play(R"(
        move 600 100
        click 600 100
        move 600 450
        wait 200
        expect-label tip Sail to Brill
        expect-lua 0 clicked == nil
        screenshot )" + game.path("map.png") +
                               R"(
        click 600 450
        expect-lua 100 clicked == "Brill")");
    ASSERT_TRUE(run.passed());

    const gfx::ImageData shot = game.image("map.png");
    EXPECT_EQ(pixelAt(shot, 100, 200), kGreen);
    // Ashby is the player's own port, and its ring is met 15 pixels above the marker's centre.
    EXPECT_EQ(pixelAt(shot, 100, 185), kOpaqueWhite) << "the ring";
    EXPECT_EQ(pixelAt(shot, 600, 450), kRed);
    EXPECT_EQ(pixelAt(shot, 770, 200), kBlue);
    // Nothing may be drawn for a hidden port, so its place must look like the bare background near
    // the corner.
    EXPECT_EQ(pixelAt(shot, 600, 100), pixelAt(shot, 5, 5)) << "a hidden port";
}

TEST_F(MapScenario, AJourneyChangesItsVehicleWaitsForADialogAndArrives) {
    // The halfway event pauses at 1000 of 2000, so progress is 0.500, past the change to
    // travel_sea at 0.4. The wait of 3000 would outlast the journey if the pause did not hold. The
    // click at (10,10) hits the notice's button, which closes it and lets ResumeTravel run with
    // 1000 left: not arrived after 900, arrived soon after.
    const RunResult run = play(R"(
        lua Journey(function() PauseTravel() DoModal("ui/notice.lua") ResumeTravel() end)
        expect-dump 100 mode=travel_air
        expect-window ui/notice.lua
        wait 3000
        expect-dump 0 paused=1
        expect-dump 0 mode=travel_sea
        screenshot )" + game.path("travel.png") +
                               R"(
        diag
        click 10 10
        wait 900
        expect-lua 0 not arrived
        expect-lua 200 arrived
        expect-sprite dot 50)");
    ASSERT_TRUE(run.passed());
    EXPECT_TRUE(run.says("travel: origin (100,200) destination (600,450), progress 0.500"));
    EXPECT_EQ(run.count("[travel] arrived"), 1);
    EXPECT_FALSE(logged("[travel] cancelled"));
}

TEST_F(MapScenario, AnEventThatClosesTheMapCancelsTheJourney) {
    // The event's own action closes the map, and the notice shows that the main function went on.
    // The wait of 3000 goes well past the arrival event at 2000, which must not fire any more.
    const RunResult run = play(R"(
        lua Journey(function() PopModal("ui/mapview.lua") end)
        expect-window ui/notice.lua
        wait 3000
        expect-lua 0 not arrived)");
    ASSERT_TRUE(run.passed());
    EXPECT_TRUE(run.neverSays("[travel] arrived"));
    EXPECT_TRUE(logged("[travel] cancelled"));
}

TEST_F(MapScenario, LosingTheFocusOpensThePauseDialogInTheThirdGameOnly) {
    EXPECT_TRUE(play("focus lost\n expect-window ui/ui_pause.lua").passed());

    // The same folder is now played as another game. ui_pause.lua would set gUIPaused, so a nil
    // value shows that it did not run.
    game.write({"settings.xml", writeSettings({{"game", "orvanti"}})});
    game.write({"ui/uihelp.lua", ""});
    const RunResult second = play("focus lost\n wait 200\n expect-lua 0 not gUIPaused");
    EXPECT_TRUE(second.passed());
    // Proves that the loss of focus was noticed, so the missing pause is not just a missed event.
    EXPECT_TRUE(second.says("[app] background"));
}

}  // namespace
}  // namespace kestrel::test
