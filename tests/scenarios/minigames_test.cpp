/*
 * Plays the minigames, the score table and the recipe designer, each in a scene that the test
 * writes as Lua. A test adds its pictures and its scene first and then plays a script, because the
 * program reads them from the game's folder. Pictures of one flat colour let a single pixel tell
 * which one was drawn where. Plays within a test share the folder, so scores carry over and a new
 * screenshot replaces the last.
 */
#include <gtest/gtest.h>

#include <set>

#include "support/app/scenario.h"
#include "support/gfx/images.h"
#include "support/gfx/test_fonts.h"

namespace kestrel::test {
namespace {

constexpr Rgba kBrown{150, 100, 40, 255};
constexpr Rgba kYellow{255, 255, 0, 255};

/// A game whose main window is a grey background under the windows that a test describes.
class Minigames : public testing::Test {
protected:
    Minigames() {
        game.write({"ui/mainloop.lua", "return function() DoMainWindow('ui/scene.lua') end"});
        game.write({"fonts/fertigo.mvec", fontFile()});
    }

    // The grey rectangle is made before the test's own Lua runs, so the windows of the test lie
    // over it. The default style gives a font to texts that name none.
    void setScene(const std::string& lua) const {
        game.write({"ui/scene.lua",
                    "SetDefaultStyle{font={'fonts/fertigo.mvec', 16, {0, 0, 0, 1}}}"
                    "MakeDialog{Rectangle{w=800, h=600, color={0.8, 0.8, 0.8, 1}}}\n" +
                        lua});
    }

    void addImage(const std::string& name, int side, Rgba colour) const {
        game.write({name + ".png", solidPng(side, side, colour)});
    }

    /// A script's line that saves the picture for `pixel`.
    std::string screenshot() const { return "\nscreenshot-logical " + game.path("shot.png") + "\n"; }
    // Loads shot.png anew on each call, so it needs a play with screenshot() before it.
    Rgba pixel(int x, int y) const { return pixelAt(game.image("shot.png"), x, y); }

    Scenario game;
};

TEST_F(Minigames, TheSlotsStopOnTheAskedSymbolsAndCallBackInOrder) {
    addImage("items/cherry_big", 56, kRed);
    addImage("items/lime_big", 56, kGreen);
    addImage("items/plum_big", 56, kBlue);
    addImage("glitz/dollars_big", 16, kYellow);
    // The callbacks append to the global `calls`, which records their order as well as their
    // number. With closeOnStop set, onstopped closes the very window that is calling it.
    game.write({"ui/slots.lua", R"(
        MakeDialog{SlotMachine{x=200, y=50, w=400, h=500, options={'cherry', 'lime', 'plum'},
            wheel1={x=140, y=150}, wheel2={x=170, y=150}, wheel3={x=200, y=150}, wheel4={x=230, y=150},
            onstopped=function()
                calls = calls .. 'stopped '
                if closeOnStop then PopModal('ui/slots.lua') end
            end,
            onpayout=function() calls = calls .. 'payout ' end}})"});
    setScene("calls = ''");

    // The first four numbers of StartSlots pick each wheel's symbol, counted from 1 in `options`:
    // 3, 1, 2, 3 is plum, cherry, lime, plum. In the second spin the window closes at the stop,
    // yet the payout callback must still come, and StopSlots must bear being called with the
    // window gone.
    EXPECT_TRUE(game.play(R"(
        lua DisplayDialog{'ui/slots.lua'}
        expect-window ui/slots.lua
        lua StartSlots(3, 1, 2, 3, 4)
        expect-lua 6000 calls == 'stopped '
        wait 1000)" + screenshot() +
                          R"(
        expect-lua 2200 calls == 'stopped payout '
        lua calls = '' closeOnStop = true StartSlots(1, 1, 1, 1, 50)
        expect-lua 6000 calls == 'stopped payout '
        lua StopSlots())")
                    .passed());
    // A wheel's place is relative to its machine: wheel1 at (140,150) in a machine at (200,50)
    // shows at (340,200).
    EXPECT_EQ(pixel(340, 200), kBlue);
    EXPECT_EQ(pixel(370, 200), kRed);
    EXPECT_EQ(pixel(400, 200), kGreen);
    EXPECT_EQ(pixel(430, 200), kBlue);
    // dollars_big is the only yellow picture here, so this shows that it was drawn.
    EXPECT_LT(colorDistance(pixel(385, 299), kYellow), 20);
}

TEST_F(Minigames, TheCratesAddUpToWhatWasPrepared) {
    addImage("image/box_closed", 150, kBrown);
    addImage("image/box_open", 150, kYellow);
    addImage("image/whammy_devil", 60, kRed);
    // The buttons form three rows of seven. Button 9 has Mod(8, 7) = 1 and Floor(8 / 7) = 1, so it
    // lies at (170,270). Each one adds what SelectPrize returns to `found`, to be held against the
    // total from PrepareGame.
    setScene(R"(
        found = 0
        local crates = {w=800, h=600}
        for i = 1, 21 do
            local number = i
            table.insert(crates, Button{name='select_' .. i, x=70 + Mod(i - 1, 7) * 100, y=170 + Floor((i - 1) / 7) * 100,
                w=60, h=60, command=function() found = found + SelectPrize(number) end})
        end
        MakeDialog{CratesGame(crates)}
        total = PrepareGame(12345))");

    std::string script = "expect-dump 100 prepared c1=waiting\n";
    // The first row is opened by real clicks on the buttons' centres: 70 + 30 across and 170 + 30
    // down for the first.
    for (int column = 0; column < 7; ++column) {
        script += "click " + std::to_string(100 + 100 * column) + " 200\nwait 150\n";
    }
    // The second row is opened from Lua, and the picture is taken before the third. Until that
    // last row is open the sum has to stay below the total.
    script += "lua for i = 8, 14 do found = found + SelectPrize(i, true) end\nwait 900" + screenshot() + R"(
        expect-lua 0 found > 0 and found < total
        lua for i = 15, 21 do found = found + SelectPrize(i, true) end
        expect-lua 100 found == total)";
    EXPECT_TRUE(game.play(script).passed());
    // Two pixels inside the corners of crate 1, which was clicked, and of crate 15 at (70,370),
    // which is still closed in the picture.
    EXPECT_NE(pixel(72, 172), kBrown);
    EXPECT_EQ(pixel(72, 372), kBrown);
}

TEST_F(Minigames, ScoresOfOneRunAreInTheRowsOfTheNext) {
    // Each row has four texts, named by prefix and number: `1`, `name1`, `score1` and `info1`. The
    // order of pairs does not matter, since each text carries its own place.
    setScene(R"(
        local rows = {x=50, y=100, w=700, h=400}
        for row = 1, 10 do
            for prefix, x in pairs{[''] = 0, name = 40, score = 220, info = 400} do
                table.insert(rows, Text{name=prefix .. row, x=x, y=row * 30, w=prefix == 'info' and 300 or 170, h=24})
            end
        end
        MakeDialog{HiscoreWindow(rows)})");

    ASSERT_TRUE(game.play(R"(
        expect-dump 100 state=0 rows=0
        lua CreateNewUser('Ann') LogScore(45000, '2-120-9000', '')
        lua CreateNewUser('Bartholomew Featherstonehaugh') LogScore(1250000, '3-80-200000', '')
        wait 50)")
                    .passed());
    // A new run finds both scores in the folder. The higher one was logged last but must come
    // first, so the rows are sorted by score.
    EXPECT_TRUE(game.play(R"(
        expect-dump 100 state=0 rows=2
        expect-label name1 Bartholomew Featherstonehaugh
        expect-label 2 2.
        expect-label name2 Ann
        expect-lua 0 ScoreAvailable())")
                    .passed());
}

TEST_F(Minigames, WithoutAServerEveryRequestEndsInTheOfflineError) {
    setScene(R"(
        MakeDialog{HiscoreWindow{w=800, h=600, Text{name='error', w=600, h=40}, Text{name='server', y=50, w=100, h=40},
            SignEditor{name='sign'}, CurveEditor{name='curve'}}})");

    // `early` is taken in the same line as SubmissionDone, because the state moves on from 1 to 5
    // soon afterwards. Of the two editors it is only asked that they can be made and show up in
    // the dump.
    const RunResult run = game.play(R"(
        expect-dump 100 state=0 rows=0
        lua SubmissionDone(true) early = GetState()
        expect-lua 0 early == 1
        expect-dump 0 state=1
        expect-lua 100 GetState() == 5
        expect-label error Unable to connect to server. Please try again later.
        lua UpdateText() LaunchPrivacyPolicy() LaunchPrivacyPolicy()
        expect-dump 0 SignEditor
        expect-dump 0 CurveEditor)",
                                    {"--config", "hiscorelocal=0"});
    EXPECT_TRUE(run.passed());
    const std::string_view policy = "[unimplemented] LaunchPrivacyPolicy (offline; no browser is opened)";
    const std::size_t first = run.out.find(policy);
    // Has to stop the test here: npos + 1 is 0, so the next search would start from the beginning
    // again.
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(run.out.find(policy, first + 1), std::string::npos);
}

TEST_F(Minigames, TheDesignerStepsThroughOptionsFoundAsFiles) {
    addImage("Custom/Bar/Layer1_Dark", 200, kBrown);
    addImage("Custom/Bar/Layer1_White", 200, kOpaqueWhite);
    // A highlight goes with its picture and is no option of its own: layer1 counts 2, for Dark and
    // White.
    addImage("Custom/Bar/Layer1_White_highlight", 40, kYellow);
    addImage("Custom/Bar/Layer2_Mint", 100, kGreen);
    setScene(R"(
        function SetRecipeTint(layer, tint) tinted = tint end
        chosen = 0
        local function picture(name, x) return BitmapTint{name=name, x=x, y=100} end
        MakeDialog{RecipeDesigner{w=800, h=600,
            picture('display_layer0', 400), picture('display_highlight0', 400), picture('display_layer1', 450),
            picture('option_layer0', 100), picture('option_highlight0', 100),
            Button{x=100, y=400, w=50, h=50, command=function() chosen = SetLayer(0, chosen + 1) end}}}
        SetRecipeType('bar')
        SetLayer(1, 0)
        BTSetTint('display_layer0', {0, 0, 1}))");

    // The first click asks for option 1, white, and the second for option 2, which is past the end
    // and wraps round to dark. Lua counts layers from 0 and the dump from 1. Layers 3 and 4 have
    // no files and still count one option.
    EXPECT_TRUE(game.play(R"(
        expect-dump 100 layer1=0/2 layer2=0/2 layer3=0/1 layer4=0/1
        click 120 420
        expect-lua 100 GetLayerImage(0) == 'bar/layer1_white')" +
                          screenshot() + R"(
        click 120 420
        expect-lua 100 GetLayerImage(0) == 'bar/layer1_dark'
        lua RandomDesign()
        expect-lua 300 tinted and GetLayerImage(1) == '')")
                    .passed());
    // Taken while white was chosen. Only display_layer0 was tinted, so its white turns blue at
    // (590,290), while its highlight stays yellow and the option's copy of the same picture stays
    // white.
    EXPECT_EQ(pixel(410, 110), kYellow);
    EXPECT_EQ(pixel(500, 150), kGreen);
    EXPECT_EQ(pixel(590, 290), kBlue);
    EXPECT_EQ(pixel(190, 190), kOpaqueWhite);
}

TEST_F(Minigames, TheSameSeedGivesTheSameFireworks) {
    addImage("glitz/firework_blue", 16, kBlue);
    addImage("glitz/firework_red", 16, kRed);
    addImage("glitz/firework_yellow", 16, kYellow);
    addImage("glitz/firework_green", 16, kGreen);
    setScene("MakeDialog{FireworksWindow{x=200, w=600, h=600}} StartFireworks()");

    // A set of whole files: seeds 4, 5, 4 must leave two. Three would mean that a seed does not
    // repeat its picture, and one that the seed changes nothing.
    std::set<std::string> pictures;
    for (const char* seed : {"4", "5", "4"}) {
        ASSERT_TRUE(game.play("wait 1100\nexpect-dump 0 fireworks=9" + screenshot(), {"--seed", seed}).passed());
        pictures.insert(game.folder().read("shot.png"));
    }
    EXPECT_EQ(pictures.size(), 2U);
}

}  // namespace
}  // namespace kestrel::test
