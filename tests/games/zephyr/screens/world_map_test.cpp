/*
 * Exercises the world map, its location pins and their level globes in a real scene built from a
 * Lua table. Progress values set on the world decide which globes are enabled and which pin is
 * current; clicks and button messages then choose a level and queue a command that closes the map.
 * A trail adds dots over time, holds the mouse back meanwhile and ends by showing the next pin.
 * Since pins, trails and fades move with the frames, the tests step frames until a state is
 * reached and mostly check states, with times as bounds.
 */
#include "games/zephyr/screens/world_map.h"

#include "../scene/scene_fixture.h"
#include "games/zephyr/module.h"
#include "games/zephyr/scene/button.h"
#include "games/zephyr/scene/text_sprite.h"
#include "games/zephyr/scene/tiled_object.h"
#include "games/zephyr/screens/push_pin.h"
#include "games/zephyr/zephyr_world.h"
#include "ui/message.h"

namespace kestrel::games::zephyr::test {
namespace {

/// Two locations of ten levels, a trail of three dots between them, and a box with the four texts on each pin; the
/// options button beside the map.
constexpr const char* kMap = R"(
    local function look(file) return {{file = file, anim = false}} end
    local function pin(base, x)
        local globes = {style = {assets = {cleared = look('blue.png'), mastered = look('blue.png'),
            current = look('red.png'), none = look('half.png')}, text = {label = {w = 20, h = 10}}}}
        for index = 0, 9 do globes['globe_' .. index] = {id = index, x = 80 + 10 * index, y = 130} end
        return {baseLevel = base, x = x, y = 100, movex = 5, assets = {base = look('red.png')}, globes = globes,
            text = {title = {x = 3, y = 4, w = 40, h = 10}},
            box = {assets = {background = look('blue.png')}, text = {level = {w = 60, h = 10},
                best = {w = 60, h = 10}, goal = {w = 60, h = 10}, mastery = {w = 60, h = 10}}}}
    end
    PushModal('map_modal')
    MakeDialog{Button{name = 'btn_options', x = 5, w = 10, h = 10}, VWorldMap{name = 'map', w = 800, h = 600, pins = {iquitos = pin(1, 100), grytviken = pin(11, 400)},
        paths = {trail = {{x = 10, y = 20, state = 'default'}, {x = 30, y = 40}, 'not a point', {x = 50, y = 60}},
                 empty = {}},
        dot = {assets = {dot = look('blue.png')}}}}
)";

class SpinOffMap : public testing::Test, public SceneFixture {
protected:
    // Only the module is started here. The map is built by open(), so a test can set up progress
    // beforehand and have the map come up with it.
    SpinOffMap() { start(games::zephyr::module()); }

    ZephyrWorld& world() { return *findZephyrWorld(context); }
    VWorldMap& open() {
        run(kMap);
        settle();
        return map();
    }
    VWorldMap& map() { return dynamic_cast<VWorldMap&>(*manager.findByName("map")); }
    // at() throws for a key the map does not have, so a misspelt pin fails the test instead of
    // giving a null reference.
    PushPin& pin(const std::string& key) { return *map().pins().at(key); }
    int queuedCommands() { return std::stoi(eval("table.getn(gCommandQueue)")); }
    /// Frames until `done` holds, at most `limitMs` long; the time it took.
    template <class Done>
    double frameUntil(const Done& done, double limitMs = 5000) {
        // The condition is tested before the first frame, so one that already holds costs 0 ms.
        // Running into the limit is not reported: the caller has to check the state or the
        // returned time afterwards.
        double elapsed = 0;
        while (!done() && elapsed < limitMs) {
            frame();
            elapsed += kFrameMs;
        }
        return elapsed;
    }
    // Counts whatever root sprites are not pins, which holds as long as the scene's roots are pins
    // and dots alone.
    int dots() { return static_cast<int>(map().scene().roots.size() - map().pins().size()); }
};

TEST_F(SpinOffMap, ShowsEachGlobeAsTheRecordsStand) {
    world().values.set("highest_level", 12, false);
    world().levels.setRecord(11, 1, 500);
    world().levels.setRecord(12, 2, 900);
    VWorldMap& made = open();
    const PushPin& second = pin("grytviken");
    EXPECT_TRUE(second.visible);
    // With 12 as the highest level, 13 is the next to play and everything after it is disabled.
    // Levels 11 and 12 take their looks from the records set above, 1 giving cleared and 2
    // mastered.
    const std::pair<int, std::string> looks[] = {
        {11, "cleared"}, {12, "mastered"}, {13, "current"}, {14, "none"}, {20, "none"}};
    for (const auto& [level, asset] : looks) {
        const VButton* globe = second.globe(level);
        ASSERT_NE(globe, nullptr) << level;
        EXPECT_EQ(globe->currentAsset, asset) << level;
        EXPECT_EQ(globe->isDisabled(), level > 13) << level;
        EXPECT_EQ(globe->name, "level_btn_" + std::to_string(level));
        EXPECT_FALSE(globe->visible) << "globes show only once the pin opens";
    }
    EXPECT_EQ(second.globe(13), second.currentGlobe());

    // globe() takes a level, not an index. Level 14 on a pin with base 11 is index 3, so the table
    // puts it at x = 80 + 10 * 3, and the pin adds its fixed offset.
    EXPECT_FLOAT_EQ(second.globe(14)->x, 80 + 30 + PushPin::kGlobeOffsetX);
    EXPECT_FLOAT_EQ(second.globe(14)->y, 130 + PushPin::kGlobeOffsetY);
    EXPECT_EQ(made.currentLocationPin(), &second);

    // The pin of the next level to play: highest 0 and 9 select the first location, 10 the second.
    const std::pair<int, std::string> currents[] = {{0, "iquitos"}, {9, "iquitos"}, {10, "grytviken"}};
    // The next level is one above the highest: 9 gives 10, the last of the first pin, and 10 gives
    // 11, the first of the second. The map is not refreshed in between, so the answer follows the
    // live value.
    for (const auto& [highest, key] : currents) {
        world().values.set("highest_level", highest, false);
        EXPECT_EQ(made.currentLocationPin(), &pin(key)) << highest;
    }
    // Level 26 lies past the twenty that the two pins cover, so there is no current pin.
    world().values.set("highest_level", 25, false);
    EXPECT_EQ(made.currentLocationPin(), nullptr);
}

TEST_F(SpinOffMap, AGlobePressChoosesTheLevelAndClosesTheMap) {
    VWorldMap& made = open();
    const int before = queuedCommands();
    // A level button without a number and a button of another kind are both taken as handled, yet
    // queue nothing.
    for (const char* other : {"level_btn_", "btn_options"}) {
        EXPECT_TRUE(made.handleMessage({ui::kButtonPress, other, made.id})) << other;
    }
    EXPECT_EQ(queuedCommands(), before);
    // The name alone is not enough: the same button name in a close message is left unhandled.
    EXPECT_FALSE(made.handleMessage({ui::kCloseWindow, "level_btn_07", made.id}));

    // The number after the prefix may have a leading zero; 07 is level 7.
    EXPECT_TRUE(made.handleMessage({ui::kButtonPress, "level_btn_07", made.id}));
    EXPECT_EQ(world().levels.currentLevel(), 7);
    EXPECT_EQ(queuedCommands(), before + 1);
    // Presses before the map has closed choose nothing more: each close would take the next screen down with it.
    EXPECT_TRUE(made.handleMessage({ui::kButtonPress, "level_btn_09", made.id}));
    EXPECT_EQ(world().levels.currentLevel(), 7);
    EXPECT_EQ(queuedCommands(), before + 1);
    // The queue holds functions, and the newest is at its end. CloseWorldMap is replaced before
    // that function is called, so the test sees the call without the map going away.
    run("CloseWorldMap = function() closed = true end  table.remove(gCommandQueue)()");
    EXPECT_EQ(eval("closed"), "true");
}

TEST_F(SpinOffMap, OutsideTheStoryAPinPlaysItsFirstLevelAndTheOptionsMoveAside) {
    world().gameMode = 1;
    world().levels.setCurrentLevel(5);
    open();
    // The table puts this button at x = 5; opening the map in this mode has moved it.
    EXPECT_EQ(manager.findByName("btn_options")->rect.x, 341);
    const int before = queuedCommands();
    // Its first level is 11, and nothing has been completed, so the click neither changes the
    // level nor queues a close.
    pin("grytviken").onClick();
    settle();
    EXPECT_EQ(world().levels.currentLevel(), 5) << "the first globe of a place not reached yet is disabled";
    EXPECT_EQ(queuedCommands(), before);

    // Here the click goes straight to level 1, the pin's base, without opening the pin.
    pin("iquitos").onClick();
    settle();
    EXPECT_FALSE(pin("iquitos").isOpen());
    EXPECT_EQ(world().levels.currentLevel(), 1);
    EXPECT_EQ(queuedCommands(), before + 1);
}

TEST_F(SpinOffMap, OpensOnePinAtATimeAndRevealsItsGlobesBeforeTheyTakeTheMouse) {
    world().values.set("highest_level", 3, false);
    open();
    PushPin& first = pin("iquitos");
    PushPin& second = pin("grytviken");
    second.setOpen(true);
    // Opening the first pin closes the second at once as far as isOpen() tells; phase() follows
    // later, as the globes appear or vanish over several frames.
    first.setOpen(true);
    EXPECT_TRUE(first.isOpen());
    EXPECT_FALSE(second.isOpen());

    const double revealed = frameUntil([&] { return first.phase() == PushPin::Phase::kOpen; });
    // Twelve steps of 25 ms of scene time, the first after the opening tick.
    EXPECT_GE(revealed, 12 * 25);
    // 5000 is the limit of frameUntil(), so staying under it means that the phase was reached and
    // the wait did not time out.
    EXPECT_LT(revealed, 5000);
    for (const auto& [level, globe] : first.globes()) {
        EXPECT_TRUE(globe->visible) << level;
        EXPECT_TRUE(globe->mouse) << level;
    }
    first.onClick();
    EXPECT_TRUE(first.isOpen()) << "an open pin in story mode ignores clicks";
    // Closing takes frames too. The globes are checked only once the phase is kClosed, and from
    // there a click opens the pin again.
    first.setOpen(false);
    frameUntil([&] { return first.phase() == PushPin::Phase::kClosed; });
    EXPECT_FALSE(first.globe(4)->visible);
    first.onClick();
    EXPECT_TRUE(first.isOpen());
}

TEST_F(SpinOffMap, ATrailBlocksTheMouseUntilItRevealsTheNextLocation) {
    // Level 11 is the first of grytviken, so these three values together describe a player who has
    // just finished iquitos and has yet to see the way to the next place.
    world().values.set("highest_level", 10, false);
    world().values.set("current_level", 11, false);
    world().values.set("do_map_transition", 1, false);
    VWorldMap& made = open();
    PushPin& next = pin("grytviken");
    EXPECT_FALSE(next.visible) << "the pin that the trail leads to waits for it";

    run("PlayTransition('trail')");
    // While the whitelist has an entry, sprites outside it get no mouse; the next pin is outside
    // it. An empty list lifts the block.
    EXPECT_EQ(made.scene().inputWhitelist.size(), 1U);
    EXPECT_FALSE(made.scene().mayReceiveInput(&next));
    std::vector<double> dotTimes;
    double elapsed = 0;
    // Notes the time of each frame that added a dot. The limit keeps a trail that never ends from
    // hanging the test.
    while (next.visible == false && elapsed < 2000) {
        const int before = dots();
        frame();
        elapsed += kFrameMs;
        if (dots() > before) dotTimes.push_back(elapsed);
    }
    // Three dots about 100 ms apart, and the pin one interval after the last; the element that is no point is skipped.
    ASSERT_EQ(dotTimes.size(), 3U);
    // Dots can appear only on a frame, so the gap may miss 100 ms by up to one frame.
    EXPECT_NEAR(dotTimes[1] - dotTimes[0], 100, kFrameMs);
    EXPECT_NEAR(dotTimes[2] - dotTimes[1], 100, kFrameMs);
    EXPECT_NEAR(elapsed - dotTimes[2], 100, 1.5 * kFrameMs);
    EXPECT_TRUE(made.scene().inputWhitelist.empty());
    EXPECT_TRUE(made.trail().empty());
    EXPECT_FALSE(next.isOpen());
    // Showing the pin and opening it are separate steps: it is visible and still closed when the
    // trail ends, and opens some frames later.
    frameUntil([&] { return next.isOpen(); });
    EXPECT_TRUE(next.isOpen()) << "the arrival glow's end opens the pin";
}

TEST_F(SpinOffMap, ATrailEndsWhateverItsIntervalOrAnUnknownNameThatCutsItShort) {
    VWorldMap& made = open();
    // An interval of zero must neither stall the trail nor lose dots: it is over within 500 ms and
    // its three dots stay on the map.
    world().values.set("map_dot_interval", 0, false);
    run("PlayTransition('trail')");
    frameUntil([&] { return made.trail().empty(); }, 500);
    EXPECT_TRUE(made.trail().empty());
    EXPECT_EQ(dots(), 3);
    EXPECT_TRUE(made.scene().inputWhitelist.empty());

    run("PlayTransition('trail')");
    frame();
    // Names are matched with their case, so this one is unknown. It still ends the running trail,
    // which has had a single frame, and clears the whitelist with it.
    run("PlayTransition('Trail')");
    EXPECT_TRUE(made.trail().empty());
    EXPECT_TRUE(made.scene().inputWhitelist.empty()) << "the mouse comes back";
    run("PlayTransition('empty')");
    frame();
    frame();
    EXPECT_TRUE(made.trail().empty()) << "a path without points ends at its first step";
}

TEST_F(SpinOffMap, CheatsOnlyInCheatModeAndWithinTheLevels) {
    VWorldMap& made = open();
    // With cheats off the answer is the same as for an unknown cheat; the log line is what tells
    // the two apart.
    EXPECT_EQ(eval("DoCheatMap(4, '7')"), "Invalid Cheat");
    EXPECT_EQ(timesLogged("[zephyr] DoCheatMap refused: cheatmode is off"), 1);
    // Set with the map already open, so the setting is read at the time of the call.
    context.config.values["cheatmode"] = "1";
    // The order matters. Money needs a selected location, so cheat 3 fails here; the last entry
    // sets the highest level to 14, which makes 15 the next level, opens grytviken and lets the
    // same cheat succeed below.
    const std::pair<std::string, std::string> answers[] = {
        {"DoCheatMap(4, '61')", "Invalid Level"}, {"DoCheatMap(6, '1')", "Invalid Cheat"},
        {"DoCheatMap(-1, '1')", "Invalid Cheat"}, {"DoCheatMap(2, '1')", ""},
        {"DoCheatMap(3, '0')", "No money added"}, {"DoCheatMap(3, '50')", "No location selected"},
        {"DoCheatMap(5, '0')", "Invalid Level"},  {"DoCheatMap(5, '14')", "Set highest level complete to 14"},
    };
    for (const auto& [call, answer] : answers) EXPECT_EQ(eval(call), answer) << call;
    EXPECT_EQ(world().values.getInt("highest_level", 0), 14);
    EXPECT_TRUE(pin("grytviken").isOpen()) << "the refresh opens the current location";
    // Digits are read up to the first other character, so '50x' counts as 50. The location is
    // known by its base level, 11.
    EXPECT_EQ(eval("DoCheatMap(3, '50x')"), "Added 50 to location 11 and lifetime total");
    EXPECT_EQ(world().levels.locationCash(11), 50);
    EXPECT_EQ(world().values.getInt("total_worth", 0), 50);
    EXPECT_EQ(eval("DoCheatMap(4, '9')"), "");
    EXPECT_EQ(world().levels.currentLevel(), 9);

    // The four script functions belong to the window and are gone once it is destroyed.
    manager.destroyWindow(&made);
    settle();
    EXPECT_EQ(eval("ResetMap, PlayTransition, DoCheatMap, ShowCurrentLocation"), "nil, nil, nil, nil");
}

TEST_F(SpinOffMap, HoveringAGlobeFillsTheBoxAndLeavingFadesItLater) {
    world().levels.setRecord(1, 1, 321.7);
    open();
    PushPin& first = pin("iquitos");
    // Set after the map was opened and still used, so the text is looked up when the box is
    // filled.
    context.strings.set(assets::StringTarget::kGame, "map_level", "Level");
    first.showLevelInfo(true, 1);
    VObject& box = *first.box();
    EXPECT_TRUE(box.visible);
    EXPECT_EQ(box.findText("level")->text, "Level  1");
    // The record of 321.7 is cut to whole dollars, not rounded.
    EXPECT_EQ(box.findText("best")->text, "$321");
    // A fade sets the alpha as the box is drawn.
    const auto alphaAfter = [&](double ms) {
        advance(ms);
        draw();
        return box.alpha;
    };
    EXPECT_FLOAT_EQ(alphaAfter(300), 1);
    first.showLevelInfo(false, 1);
    // 400 ms lie within the half second of waiting. The next 400 bring the total to 800, about 300
    // ms into the fade.
    EXPECT_FLOAT_EQ(alphaAfter(400), 1) << "a full box stays for half a second";
    const float fading = alphaAfter(400);
    EXPECT_LT(fading, 1);
    first.showLevelInfo(true, 1);
    // 50 ms is a short stretch of fade-in, so an alpha above the earlier one points to a start
    // from that value and not from zero.
    EXPECT_GT(alphaAfter(50), fading) << "re-entering fades in from where the fade stood";
}

}  // namespace
}  // namespace kestrel::games::zephyr::test
