/*
 * Feeds broken values to the second game's Lua functions and window descriptions and expects no
 * call to raise and no native to log an error. The fixture first builds the awkward tables, then
 * hands all values to Lua as the table hostile. Each test runs the full set of calls, opens
 * windows described by the same values, lets time pass so that their animations and games run on
 * what they were given, and ends by searching the log.
 */
#include <gtest/gtest.h>

#include "games/orv2/module.h"
#include "support/gfx/images.h"
#include "support/script/hostile_values.h"
#include "support/script/script_fixture.h"

namespace kestrel::script {
namespace {

/// Values that a broken script may hand over, as Lua expressions.
constexpr const char* kHostileValues[] = {
    "nil",
    "0/0",
    "1e308",
    "-1e308",
    "''",
    "'\\0x\\255'",
    "{}",
    "cyclic",
    "deep",
    "print",
    "true",
    "-2147483649",
    "{{}, {0/0, 1e308}, 'x'}",
    "{image='.LOGO', logo=cyclic, path=deep}",
};

// Functions are called by these names, so a native added to the game is covered by
// callEverything() only once its name is listed here.
constexpr const char* kNatives[] = {
    "SetUserName",
    "GetCurrentGameMode",
    "SetCurrentGameMode",
    "hsqDollars",
    "hsqDate",
    "hsqShortDate",
    "hsqTimeStamp",
    "hsqLoadGameString",
    "hsqSaveGameString",
    "hsqNextSaveFileName",
    "OpenBrowser",
    "PlaySound",
    "LoadSound",
    "SetMusicState",
    "SetAmbient",
    "PauseMusic",
    "ResumeMusic",
    "hsqAddSprite",
    "hsqSin",
    "hsqCos",
    "StopPulsing",
    "StartFireworks",
    "ResetColorMap",
    "InitiateTravel",
    "TravelOneWeek",
    "StillTravelling",
    "SetLogoText",
    "GetLogoString",
    "RandomizeLogo",
    "SetTextPosition",
    "SetGraphicPosition",
    "SetTextColor",
    "ToggleBold",
    "ToggleItalic",
    "ToggleOutline",
    "SetLeftJustify",
    "SetCenterJustify",
    "SetRightJustify",
    "DoIntro",
    "SetCharacterMood",
    "SetLedgerContents",
    "UpdateLedgerContents",
    "SetLedgerMode",
    "ResetLedger",
    "UpdateBadge",
    "SetQuestHint",
    "UpdateDynamicContent",
    "StartProductionAnim",
    "StopProductionAnim",
    "hsqGetMaxScroll",
    "hsqSetStartLine",
    "ResumeMinigame",
    "PauseMinigame",
    "ResetMinigame",
    "GetProduction",
    "RollFirst",
    "RollSecond",
    "StopOne",
    "PlayerTotal",
    "CharacterTotal",
    "ViewLocal",
    "ViewGlobal",
    "NextMode",
    "PreviousMode",
    "NextCategory",
    "PreviousCategory",
    "ScrollUp",
    "ScrollDown",
    "GetSubmitInfo",
    "SubmitScore",
    "SubmitMedals",
    "PrepareGame",
    "SelectPrize",
};

class Orv2HostileValues : public test::ScriptFixture, public testing::Test {
protected:
    Orv2HostileValues() {
        // The pictures must be on disk before a map asks for them; the mask ending in "a" goes
        // with the port named 'a' below.
        assets.write("image/map_color.png", test::solidPng(8, 8));
        assets.write("ports/map_mask_a.png", test::solidPng(1, 1));
        assets.write("image/traveldot.png", test::solidPng(2, 2));
        addAudio();
        start(games::orv2::module());
        // The table cyclic holds itself, also under the keys logo and path, so a reader that
        // follows it without a limit would never finish. The table deep is 200 levels of nesting.
        // Both are globals and must exist before the next call, because the list of values refers
        // to them by name.
        run("cyclic = {} cyclic[1] = cyclic cyclic.logo = cyclic cyclic.path = cyclic "
            "deep = {} local t = deep for i = 1, 200 do t[1] = {} t = t[1] end");
        test::defineHostileValues(*this, kHostileValues);
        takeLog();
    }

    /// Calls every native with every value in each place, and every pair, and counts the calls that raised.
    int callEverything() { return test::countRaisingCalls(*this, kNatives); }

    /// The lines that tell of an exception in a native.
    int nativeErrors() {
        // Taking the log empties it, so a second call would count only lines written since the
        // first.
        int count = 0;
        for (const std::string& line : takeLog()) count += line.starts_with("[native-error]") ? 1 : 0;
        return count;
    }
};

TEST_F(Orv2HostileValues, NoNativeFailsWithTheWindowsOpenOrClosed) {
    // With no windows open, the natives have to cope with finding nothing to act on. The same
    // calls are repeated below once maps, ports and logo editors exist.
    EXPECT_EQ(callEverything(), 0);
    // Each value used as the port's offset is combined with each value used as a sprite, and both
    // are handed over while the window is still being described.
    run("for i = 1, hostile.n do MakeDialog{Port{name = 'port', w = 800, h = 600, xOffset = hostile[i],"
        " function() for j = 1, hostile.n do hsqAddSprite(hostile[j]) StartFireworks() end end}} end");
    // One valid port stands beside the broken one, so the map has something to show and travel to
    // and does not stop at an empty list.
    run("for i = 1, hostile.n do MakeDialog{Map{ports = {{name = 'a', available = true, visited = true}, hostile[i]},"
        " routes = hostile[i], current = hostile[i], Bitmap{name = 'colormask'}}, MapTravel{xOffset = hostile[i]}} "
        "end");
    run("for i = 1, hostile.n do MakeDialog{LogoEditor{logo = hostile[i], logox = hostile[i], itemsAllowed = "
        "hostile[i],"
        " Slider{name = 'graphic'}, Slider{name = 'textsize'}, Button{name = 'bold'}}} end");
    EXPECT_EQ(callEverything(), 0);
    // Any journey begun by the calls must come to an end within this time, whatever offsets it was
    // given.
    advance(3000);
    EXPECT_EQ(eval("StillTravelling()"), "false");
    EXPECT_EQ(nativeErrors(), 0);
}

TEST_F(Orv2HostileValues, TheMenuLedgerAndMinigameWindowsTakeAnyDescription) {
    // This file is read in the pass where the value is nil; in the other passes the value itself
    // stands as the file name.
    assets.write("credits.txt", "a|b\n---\n+c");
    // A nil value leaves its key out of the table, so that pass tests the defaults of each window.
    // Some descriptions nest the value a level deeper, to get past a check of the outer table and
    // reach the code that reads the fields.
    run("for i = 1, hostile.n do local v = hostile[i] MakeDialog{"
        "Frame{w = v, h = v, color = v, empty = v, alpha = v, corner = v, top = v, left = v, ornament = v},"
        "Character{alpha = v, char = v}, Character{char = {name = v, mood = v, appearance = v}},"
        "MainMenu{w = v, h = v, Button{name = 'intro_button'}}, Sprite{image = v, scale = v, rotation = v, tint = v},"
        "AnimationWindow{fps = v}, FactoryStatus{colorLoads = v, bars = {v, {v, v, v, v, v}}, products = {v, {v, v, v, "
        "v, v, v}}},"
        "Ledger{showQuestY = v, hideQuestY = v, data = v, Window{name = 'badge'}, Text{name = 'money'}},"
        "Ledger{data = {money = v, rank = v, weeks = v, days = v, score = v}},"
        "DiceGame{Bitmap{name = 'die_0'}}, BonusGame{}, Credits{fadeUp = v, fadeDown = v, showTime = v, sizeName = v,"
        " sizeTitle = v, sizeHeader = v, font = v, colorName = v, file = (v == nil) and 'credits.txt' or v, w = v, h = "
        "v},"
        "HighScores{Text{name = 'name1'}}, Options{}} end");
    // The size is kept valid here, so that the broken paths, rates and counts are what the game
    // has to deal with.
    run("for i = 1, hostile.n do local v = hostile[i] MakeDialog{FactoryGame{w = 800, h = 600, countdown = v,"
        " starttime = v, type = v, product = {name = v, recipe = v}, colorcount = v, ingredientpath = v,"
        " conveyortime = v, ingredientrate = v, traycount = v, bonuscount = v, flytime = v}} end");
    EXPECT_EQ(callEverything(), 0);
    // Starts the intro, the dice and the factory round, so that the following 30 s run them on
    // windows made from broken values. The calls are then repeated against whatever state that
    // leaves.
    run("DoIntro() RollFirst() RollSecond() ResumeMinigame() SetLedgerContents('inventory')");
    advance(30000);
    EXPECT_EQ(callEverything(), 0);
    EXPECT_EQ(nativeErrors(), 0);
}

}  // namespace
}  // namespace kestrel::script
