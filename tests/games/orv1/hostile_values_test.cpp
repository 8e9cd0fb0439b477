/*
 * Feeds broken script values to the natives and window types of one game and checks that none of
 * the natives raises. The fixture starts the game with a few small assets and puts the values into
 * the Lua table `hostile`. The tests call the natives in bulk, build every kind of dialog from
 * each value, and let time pass with mouse input and drawing. Failures show up in two ways: as the
 * count of raising calls, and as log lines that begin with [native-error].
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "games/orv1/module.h"
#include "support/gfx/images.h"
#include "support/gfx/sheet_writer.h"
#include "support/script/hostile_values.h"
#include "support/script/script_fixture.h"
#include "support/ui/input.h"

namespace kestrel::script {
namespace {

/// Values that a broken script may hand over, as Lua expressions.
constexpr const char* kHostileValues[] = {
    "nil",
    "0/0",
    "1/0",
    "-1/0",
    "1e308",
    "-1e308",
    "''",
    "'\\0x\\255\\r\\n\\''",
    "'1e999'",
    "{}",
    "cyclic",
    "deep",
    "print",
    "true",
    "-2147483649",
    "{{}, {0/0, 1e308}, 'x'}",
    "{name = cyclic, loop = 1/0, legs = deep, path = cyclic, {1/0, 0/0}, {-1/0, 1e308}}",
};

/// Every native of the first game's own catalogue: the stubs, the utilities, sound, windows, the forwarders to its
/// windows and the aliases.
constexpr const char* kNatives[] = {
    "SubmitToServer",
    "SubmitMedalsToServer",
    "UtilToClipboard",
    "SetTopModalOnly",
    "SetupXSell",
    "LaunchGameLink",
    "UtilMathFloor",
    "UtilMathSeedRandom",
    "UtilTriggerAd",
    "UtilTriggerCommunityOffer",
    "UtilTimeStamp",
    "UtilNextSaveFile",
    "UtilMathRandom",
    "UtilDollars",
    "GetCurrentUserMode",
    "ChangeUserName",
    "SetCurrentGameMode",
    "LoadGameString",
    "SaveGameString",
    "UtilCheckCheatMode",
    "UtilCheckCrossSell",
    "PlaySound",
    "StartMusic",
    "QueueMusic",
    "SetAmbient",
    "UtilEnableWindow",
    "UtilDisableWindow",
    "UtilSetButtonOn",
    "UtilSetLedgerTab",
    "UtilSetGlobalString",
    "UtilSetTextColor",
    "UtilPositionWindow",
    "UtilPulseImage",
    "SetUpdateRate",
    "SetMoneyDisplayTarget",
    "SetMoneyDisplay",
    "UpdateDynamicWindow",
    "UpdatePlayerButtons",
    "AnimateTravel",
    "PauseTravel",
    "ResumeTravel",
    "StartGame",
    "RestartGame",
    "GetProductCount",
    "TogglePause",
    "RollDice",
    "StopDie",
    "UtilCurrentTime",
    "UtilStringToFile",
    "UtilStringFromFile",
};

/// One dialog of every window type of the game, each key given `v`, and the same types again with `v` inside the
/// tables that some of them read.
constexpr const char* kEveryWindowType = R"(MakeDialog{
    SimpleAnimation{name = 'anim', anim = v, image = v, scale = v, animx = v, animy = v, fps = v, flip = v, xtile = v,
                    ytile = v, random = v, path = v},
    SimpleAnimation{image = 'image/dot', scale = v, xtile = v, ytile = v, random = true,
                    path = {{v, v}, {v, 1}, v, time = v, loop = v}},
    SimpleAnimation{anim = 'image/icon_boat.xml', fps = v, scale = v, animx = v, xtile = v, ytile = v,
                    path = {{0, 0}, {v, v}, time = v, loop = true}},
    Frame{w = v, h = v, color = v, hollow = v},
    Frame{w = 800, h = v, color = {v, v, v, v}},
    DynamicWindow{name = 'dyn', contents = v, script = v},
    DynamicWindow{name = 'dyn', contents = 'ui/purchases.lua'},
    ChoosePlayer{name = v, Button{name = 'player0'}, Text{name = 'label0'}, Button{name = 'edit0'}, Text{name = 'label9'}},
    MapScreen{w = v, h = v},
    OptionsDialog{w = v, h = v, Button{name = 'fullscreen'}, Button{name = 'mute'}},
    CreditsWindow{file = (v == nil) and 'credits.txt' or v, w = v, h = v},
    FactoryGame{character = v, port = v, prodname = v, firstMiss = v, type = v, recipe = v, w = v, h = v},
    FactoryGame{firstMiss = true, type = {trayCount = v, ingredientRate = v, speedup = v, startspeed = v, maxspeed = v},
                recipe = {cocoa = v, milk = 2, nuts = 1, v}, Window{name = 'keeper', Text{name = 'chartext'}},
                Text{name = 'timer'}, Text{name = 'counter'}, Text{name = 'countdown'}, Text{name = 'pause_label'}},
    DiceGame{Bitmap{name = 'die1'}, Bitmap{name = 'die2'}, Bitmap{name = 'die3'}},
    Logo{w = v, background = v, graphic = v, text = v, font = v, flags = v, textX = v, textY = v, textW = v,
         textH = v, fontSize = v, gx = v, gy = v, fontColor = v, dropColor = v},
    Logo{w = 350, text = 'Sign', flags = v, textX = v, textY = v, textW = v, textH = v, fontSize = v, gx = v, gy = v,
         fontColor = {v, v, v, v}, dropColor = {v}},
    Finale{w = v, h = v},
    HiscoreWindow{w = v, h = v, Text{name = 'gamemode'}},
    BitmapTint{name = 'tint', image = 'image/dot'},
    Rollover{target = v, script = v, image = v, clicksound = v, popupsound = v, hotWidth = v, hotHeight = v,
             hotSize = v, xOffset = v, yOffset = v, xAbsolute = v, yAbsolute = v, area = v, x = v, y = v, w = v, h = v},
    Rollover{w = 800, h = 600, image = 'tint', script = v, area = {v, {v, v, v, v}}, hotSize = v, xAbsolute = v,
             yAbsolute = v},
    XSellWindow{name = v, w = v},
})";

// The order of the constructor matters: assets are written before the game starts, the Lua globals
// are made after it, and the log is emptied last, so that a test reads just the lines it caused.
class Orv1HostileValues : public test::ScriptFixture, public testing::Test {
protected:
    Orv1HostileValues() {
        // Of the six pictures of a border only the upper left corner and the two edges are
        // written, so a Frame here is built with some of its pieces missing.
        for (const char* image : {"image/dot", "image/die1", "image/traveldot", "image/frameul", "image/frameh",
                                  "image/framev", "logo/bg1", "logo/logo1", "item/cocoa", "item/xdark_sq"}) {
            assets.write(std::string(image) + ".png", test::solidPng(4, 4));
        }
        // The picture is 32 wide, which is room for a row of four frames, each 8 wide.
        assets.write("image/icon_boat.png", test::solidPng(32, 8));
        assets.write("image/icon_boat.xml",
                     test::writeAnimXml({.image = "image/icon_boat.png", .frames = test::frameRow(4, 8, 8, 4, 4)}));
        // tostring turns whatever `_rollover` holds into text, nil and tables included, so the
        // label itself is a string for every hostile value.
        assets.write("ui/rollover.lua", "MakeDialog{Text{name = 'about', label = tostring(_rollover)}}");
        assets.write("ui/purchases.lua", "MakeDialog{Text{name = 'bought', label = 'x'}}");
        assets.write("credits.txt", "Made by hand");
        addAudio();
        start(games::orv1::module());
        // gSim gets empty methods, so that commands which report travel or money have something to
        // call. `cyclic` contains itself under 1, `path` and `legs`, so a reader that follows
        // those keys without a limit would never finish. `deep` is a chain of 200 nested tables,
        // each reached both as element 1 and as `path`.
        run("CreateNewUser('Ann') "
            "gCommandQueue = {} gSim = {} function gSim:TravelTick() end function gSim:ArriveAtPort() end "
            "function gSim:AdjustMoney() end "
            "cyclic = {} cyclic[1] = cyclic cyclic.path = cyclic cyclic.legs = cyclic "
            "deep = {} local t = deep for i = 1, 200 do t[1] = {} t.path = t[1] t = t[1] end");
        // Has to come after the script above, because some of the values are the names `cyclic`
        // and `deep`, which would be nil if read earlier.
        test::defineHostileValues(*this, kHostileValues);
        takeLog();
    }

    /// Calls every native with every value in each place, and every pair, and counts the calls that raised.
    int callEverything() { return test::countRaisingCalls(*this, kNatives); }

    /// Time passes in long frames, drawn, with the mouse moving and pressing all over the canvas, and the game's
    /// queue of commands run now and then.
    void play(int seconds) {
        for (int second = 0; second < seconds; ++second) {
            // The remainders spread the pointer over an 800 by 600 canvas without a random source,
            // so each run is the same: (0, 0), (97, 61), and by second 9 it has wrapped to (73,
            // 549). The clicks stay at x 300 and alternate between the top and the bottom edge.
            const auto x = static_cast<float>(second * 97 % 800);
            const auto y = static_cast<float>(second * 61 % 600);
            test::moveMouse(manager, x, y);
            test::click(manager, 300, static_cast<float>(second % 2 == 0 ? 0 : 600));
            frame(1000);
            draw();
            // The queue is replaced before it is walked, so a command that queues another one adds
            // to the new table and waits for the next second. pcall keeps one failing command from
            // ending the rest.
            run("local queue = gCommandQueue gCommandQueue = {} for _, f in ipairs(queue) do pcall(f) end");
        }
    }

    /// The lines that tell of an exception in a native.
    int nativeErrors() {
        int count = 0;
        // Taking the log also empties it, so each call counts the lines since the log was last
        // taken.
        for (const std::string& line : takeLog()) count += line.starts_with("[native-error]") ? 1 : 0;
        return count;
    }
};

// The natives are called in four states: before a dialog exists, with one dialog open for each
// value, after 70 seconds of play, and once the screen's children are destroyed. Natives that look
// up a window thus meet both a window and none.
TEST_F(Orv1HostileValues, NoNativeFailsWithTheWindowsOpenOrClosed) {
    EXPECT_EQ(callEverything(), 0);
    // The `v` in the dialog text is the local of this loop, so the text is built afresh for each
    // value. The loop counts up to hostile.n because the first value is nil, at which ipairs would
    // stop at once.
    run(std::string("for i = 1, hostile.n do local v = hostile[i] ") + kEveryWindowType + " end");
    EXPECT_EQ(callEverything(), 0);
    // Sets trips, sounds, dice and counters going with the same values before time passes. The
    // broken values sit at several depths: as a whole leg, as a path, as a point and as a single
    // coordinate. The infinite money target comes last, so that the frames which follow run
    // against it.
    run("for i = 1, hostile.n do local v = hostile[i] "
        "AnimateTravel{endName = v, legs = {{path = {{v, v}, {1, v}, v}, time = v, vehicle = v}, {path = v}, v}} "
        "SetAmbient{name = v, loop = v} UtilPulseImage('tint', v) RollDice(v) UpdatePlayerButtons(v) end "
        "StartGame() SetUpdateRate(1000) SetMoneyDisplayTarget(1/0)");
    play(70);
    EXPECT_EQ(callEverything(), 0);
    EXPECT_EQ(nativeErrors(), 0);
    manager.destroyChildren(*manager.screen());
    settle();
    EXPECT_EQ(callEverything(), 0);
    EXPECT_EQ(nativeErrors(), 0);
}

TEST_F(Orv1HostileValues, AWrongArgumentIsReportedByTheNativeThatGotIt) {
    struct Case {
        const char* native;
        const char* expected;
    };
    // A boolean is neither text, nor a number, nor a table, so each of them reports its first argument.
    constexpr Case kCases[] = {
        {"UtilMathFloor", "number"},
        {"UtilMathRandom", "number"},
        {"UtilDollars", "number"},
        {"ChangeUserName", "number"},
        {"SetCurrentGameMode", "number"},
        {"LoadGameString", "string"},
        {"SaveGameString", "string"},
        {"PlaySound", "string"},
        {"StartMusic", "string"},
        {"QueueMusic", "string"},
        {"SetAmbient", "table"},
        {"UtilEnableWindow", "string"},
        {"UtilDisableWindow", "string"},
        {"UtilSetButtonOn", "string"},
        {"UtilSetLedgerTab", "string"},
        {"UtilSetGlobalString", "string"},
        {"UtilSetTextColor", "string"},
        {"UtilPositionWindow", "string"},
        {"UtilPulseImage", "string"},
        {"SetUpdateRate", "number"},
        {"SetMoneyDisplayTarget", "number"},
        {"SetMoneyDisplay", "number"},
        {"UpdateDynamicWindow", "string"},
        {"UpdatePlayerButtons", "number"},
        {"AnimateTravel", "table"},
        {"RollDice", "string"},
    };
    // The log is taken anew for each native, so a line from an earlier one cannot satisfy a later
    // case. UtilMathFloor(true), for example, must give "[lua-arg] UtilMathFloor arg 1: expected
    // number, got boolean". Matching only the start of the line lets more text follow, and other
    // lines may stand beside it.
    for (const Case& c : kCases) {
        run(std::string(c.native) + "(true)");
        const std::string report =
            std::string("[lua-arg] ") + c.native + " arg 1: expected " + c.expected + ", got boolean";
        const std::vector<std::string> log = takeLog();
        EXPECT_TRUE(std::ranges::any_of(log, [&](const std::string& line) { return line.starts_with(report); }))
            << report;
    }
    EXPECT_EQ(nativeErrors(), 0);
}

TEST_F(Orv1HostileValues, EveryWindowTypeTakesAnyDescriptionAndRuns) {
    // Every dialog stays open while the next one is built, so the later frames update and draw the
    // windows of all the values together.
    run(std::string("for i = 1, hostile.n do local v = hostile[i] ") + kEveryWindowType +
        " StartGame() RestartGame() TogglePause() TogglePause() RollDice(v) StopDie() end");
    play(75);
    // Escape comes after 75 seconds of play, and the 5 seconds after it show whether the windows
    // still run once they have handled the key.
    test::pressKey(manager, {.name = "Escape"});
    play(5);
    EXPECT_EQ(nativeErrors(), 0);
    // The windows did run: rounds came to their verdicts and dice to their outcomes.
    const std::string dump = manager.dumpWindows();
    // The two checks differ in strength: one verdict anywhere in the dump is enough, while a
    // single die still without an outcome fails the test.
    EXPECT_NE(dump.find("verdict=production_"), std::string::npos);
    EXPECT_EQ(dump.find("outcome=none"), std::string::npos);
}

}  // namespace
}  // namespace kestrel::script
