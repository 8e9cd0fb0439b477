/*
 * Covers the credits, the finale and the hiscore window, and checks that the type names of the
 * game create their own windows. The credits and hiscore checks feed in files, config values,
 * strings and preferences and read back the resulting text. The finale is tested twice: directly,
 * with a constant generator that makes its motion predictable, and inside the game, where drawing
 * moves it forward by its window clock.
 */
#include "games/orv1/windows/credits_window.h"
#include "games/orv1/windows/finale_window.h"
#include "games/orv1/windows/hiscore_window.h"
#include "sdk/user/hiscore_tables.h"
#include "sdk/user/user_store.h"
#include "ui/placeholder_window.h"
#include "ui/widgets/text_window.h"
#include "window_fixture.h"

namespace kestrel::test {
namespace {

using game::orv1::creditsWithVersion;
using game::orv1::FinaleWindow;

// The version is what follows the first comma, or the whole value when there is none, so "x,"
// leaves it empty. A line break is put between text and version only if the text is not empty and
// does not already end in one.
TEST(Orv1Credits, EndWithTheVersionAfterTheFirstComma) {
    const struct {
        const char* text;
        const char* version;
        const char* credits;
    } cases[] = {
        {"Made by us.", "1.0.3,2007", "Made by us.\nOrvanti version 2007\n"},
        {"Made by us.\n", "1.0.3", "Made by us.\nOrvanti version 1.0.3\n"},
        {"", "x,", "Orvanti version \n"},
        {"a\nb", "", "a\nb\nOrvanti version \n"},
    };
    for (const auto& c : cases) EXPECT_EQ(creditsWithVersion(c.text, c.version), c.credits) << c.text;
}

class Orv1ClosingWindows : public Orv1WindowTest {
protected:
    Orv1ClosingWindows() {
        // The file is written without the "assets/" prefix. The credits test then asks for it both
        // with and without that prefix.
        assets.write("data/credits.txt", "Cocoa: Ann");
        startGame();
    }
};

TEST_F(Orv1ClosingWindows, CreditsReadTheirFileWithoutTheAssetsFolder) {
    script::setConfigValue(context.config, "gameversion", "1.2,2008");
    open("CreditsWindow{name='credits', w=400, h=300, columnwidth=180, file='assets/data/credits.txt'}");
    auto& credits = window<game::orv1::CreditsWindow>("credits");
    EXPECT_EQ(credits.readText({.file = "assets/data/credits.txt"}), "Cocoa: Ann\nOrvanti version 2008\n");
    EXPECT_EQ(credits.readText({.file = "data/credits.txt"}), "Cocoa: Ann\nOrvanti version 2008\n");
    EXPECT_EQ(credits.readText({.file = "assets/missing.txt"}), std::nullopt);
}

TEST_F(Orv1ClosingWindows, TheFinaleThrowsTheSameWayWithoutAWorld) {
    // A generator that returns 1 at each call gives the items the same speed and picture, so the
    // positions below can be worked out by hand.
    FinaleWindow finale(manager, [] { return 1; });
    for (const auto& item : finale.items()) {
        EXPECT_EQ(item.vx, -5);
        EXPECT_EQ(item.vy, -6);
        EXPECT_EQ(item.picture, 1);
    }
    EXPECT_EQ(finale.step(), 0);
    EXPECT_EQ(finale.items()[0].x, 395);
    EXPECT_EQ(finale.items()[0].y, 244);
    // One step adds 0.08 to the vertical speed: -6 becomes -5.92.
    EXPECT_FLOAT_EQ(finale.items()[0].vy, -5.92F);
    int thrown = 0;
    for (int i = 0; i < 100; ++i) thrown += finale.step();
    EXPECT_EQ(thrown, 60) << "each leaves on the left once in the first second";
    // Without a new throw the item would be at 395 - 500 = -105. It was thrown again on the way,
    // is back at 395 after 93 of these steps, and the last 7 bring it to 360.
    EXPECT_EQ(finale.items()[0].x, 395 - 5 * (100 - 93));
}

TEST_F(Orv1ClosingWindows, TheFinaleCatchesUpOnItsClockAtEachDraw) {
    open("Finale{name='finale', w=800, h=600}");
    auto& finale = window<FinaleWindow>("finale");
    EXPECT_NE(finale.items()[0].vx, -5) << "the world's generator";
    // The first draw sets the point from which ticks count, so the clock is read right after it
    // and not when the window opens.
    drawn();
    const double startMs = manager.windowClock(finale);
    advance(1000);
    drawn();
    // A tick lasts 10 ms, so about 1000 ms give about 100 ticks. The exact number is taken from
    // the window clock because time advances in frames.
    const auto ticks = static_cast<long long>((manager.windowClock(finale) - startMs) / 10);
    EXPECT_GE(ticks, 99);
    EXPECT_TRUE(finale.describe().starts_with(" tick=" + std::to_string(ticks) + " ")) << finale.describe();
}

TEST_F(Orv1ClosingWindows, HiscoresShowMoneyAndTheGameMode) {
    context.strings.set(assets::StringTarget::kGame, "formatScore", "Score %1%");
    context.strings.set(assets::StringTarget::kGame, "free_mode", "Free play");
    context.strings.set(assets::StringTarget::kGame, "empire_mode", "Empire");
    // A picture of the same name comes first in the walk; the caption is the text window below it.
    open("HiscoreWindow{name='scores', w=400, h=300, Bitmap{name='gamemode', Text{name='gamemode', w=100, h=20}}}");
    auto& scores = window<game::orv1::HiscoreWindow>("scores");
    // The lookup by name yields the outer picture, so the caption has to be reached as its first
    // child.
    auto& caption = dynamic_cast<ui::TextWindow&>(*window("gamemode").children.front());
    // Money is capped at 999,999,999 before it is grouped and put into the format string.
    EXPECT_EQ(scores.formatScore({.score = 1500000000}), "Score $999,999,999");
    EXPECT_EQ(scores.formatScore({.score = 1234}), "Score $1,234");
    EXPECT_EQ(caption.label(), "Empire");
    // The preference is compared as text: "0" means Empire, while "00" does not, although both are
    // zero as numbers. The check before the loop shows Empire with no preference set here.
    for (const auto& [mode, text] : {std::pair{"00", "Free play"}, {"1", "Free play"}, {"0", "Empire"}}) {
        context.userStore->setPref("gamemode", mode);
        scores.buildTable();
        EXPECT_EQ(caption.label(), text) << mode;
    }
}

TEST_F(Orv1ClosingWindows, EveryTypeOfTheGameMakesItsOwnWindow) {
    const char* types[] = {"SimpleAnimation", "Frame",         "DynamicWindow", "ChoosePlayer", "MapScreen",
                           "OptionsDialog",   "CreditsWindow", "FactoryGame",   "DiceGame",     "Logo",
                           "Finale",          "HiscoreWindow", "Rollover"};
    std::string windows;
    for (const char* type : types) windows += std::string(type) + "{name='" + type + "_window', w=10, h=10}, ";
    open(windows + "XSellWindow{name='xsell'}");
    for (const char* type : types) EXPECT_EQ(window(std::string(type) + "_window").typeName(), type);
    // This type has no window of its own. The placeholder made for it still reports the type name
    // it was asked for.
    EXPECT_TRUE(dynamic_cast<ui::PlaceholderWindow*>(&window("xsell")));
    EXPECT_EQ(window("xsell").typeName(), "XSellWindow");
}

}  // namespace
}  // namespace kestrel::test
