/*
 * Each test writes a small game into a Scenario's folder, drives it with a text script of waits,
 * clicks and Lua lines, and judges the run by its output, its log file or a screenshot. The
 * script's own expect lines count through run.passed(), while run.says() looks for exact text in
 * what the run printed. A Scenario keeps its folder for the length of a test, so a second play()
 * on the same object finds the progress that the first one stored. The last two tests work through
 * the player chooser by clicking at fixed points of the logical screen.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/app/sample_game.h"
#include "support/app/scenario.h"
#include "support/gfx/images.h"

namespace kestrel::test {
namespace {

TEST(SpinOff, BootsItsSampleWithItsDataItsFontAndItsTheme) {
    const Scenario game;
    writeSpinOff(game);
    const RunResult run = game.play(
        "expect-window scripts/mainmenu.lua\n"
        "wait 1500\n"
        "screenshot-logical " +
            game.path("menu.png"),
        {"--log", game.path("run.log"), "--config", "fixbugs=0"});
    EXPECT_TRUE(run.passed());
    EXPECT_TRUE(run.says("[game] zephyr (scripts/mainloop.lua, locations/defines.lua, values.xml)"));
    EXPECT_TRUE(run.says("[zephyr] embedded font from the game's executable\n[zephyr] fixbugs off"));
    EXPECT_TRUE(run.says("[debug] level 1 at iquitos, goal 460, mastery 690, walk speed 132, played 1"));

    // Only the last of the three positions needs a check against npos. Because npos is the largest
    // size_t, a missing theme or welcome line fails one of the two comparisons that follow.
    const std::string log = game.folder().read("run.log");
    const std::size_t theme = log.find("[audio] voice audio/music/theme.ogg group=music loop=1");
    const std::size_t welcome = log.find("[audio] voice vo/welcome.ogg group=sfx loop=0");
    const std::size_t ready = log.find("[audio] voice vo/ready.ogg group=sfx loop=0");
    ASSERT_NE(ready, std::string::npos) << log;
    EXPECT_LT(theme, welcome);
    EXPECT_LT(welcome, ready);

    // The title is drawn in the executable's font, in the sample's gold.
    const gfx::ImageData menu = game.image("menu.png");
    // One row of 440 pixels is sampled through the title. Strong red with weak blue counts as
    // gold, whatever the green is, and more than 20 hits leave room for gaps between letters and
    // softened edges.
    int gold = 0;
    for (int x = 180; x < 620; ++x) {
        const Rgba pixel = pixelAt(menu, x, 100);
        gold += pixel[0] > 200 && pixel[2] < 120;
    }
    EXPECT_GT(gold, 20);
}

TEST(SpinOff, SaysWhatItLacks) {
    const Scenario game;
    for (const TestFile& file : spinOffSampleFiles()) game.write(file);
    game.write({"levels/goals.xml", "<levelgoals><levelgoal"});
    // The removal has to follow the loop that writes the sample, or the file would be there again.
    // With the goals cut off in mid-tag as well, the level line falls back to zeros, but the main
    // menu still opens.
    std::filesystem::remove(game.folder().path("assets/values.xml"));
    const RunResult run = game.play("expect-window scripts/mainmenu.lua", {"--game", "zephyr"});
    EXPECT_TRUE(run.says("[zephyr] no executable beside the assets: Myriad stands in for its embedded font"));
    EXPECT_TRUE(run.says("[zephyr] values.xml is missing"));
    EXPECT_TRUE(run.says("[zephyr] levels/goals.xml did not load"));
    EXPECT_TRUE(run.says("[debug] level 0 at the end of the road, goal 0, mastery 0, walk speed 0, played 1"));
}

TEST(SpinOff, KeepsTwoPlayersApartAcrossARestart) {
    const Scenario game;
    writeSpinOff(game);
    // The second run reads what this one stored, so a failure here ends the test. Bob is created
    // last and is therefore the player whom the next start finds current.
    ASSERT_TRUE(game.play("expect-window scripts/mainmenu.lua\n"
                          "lua CreateNewUser('Ann') SetManagedValue('times_played', 10, true) SetCurrentLevel(12)\n"
                          "lua CreateNewUser('Bob') SetManagedValue('times_played', 20, true)\n"
                          "wait 100")
                    .passed());
    // A start counts one more play for the current player only: Bob's 20 becomes 21, while Ann
    // keeps 10. Users are numbered from 0 in the order they were created, and Bob, who never set a
    // level, is at 1.
    const RunResult run = game.play(
        "expect-window scripts/mainmenu.lua\n"
        "expect-lua 100 GetCurrentUserName() == 'Bob'\n"
        "expect-lua 100 GetManagedInt('times_played', 0) == 21\n"
        "lua SetCurrentUser(0)\n"
        "expect-lua 100 GetManagedInt('times_played', 0) == 10\n"
        "expect-lua 100 GetCurrentLevel() == 12\n"
        "lua SetCurrentUser(1)\n"
        "expect-lua 100 GetCurrentLevel() == 1");
    EXPECT_TRUE(run.passed());
}

// Ten slots hold ten players; an eleventh could never be chosen again, so New goes once the slots are full.
TEST(SpinOff, OffersNoNewPlayerPastTheTenthSlot) {
    const Scenario game;
    writeSpinOff(game);
    // The word "hidden" stands between the rectangle and the label, so neither string can match
    // the dump line of the other state.
    const std::string kNewShown = "rect=110,450,140,40 label=\"New\"";
    const std::string kNewHidden = "rect=110,450,140,40 hidden label=\"New\"";
    // Nine players come from Lua and the tenth through the chooser itself, so the button's own
    // path fills the last slot. The click at (180, 470) is the middle of the button's rectangle,
    // 110 + 140 / 2 and 450 + 40 / 2.
    const RunResult run = game.play(
        "expect-window scripts/mainmenu.lua\n"
        "lua for i = 1, 9 do CreateNewUser('Flyer ' .. i) end\n" +
        openModal("scripts/chooseplayer.lua") + "expect-window scripts/chooseplayer.lua\n" + "expect-dump 500 " +
        kNewShown + "\n" + "type Flyer 10\n" + clickAt(180, 470) + "expect-lua 500 GetNumUsers() == 10\n" +
        "expect-dump 500 " + kNewHidden + "\n" + "expect-label count 10 players");
    EXPECT_TRUE(run.passed());
}

// A name is the player's own text: one that reads like a reference to a string, or holds one, shows as typed in the
// chooser's messages and in the question before a delete.
TEST(SpinOff, ShowsAPlayersNameAsTypedInItsMessages) {
    const Scenario game;
    writeSpinOff(game);
    // Both names exist before the chooser opens, so typing either again brings up the message
    // about a duplicate. The entry is emptied between the two, as typing would otherwise add to
    // the text that is already there.
    const RunResult run = game.play(
        "expect-window scripts/mainmenu.lua\n"
        "lua CreateNewUser('%s%d') CreateNewUser('a%menu_play%b')\n" +
        openModal("scripts/chooseplayer.lua") +
        "expect-window scripts/chooseplayer.lua\n"
        "type %s%d\n" +
        clickAt(180, 470) +
        "expect-lua 500 GetLabel('message') == 'Another player is called %s%d.'\n"
        "lua SetNameField('entry', '')\n"
        "type a%menu_play%b\n" +
        clickAt(180, 470) + "expect-lua 500 GetLabel('message') == 'Another player is called a%menu_play%b.'\n" +
        clickAt(615, 470) +
        "expect-window scripts/deleteverify.lua\n"
        "expect-label title Delete a%menu_play%b?");
    EXPECT_TRUE(run.passed());
}

}  // namespace
}  // namespace kestrel::test
