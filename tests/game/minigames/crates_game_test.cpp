/*
 * Plays the crates minigame through its Lua functions and checks prizes, sounds and the drawn
 * pictures. `PrepareGame` deals the prizes and `SelectPrize` opens a crate by its number, after
 * which frames carry the animation. Since the deal is random, a test first works out which crate
 * will get the prize it wants and gives a window to that one alone. Draw calls therefore belong to
 * a single crate.
 */
#include "game/minigames/crates_game.h"

#include "game/window_types.h"
#include "minigame_fixture.h"
#include "support/gfx/test_fonts.h"

namespace kestrel::game {
namespace {

using Kind = test::DrawCall::Kind;

class CratesGameTest : public test::MinigameFixture {
protected:
    CratesGameTest() {
        for (const char* image : {"box_closed", "box_open", "box_open_mask", "whammy_devil"}) {
            addImage(std::string("image/") + image, 100, 100);
        }
        assets.write("fonts/fertigo.mvec", test::blockFontFile());
    }

    /// Only one crate has a window, and with it a picture. Its middle is at 230, 145 of the canvas.
    void openShowing(int number) {
        open(
            "CratesGame{name='crates', x=100, y=100, w=400, h=300, Window{x=60, y=10, w=200, h=200,"
            "Window{name='select_" +
            std::to_string(number) + "', x=40, y=10, w=60, h=50}}}");
    }

    /// The number of the first crate to which the next `PrepareGame(10000)` deals that prize.
    int crateThatWillHold(std::uint32_t prize) const {
        RandomEngine twin = context.random.choices();
        const auto prizes = dealPrizes(cratesSetup(), 10000, twin);
        return static_cast<int>(std::ranges::find(prizes, prize) - prizes.begin()) + 1;
    }

    /// Opens a game that shows a crate with that prize, and names the crate `n` in Lua.
    void prepareShowing(std::uint32_t prize) {
        const int number = crateThatWillHold(prize);
        openShowing(number);
        context.setGlobal("n", number);
        run("PrepareGame(10000)");
    }

    bool describes(const std::string& part) { return window("crates").describe().find(part) != std::string::npos; }
};

TEST_F(CratesGameTest, HoldsTheTotalWithinItsRange) {
    openShowing(1);
    EXPECT_TRUE(draw().empty());
    // Fractions, negative totals and NaN are accepted; the last two give the same result.
    EXPECT_EQ(eval("PrepareGame(1000.9), PrepareGame(-10), PrepareGame(0/0)"), "4500, 1800, 1800");
    // Totals are held to the largest unsigned 32-bit value, while 3e9 and 4e9, both beyond the
    // signed range, still differ.
    EXPECT_EQ(eval("PrepareGame(1e20) == PrepareGame(4294967295), PrepareGame(3e9) == PrepareGame(4e9)"),
              "true, false");
    // Numbers outside 1 to 21 pay nothing and make no sound, but 21.9 is cut to 21 and opens the
    // last crate.
    EXPECT_EQ(eval("SelectPrize(0), SelectPrize(22), SelectPrize(1e20), SelectPrize(0/0)"), "0, 0, 0, 0");
    EXPECT_EQ(timesSounded("crate_click"), 0);
    run("SelectPrize(21.9)");
    EXPECT_TRUE(describes(" c20=waiting c21=opening/"));
}

TEST_F(CratesGameTest, APickedCrateBurstsOpenOnceAndLeavesItsPrize) {
    prepareShowing(4000);
    ASSERT_EQ(draw().size(), 1U);
    EXPECT_EQ(draw()[0].texturePath, "image/box_closed.png");
    // A 100 pixel picture at scale 0.4, centred on 230, 145.
    EXPECT_EQ(draw()[0].destination, (gfx::RectF{210, 125, 40, 40}));

    EXPECT_EQ(eval("SelectPrize(n)"), "4000");
    for (int tick = 0; tick < 8; ++tick) frame(50);
    // Picking the crate again returns its prize but neither restarts the opening, now at 400 ms,
    // nor clicks a second time.
    EXPECT_EQ(eval("SelectPrize(n, true)"), "4000");
    EXPECT_TRUE(describes("=opening/4000/400"));
    EXPECT_EQ(timesSounded("crate_click"), 1);
    EXPECT_EQ(timesSounded("crate_with_money"), 1);
    EXPECT_EQ(timesLogged("[unimplemented] crate sparkle particles"), 1);

    const auto& calls = draw();
    ASSERT_EQ(calls.size(), 3U);
    EXPECT_EQ(calls[0].texturePath, "image/box_open.png");
    EXPECT_EQ(calls[1].kind, Kind::kGeometry);
    // Four vertices for each character of the amount, so the count tells how long the text is.
    EXPECT_EQ(calls[1].vertices.size(), 4 * std::string("$4,000").size());
    EXPECT_EQ(calls[1].vertices[0].color, gfx::kBlack);
    EXPECT_EQ(calls[2].texturePath, "image/box_open_mask.png");
    EXPECT_EQ(calls[2].destination, (gfx::RectF{205, 120, 50, 50}));
    EXPECT_EQ(calls[2].color.a, 0.5F);

    for (int tick = 0; tick < 8; ++tick) frame(50);
    // After 800 ms box and mask are gone and the amount alone remains.
    ASSERT_EQ(draw().size(), 1U);
    run("PrepareGame(0)");
    EXPECT_EQ(draw().at(0).vertices.size(), 4 * std::string("$100").size()) << "a new deal shows the new prize";
}

TEST_F(CratesGameTest, ARevealedPrizeIsQuietAndRed) {
    prepareShowing(4000);
    // The second argument marks a reveal, and in Lua the number 1 is as true as `true`.
    run("SelectPrize(n, 1)");
    EXPECT_EQ(timesSounded("crate_click"), 1);
    EXPECT_EQ(timesSounded("crate_with_money"), 0);
    EXPECT_EQ(draw().at(1).vertices.at(0).color, (gfx::Color{0.8F, 0.2F, 0, 1}));
}

TEST_F(CratesGameTest, AnEmptyCratePulsesWhenPickedAndStaysSmallWhenRevealed) {
    prepareShowing(0);
    run("SelectPrize(n)");
    // 1500 ms into the pulse the picture is at its full 100 pixels.
    for (int tick = 0; tick < 30; ++tick) frame(50);
    EXPECT_EQ(draw().at(0).destination.w, 100);
    close();

    // The first deal moved the random engine on, so the empty crate has to be found anew.
    prepareShowing(0);
    run("SelectPrize(n, true)");
    advance(300);
    // A revealed empty crate does not animate: its time is still 0 after 300 ms.
    EXPECT_TRUE(describes("=blank/0/0"));
    ASSERT_EQ(draw().size(), 1U);
    EXPECT_EQ(draw()[0].texturePath, "image/whammy_devil.png");
    EXPECT_EQ(draw()[0].destination.w, 25);
    // One sound from the picked crate and one from the revealed one.
    EXPECT_EQ(timesSounded("crate_no_money"), 2);
}

TEST_F(CratesGameTest, TheBonusGameHasMoreCratesAndPlaysFiles) {
    addAudio();
    // Registers the same window name with the bonus setup, so the layout in `openShowing` builds
    // the other game.
    script::registerWindowType<CratesGame>(context, "CratesGame", std::ref(context), std::cref(bonusCratesSetup()));
    // Crate 25 lies beyond the 21 of the ordinary game.
    openShowing(25);
    EXPECT_EQ(window("crates").typeName(), "BonusGame");
    EXPECT_EQ(eval("PrepareGame(0)"), "2100");
    run("SelectPrize(25)");
    EXPECT_EQ(timesLogged("[audio] file sfx/crate_click.ogg"), 1);
}

}  // namespace
}  // namespace kestrel::game
