/*
 * Plays the spin-off's map and shop screens on the sample game and checks them through window
 * names, dumps of widget state, Lua values and single pixels. A test writes the sample into a
 * Scenario, puts player() in front of its steps to make a known save, and opens a screen with
 * openModal or by clicking Play. Expectations between the clicks hold the script back until a
 * screen has reached the state the next step needs. Where a test plays twice, both runs use the
 * same folder and so the same save.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/app/sample_game.h"
#include "support/app/scenario.h"
#include "support/gfx/images.h"

namespace kestrel::test {
namespace {

/// A player who has passed `highest` levels and plays `current` next, with money to spend.
std::string player(int highest, int current) {
    // The user is created first, so that the level and the money are set for Ann and not for
    // whoever was there before. The text ends in a line break, so further steps can be appended
    // directly. It changes the save, so a run that is to find an earlier run's progress must leave
    // it out.
    return "expect-window scripts/mainmenu.lua\n"
           "lua CreateNewUser('Ann') SetManagedValue('highest_level', " +
           std::to_string(highest) + ", true) SetCurrentLevel(" + std::to_string(current) +
           ") SetManagedValue('current_worth', 100, true)\n";
}

TEST(SpinOffMap, ItsTrailBlocksTheMouseThenAPinOpensAndAGlobeChoosesTheLevel) {
    const Scenario game;
    writeSpinOff(game);
    // The same point is clicked twice. During the trail the click must leave open= blank; after
    // the trail has ended by opening grytviken, it opens iquitos. That makes the first result the
    // work of the trail and not of a missed pin. The screenshot is taken before the globe is
    // clicked, as the click leaves the map and its info box.
    const RunResult run = game.play(
        player(10, 11) + "lua SetManagedValue('do_map_transition', 1, true)\n" + openModal("scripts/worldmap.lua") +
        "expect-window scripts/worldmap.lua\n"
        "lua PlayTransition('iquitos_grytviken')\n" +
        // The first place's pin, clicked while the trail is drawn.
        clickAt(181, 362) +
        "expect-dump 100 pins=2 open= trail=iquitos_grytviken\n"
        "expect-dump 3000 pins=2 open=grytviken trail= \n"
        "wait 1000\n" +
        clickAt(181, 362) + "expect-dump 500 pins=2 open=iquitos trail=\n" + clickAt(552, 124) +
        "expect-dump 500 pins=2 open=grytviken trail=\n"
        "wait 1000\n"
        // Globe 11, the current one.
        "move 528 175\n"
        "wait 200\n"
        "screenshot-logical " +
        game.path("map.png") +
        "\n"
        "click 528 175\n"
        "expect-window scripts/mainmenu.lua\n"
        "expect-lua 100 GetCurrentLevel() == 11");
    EXPECT_TRUE(run.passed());
    // The info box of the hovered globe shows its level.
    const gfx::ImageData map = game.image("map.png");
    // Red tells the two apart: cream has a high red value and the sea a low one.
    EXPECT_GT(pixelAt(map, 600, 320)[0], 200) << "the cream box covers the sea below the globes";
}

TEST(SpinOffMap, EscapeOrBackReturnsToTheMenuWithoutALevel) {
    const Scenario game;
    writeSpinOff(game);
    // The map is opened twice in one run, left first by Escape and then by the Back button, so the
    // second opening also shows that the first exit left the menu usable. The current level must
    // still be the 1 that player() set.
    const RunResult run = game.play(player(0, 1) +
                                    "click 280 315\n"  // Play
                                    "expect-window scripts/worldmap.lua\n"
                                    "wait 300\n"
                                    "key Escape\n"
                                    "expect-window scripts/mainmenu.lua\n"
                                    "wait 300\n"
                                    "click 280 315\n"
                                    "expect-window scripts/worldmap.lua\n"
                                    "wait 300\n" +
                                    clickAt(690, 565) +  // Back
                                    "expect-window scripts/mainmenu.lua\n"
                                    "wait 500\n"
                                    "dump\n"
                                    "expect-lua 0 GetCurrentLevel() == 1");
    EXPECT_TRUE(run.passed());
    // The shop floor's script is what sets up a level, so its name must not turn up anywhere in
    // the output.
    EXPECT_TRUE(run.neverSays("scripts/shopfloor.lua")) << "no level is set up";
    // The run has a single dump, which names each open modal window, so a map left open beneath or
    // above the menu would raise the count to 2.
    EXPECT_EQ(run.count("Modal \"scripts/"), 1) << "the menu alone is open";
}

TEST(SpinOffMap, ItsNativesOpenTheCurrentPlaceAndItsCheatsMoveTheStory) {
    const Scenario game;
    writeSpinOff(game);
    // No trail is asked for here, so the map starts with no place open and each later change of
    // open= comes from the call before it. With 10 levels passed the current place is grytviken,
    // with 0 it is iquitos, and with 12 it is grytviken again. Cheat 4 answers with an empty text,
    // so its effect is read from the game: the map gives way to the menu and the level is 7. The
    // answers go through the global gAnswer because the call and the check are separate script
    // lines.
    const RunResult run = game.play(player(10, 11) + openModal("scripts/worldmap.lua") +
                                        "expect-window scripts/worldmap.lua\n"
                                        "expect-dump 100 pins=2 open= trail=\n"
                                        "lua ShowCurrentLocation()\n"
                                        "expect-dump 100 open=grytviken trail=\n"
                                        "lua SetManagedValue('highest_level', 0, true) ResetMap()\n"
                                        "expect-dump 100 open=iquitos trail=\n"
                                        "lua gAnswer = DoCheatMap(5, '12')\n"
                                        "expect-lua 0 gAnswer == 'Set highest level complete to 12'\n"
                                        "expect-dump 100 open=grytviken trail=\n"
                                        "lua gAnswer = DoCheatMap(4, '7')\n"
                                        "expect-lua 0 gAnswer == ''\n"
                                        "expect-window scripts/mainmenu.lua\n"
                                        "expect-lua 100 GetCurrentLevel() == 7",
                                    {"--config", "cheatmode=1"});
    EXPECT_TRUE(run.passed());
}

TEST(SpinOffShop, AHoveredUpgradeShowsOnTheFloorAndABoughtOneStaysBought) {
    const Scenario game;
    writeSpinOff(game);
    // Kept apart from player() because the second run opens the same shop without resetting the
    // save.
    const std::string shop = openModal("scripts/shopfloor.lua");
    // The preview's counter, at half size beside the list.
    const auto counter = [&](const std::string& file) { return pixelAt(game.image(file), 540, 320); };
    // Hovering applies the paint on trial: the appeal goes from 10 to 15 and falls back to 10 when
    // the mouse leaves. The click then buys it, and 100 - 25 leaves 75. The awning's tab keeps its
    // 300 by 64 size while its top moves from 34 to 0, and the category shrinks from two tabs to
    // one. The last click leaves the upgrades, after which the shop must be neither paused nor
    // blocked.
    const RunResult run = game.play(player(3, 4) + shop +
                                    "expect-window scripts/prelevel.lua\n"
                                    "wait 300\n" +
                                    clickAt(160, 57) +
                                    "expect-dump 500 category=aesthetic tabs=2\n"
                                    "dump\n"
                                    "move 100 120\n"
                                    "expect-dump 500 upgrade=paint tab=1 state=4 preview inside\n"
                                    "expect-lua 100 GetManagedReal('shop_appeal', 0) == 15\n"
                                    "screenshot-logical " +
                                    game.path("hover.png") +
                                    "\n"
                                    "move 100 400\n"
                                    "expect-dump 500 upgrade=paint tab=0 state=1\n"
                                    "expect-lua 100 GetManagedReal('shop_appeal', 0) == 10\n"
                                    "screenshot-logical " +
                                    game.path("left.png") + "\n" + clickAt(259, 122) +
                                    "expect-lua 500 GetManagedReal('current_worth', 0) == 75\n"
                                    // The awning's tab slides up into the bought one's place.
                                    "expect-dump 500 rect=0,34,300,64 upgrade=awning\n"
                                    "expect-dump 1000 rect=0,0,300,64 upgrade=awning\n"
                                    "expect-dump 100 category=aesthetic tabs=1\n" +
                                    clickAt(680, 555) + "expect-dump 1000 paused=0 blocked=0");
    EXPECT_TRUE(run.passed());
    // A text missing from the strings is shown as #####. The plain dump in the middle of the
    // script puts the list's texts into the output, which gives this check something to search.
    EXPECT_TRUE(run.neverSays("#####")) << "every upgrade, the locked awning too, says what it is";
    // Blue separates the colours: teal lies above 100 and brown below it. The first picture is
    // taken under the mouse and the second after it has left, both before the purchase.
    EXPECT_GT(counter("hover.png")[2], 100) << "teal paint";
    EXPECT_LT(counter("left.png")[2], 100) << "the brown counter again";

    // A new process with the first one's save. The paint is gone from the list and the appeal is
    // 15 with no tab hovered, so the bonus now comes from the purchase and not from a preview.
    const RunResult resumed = game.play("expect-window scripts/mainmenu.lua\n" + shop +
                                        "expect-window scripts/prelevel.lua\n"
                                        "wait 300\n" +
                                        clickAt(160, 57) +
                                        "expect-dump 500 category=aesthetic tabs=1\n"
                                        "expect-lua 100 GetManagedReal('shop_appeal', 0) == 15\n"
                                        "expect-dump 100 upgrade=awning tab=3\n"
                                        // Escape leaves the upgrades for the map, without the level.
                                        "key Escape\n"
                                        "expect-lua 1000 not IsGameLoaded()\n"
                                        "wait 500\n"
                                        "dump");
    EXPECT_TRUE(resumed.passed());
    EXPECT_TRUE(resumed.neverSays("tutorial=intro"));
    // Escape has to close the shop floor as well as the upgrades on top of it; either one left
    // open would be counted beside the menu.
    EXPECT_EQ(resumed.count("Modal \"scripts/"), 1) << "the menu alone is open";
}

TEST(SpinOffShop, SetsUpADamagedLevelWithItsRepairsOrInPart) {
    const Scenario game;
    writeSpinOff(game);
    // Opening the shop floor sets up the level, and LevelSetup() does it a second time. The
    // reports below are still expected once, so a repair must not be announced again at the next
    // setup. The text begins with player(), which sets the save anew, so both runs start from the
    // same state.
    const std::string twice = player(3, 4) + openModal("scripts/shopfloor.lua") +
                              "expect-window scripts/prelevel.lua\n"
                              "lua LevelSetup()\n"
                              "expect-dump 100 level=4 location=iquitos\n"
                              "diag\n";
    const RunResult repaired = game.play(twice);
    EXPECT_TRUE(repaired.passed());
    // The adjacent literals join into one text, so the message must come out as a single line. Its
    // count of 1 covers both setups.
    EXPECT_EQ(repaired.count("[fix] F1 levels/level04.xml: an <order> that is never closed (the yachtsman's, the last "
                             "customer's) is closed before the <station> that follows it"),
              1);
    EXPECT_EQ(repaired.count("[fix] F2 kTruffler: an order's shape is read as kTruffle"), 1);
    EXPECT_TRUE(repaired.says("zephyr: shop id="));

    // With the repairs off the same steps must still succeed, including the dump of level 4 in
    // iquitos: the file that does not parse is reported once and the setup carries on with what it
    // has.
    const RunResult partial = game.play(twice, {"--config", "fixbugs=0"});
    EXPECT_TRUE(partial.passed());
    EXPECT_EQ(partial.count("[zephyr] levels/level04.xml does not parse (XML parse error: "), 1);
    // The switch must silence the F1 and F2 reports alike, so the search is for their common
    // prefix.
    EXPECT_EQ(partial.count("[fix]"), 0);
}

}  // namespace
}  // namespace kestrel::test
