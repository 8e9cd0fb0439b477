/*
 * Calls the first game's script natives from Lua and checks their results, their log lines and
 * what they change in the context, the world, the user store and the windows. The base fixture
 * starts the game and empties the log in its constructor, so a test sees just the lines it causes.
 * State often crosses sides: a test sets the generator state, a config value or a preference from
 * C++ and reads the effect through eval, or runs a script and inspects the C++ object. The window
 * tests add widgets on one or two modal layers to show which of them a name reaches.
 */
#include "games/orv1/natives/natives.h"

#include "orv1_fixture.h"
#include "sdk/user/user_store.h"
#include "ui/widgets/bitmap_window.h"
#include "ui/widgets/button_window.h"
#include "ui/widgets/text_window.h"

namespace kestrel::test {
namespace {

/// The state after which the generator draws its largest number.
constexpr std::uint32_t kBeforeLargestDraw = 4028364353U;

class Orv1Natives : public Orv1Fixture {
protected:
    Orv1Natives() {
        startOrv1();
        takeLog();
    }
};

TEST_F(Orv1Natives, UtilitiesAnswerAsTheGameExpects) {
    // Results are joined with a comma and a space. The entry ", false" thus holds an empty string
    // and a false, and the third call adds nothing because it returns no value. Despite its name
    // UtilMathFloor cuts towards zero (-2.7 gives -2), takes numeric strings and turns NaN into 0.
    const std::pair<std::string, std::string> cases[] = {
        {"UtilMathFloor(-2.7), UtilMathFloor('3.9'), UtilMathFloor(0/0)", "-2, 3, 0"},
        // A number of any size, not an int.
        {"UtilMathFloor(5e9), UtilMathFloor(-2500000000.5)", "5000000000, -2500000000"},
        {"UtilDollars(1234567), UtilDollars(-1), UtilDollars('12')", "$1,234,567, -$1, $12"},
        {"UtilNextSaveFile(), UtilCheckCrossSell(1), UtilMathSeedRandom(5)", ", false"},
        {"GetCurrentUserMode()", "empire"},
        {"SetupXSell(), LaunchGameLink()", "nil, nil"},
    };
    for (const auto& [calls, results] : cases) EXPECT_EQ(eval(calls), results) << calls;
}

TEST_F(Orv1Natives, RandomNumbersComeFromTheWorldAndStayInRange) {
    // The draw is scaled as (high - low + 1) x draw / 32767 + low: 6 x 41 / 32767 + 1 is about
    // 1.008, cut to 1.
    EXPECT_EQ(eval("UtilMathRandom(1, 6)"), "1");  // the first draw is 41
    // Each draw moves the state on, so it has to be set again before every call that needs the
    // largest number. That draw gives 6 x 32767 / 32767 + 1 = 7, one past the range, and must be
    // held to 6.
    world().randomState = kBeforeLargestDraw;
    EXPECT_EQ(eval("UtilMathRandom(1, 6)"), "6");
    world().randomState = kBeforeLargestDraw;
    // A range given backwards is not refused, and not held either: -4 x 32767 / 32767 + 6.
    EXPECT_EQ(eval("UtilMathRandom(6, 1)"), "2");
    world().randomState = kBeforeLargestDraw;
    // With a fractional bound the same draw gives 6.5 + 1 = 7.5, which still has to end as 6.
    EXPECT_EQ(eval("UtilMathRandom(1, 6.5)"), "6");
    // The bounds are not cut before the draw: 1000.1 x 41 / 32767 + 0.9 is 2.15.
    world().randomState = game::kCongruentialStart;
    EXPECT_EQ(eval("UtilMathRandom(0.9, 1000)"), "2");
    // Without a world there is no generator to draw from, so the answer is the lower bound, cut to
    // a whole number: 3.7 gives 3.
    context.world.reset();
    EXPECT_EQ(eval("UtilMathRandom(3, 9), UtilMathRandom(3.7, 9)"), "3, 3");
}

TEST_F(Orv1Natives, TheCheatModeIsAnyNumberButZero) {
    const std::pair<const char*, const char*> cases[] = {
        {"2abc", "true"}, {"abc", "false"}, {"0", "false"}, {"", "false"}, {" -1", "true"}};
    // The leading number of the text counts, after blanks and a sign: "2abc" reads as 2 and " -1"
    // as -1, while text with no number reads as 0.
    for (const auto& [value, answer] : cases) {
        context.config.values["cheatmode"] = value;
        EXPECT_EQ(eval("UtilCheckCheatMode()"), answer) << value;
    }
}

TEST_F(Orv1Natives, EachModeHasItsSaveSlot) {
    // A player has to exist first, since saving without one stores nothing.
    run("CreateNewUser('Ann')");
    takeLog();
    run("SaveGameString('empire', 'main game') SaveGameString('free', 'free game')");
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"[save] saved empire: 9 bytes", "[save] saved free: 9 bytes"}));
    // The exact text 'empire' selects the one slot. Anything else, including nil, the empty string
    // and another case, falls to the free slot.
    const std::pair<const char*, const char*> cases[] = {
        {"'empire'", "main game"}, {"''", "free game"}, {"nil", "free game"}, {"'Empire'", "free game"}};
    for (const auto& [mode, text] : cases) EXPECT_EQ(eval(std::string("LoadGameString(") + mode + ")"), text) << mode;
    EXPECT_EQ(takeLog().front(), "[save] load empire: 9 bytes");
    EXPECT_TRUE(context.gameSaved);
}

TEST_F(Orv1Natives, WithoutAPlayerNothingIsSavedOrLogged) {
    // The save is dropped without a line, whereas the load below does log that it found nothing.
    run("SaveGameString('empire', 'x')");
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(eval("LoadGameString('empire')"), "");
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"[save] load empire: empty"}));
    EXPECT_FALSE(context.gameSaved);
}

TEST_F(Orv1Natives, TheUserModeIsThePlayersPreference) {
    run("CreateNewUser('Ann')");
    // This overrides the "empire" that the same native answers when there is no player.
    context.userStore->setPref("mode", "free");
    EXPECT_EQ(eval("GetCurrentUserMode()"), "free");
    // One player exists, so index 0 is renamed and index 5 is refused with a log line. The mode is
    // cut to a whole number before it is stored as text: 2.9 becomes "2".
    run("ChangeUserName(0, 'Bea') ChangeUserName(5, 'Cy') SetCurrentGameMode(2.9)");
    EXPECT_EQ(context.userStore->userName(0), "Bea");
    EXPECT_EQ(context.userStore->pref("gamemode"), "2");
    EXPECT_EQ(timesLogged("[user] ChangeUserName: rejected (index 5 or the name)"), 1);
}

TEST_F(Orv1Natives, ForwardersWithoutTheirWindowWarnOnce) {
    // The warning is kept per native, not per window: RollDice and StopDie lack the same window,
    // yet each gets its own line.
    run("RollDice(5) RollDice(5) StopDie() UpdatePlayerButtons(0) UpdatePlayerButtons(0)");
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"[orv1] RollDice: no DiceGame window, ignored",
                                                   "[orv1] StopDie: no DiceGame window, ignored",
                                                   "[orv1] UpdatePlayerButtons: no ChoosePlayer window, ignored"}));
}

TEST_F(Orv1Natives, TheStubsCountTheirCalls) {
    // The count goes up with each call, but the log line appears on the first one alone.
    run("SubmitToServer() SubmitToServer() UtilToClipboard('x')");
    EXPECT_EQ(context.unimplementedCounts["SubmitToServer"], 2);
    EXPECT_EQ(takeLog(),
              (std::vector<std::string>{"[unimplemented] SubmitToServer", "[unimplemented] UtilToClipboard"}));
}

class Orv1WindowNatives : public Orv1Natives {};

TEST_F(Orv1WindowNatives, TextsGoToEveryTextWindowOfTheName) {
    auto& lower = add<ui::TextWindow>("Text", {{"name", "title"}});
    auto& picture = add<ui::BitmapWindow>("Bitmap", {{"name", "title"}});
    manager.pushModal("dialog");
    auto& upper = add<ui::TextWindow>("Text", {{"name", "title"}});
    // Both layers are searched, so the window under the modal gets the text too. The bitmap shares
    // the name but is not a text window and must stay without a label.
    run("UtilSetGlobalString('title', 'Hello') UtilSetGlobalString('', 'x')");
    EXPECT_EQ(lower.label(), "Hello");
    EXPECT_EQ(upper.label(), "Hello");
    EXPECT_FALSE(picture.hasLabel());

    // Channels left out of the table become 1, and a name that no window has is passed over.
    run("UtilSetTextColor('title', {0.5}) UtilSetTextColor('absent', {0})");
    EXPECT_EQ(upper.textStyle().color, (gfx::Color{0.5F, 1, 1, 1}));
    // A numeric string is accepted and a bad entry becomes 1. The fourth value has no effect here:
    // alpha stays 1.
    run("UtilSetTextColor('title', {0.1, '0.2', 'x', 0.4})");
    EXPECT_EQ(lower.textStyle().color, (gfx::Color{0.1F, 0.2F, 1, 1}));
    run("UtilSetTextColor('title', 'red')");
    EXPECT_EQ(lower.textStyle().color, (gfx::Color{1, 1, 1, 1}));
    EXPECT_EQ(timesLogged("[lua-arg] UtilSetTextColor arg 2: expected table, got string"), 1);
}

TEST_F(Orv1WindowNatives, ShowingAndPlacingActOnTheUpperWindow) {
    auto& lower = add<ui::TextWindow>("Text", {{"name", "panel"}});
    auto& only = add<ui::TextWindow>("Text", {{"name", "below"}});
    manager.pushModal("dialog");
    auto& upper = add<ui::TextWindow>("Text", {{"name", "panel"}});
    // Unlike the text natives, these look in the top layer alone, so 'below' keeps its x of 0.
    // Coordinates are cut towards zero: 10.9 gives 10 and -3.5 gives -3.
    run("UtilDisableWindow('panel') UtilPositionWindow('panel', 10.9, -3.5) UtilPositionWindow('below', 5, 5)");
    EXPECT_FALSE(upper.isVisible());
    EXPECT_TRUE(lower.isVisible());
    EXPECT_EQ(upper.rect.x, 10);
    EXPECT_EQ(upper.rect.y, -3);
    EXPECT_EQ(only.rect.x, 0);
    run("UtilEnableWindow('panel')");
    EXPECT_TRUE(upper.isVisible());
}

TEST_F(Orv1WindowNatives, ATabSwitchesItsRadioGroup) {
    auto& first = add<ui::ButtonWindow>("Button", {{"name", "tab1"}, {"type", 2}, {"beginGroup", true}});
    auto& second = add<ui::ButtonWindow>("Button", {{"name", "tab2"}, {"type", 2}});
    // The second button opens no group of its own, so it shares the first one's, and switching it
    // on has to release tab1.
    run("UtilSetButtonOn('tab1') UtilSetLedgerTab('tab2')");
    EXPECT_FALSE(first.toggleState());
    EXPECT_TRUE(second.toggleState());
}

}  // namespace
}  // namespace kestrel::test
