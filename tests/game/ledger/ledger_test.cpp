/*
 * Runs the ledger's Lua functions against a small scripted game and checks the labels, pictures
 * and sounds that come out. The fixture writes the layout, strings and images, starts the script
 * module, sets `Player` and then grabs the ledger, so a test begins with a ledger that has been
 * filled once. Tests change `Player`, call `RealUpdateLedger` with a section name, and step the
 * clock by 50 ms where something moves. Labels are read back through Lua, pictures from the
 * recorded draw calls.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/natives/registrars.h"
#include "game/world.h"
#include "support/assets/asset_writers.h"
#include "support/gfx/images.h"
#include "support/script/script_fixture.h"

namespace kestrel::game {
namespace {

// The money label reads 'laid out' until its section writes it, which shows whether an update
// touched it.
constexpr std::string_view kLayout = R"(MakeDialog{
    Text{name='day'}, Text{name='money', label='#laid out'}, Text{name='rank'}, Text{name='score'}, Text{name='questText'},
    Bitmap{name='ledger_questgoals'}, Button{name='map_port'}, Button{name='port_map'},
    DookieDropper{name='lima', x=100, w=120, h=120, Text{name='count'}}, DookieDropper{name='kona'}})";

// The second entry of `counts` lands under the key 1, so a number stands among the named keys.
constexpr std::string_view kGame = R"(
    Player = {money=1000, time=3, rank=1, supply={cacao=3}, factories={lima={current='bar', production=35}}}
    _AllProducts = {bar={code='bar', counts={cacao=1, 'a number key'}}})";

class Ledger : public test::ScriptFixture, public testing::Test {
protected:
    Ledger() {
        assets.write("ui/ledger.lua", kLayout);
        // The date pattern puts its second value first, so July and 11 become '11 July'.
        assets.write("strings.xml", test::writeSpreadsheet({{"date_format", "%2% %1%"},
                                                            {"month_7", "July"},
                                                            {"rank_1", "Novice"},
                                                            {"rank_2", "Master"},
                                                            {"score_format", "%1% a week"}}));
        for (const std::string image :
             {"image/badge_button_indicator_complete", "image/badge_button_indicator_incomplete",
              "image/timer_hand_small", "image/factory_idle_help", "items/cacao", "items/bar_big"}) {
            // All pictures are 40 pixels square, so a drawn width of 10 means a scale of 0.25.
            assets.write(image + ".png", test::solidPng(40, 40));
        }
        module.windowTypes.emplace_back("DookieDropper");
        module.worldMaker = [](script::ScriptContext& run) { run.world = std::make_unique<World>(run); };
        module.registrars = {script::registerGameNatives};
        start();
        // `Player` must be set before the grab, since the first labels already hold its values.
        run(kGame);
        run("GrabLedger()");
    }

    void steps(int count) {
        for (int step = 0; step < count; ++step) frame(50);
    }

    bool shown(std::string_view name) { return manager.findByName(name)->isVisible(); }

    // Draws afresh and copies the first call whose texture path has this ending. The result is
    // empty if the picture was not drawn, so `value()` on it throws and fails the test.
    std::optional<test::DrawCall> drawn(std::string_view pathEnd) {
        const auto& calls = draw();
        const auto found =
            std::ranges::find_if(calls, [&](const auto& call) { return call.texturePath.ends_with(pathEnd); });
        return found == calls.end() ? std::nullopt : std::optional(*found);
    }
};

TEST_F(Ledger, EachSectionWritesOnlyItsOwnChildren) {
    const char* const labels =
        "GetLabel('day'), GetLabel('money'), GetLabel('rank'), GetLabel('score'), GetLabel('questText')";
    // The score is money divided by time: 1000 / 3 gives $333.
    EXPECT_EQ(eval(labels), "11 July, laid out, Novice, $333 a week, ");
    EXPECT_FALSE(shown("score"));

    // Time is now 4, yet day and score keep their old text, because the 'rank' section rewrites
    // the rank and merely uncovers the score.
    run("Player.rank = 2 Player.time = 4 RealUpdateLedger('rank', 'x') RealUpdateLedger('other', 'y')");
    EXPECT_EQ(eval(labels), "11 July, laid out, Master, $333 a week, ");
    EXPECT_TRUE(shown("score"));

    // 'newplayer' refreshes all five labels: a week later is 18 July, and 1000 / 4 gives $250.
    run("RealUpdateLedger('newplayer', 'Sail')");
    EXPECT_EQ(eval(labels), "18 July, $1,000, Master, $250 a week, Sail");

    for (const bool inPort : {true, false}) {
        run(inPort ? "RealUpdateLedger('portview')" : "RealUpdateLedger('mapview')");
        EXPECT_EQ(shown("port_map"), inPort);
        EXPECT_EQ(shown("map_port"), !inPort);
    }
}

TEST_F(Ledger, RollsItsMoneyInTwentySteps) {
    run("Player.money = 1500 RealUpdateLedger('money')");
    // The roll covers 500 in twenty steps of 25, so four steps reach 1,100.
    steps(4);
    EXPECT_EQ(eval("GetLabel('money')"), "$1,100");
    // The new roll starts from the 1,100 on display, not from 1,500: 100 / 20 is 5 a step, which
    // leaves 1,005 after 19.
    run("Player.money = 1000 RealUpdateLedger('money')");
    steps(19);
    EXPECT_EQ(eval("GetLabel('money')"), "$1,005");
    steps(3);
    EXPECT_EQ(eval("GetLabel('money')"), "$1,000");
}

TEST_F(Ledger, ShrinksLongAmountsAndRoundsThemToSinglePrecision) {
    // A float near 1e8 holds multiples of 8 and near 1.5e8 multiples of 16, so 99999992 survives
    // while 150000001 becomes 150,000,000.
    const std::pair<std::string, std::string> cases[] = {{"99999992", "$99,999,992"},
                                                         {"150000001", "<font size='25'>$150,000,000</font>"},
                                                         {"1e9", "<font size='22'>$1,000,000,000</font>"},
                                                         {"137438953472", "<font size='20'>$137,438,953,472</font>"}};
    for (const auto& [money, text] : cases) {
        run("Player.money = " + money + " RealUpdateLedger('money')");
        // Two steps more than a roll takes, so the label has settled.
        steps(22);
        EXPECT_EQ(eval("GetLabel('money')"), text);
    }
}

TEST_F(Ledger, TheBadgeBlinksThreeTimesAndSoundsOncePerFlash) {
    run("SetLedgerQuestIndicator('flash')");
    EXPECT_EQ(timesSounded("quest_requirements_met"), 0);
    run("SetLedgerQuestIndicator('off')");
    steps(1);
    // The leading underscore matters in these endings: 'complete.png' alone would match both
    // badges.
    EXPECT_TRUE(drawn("_incomplete.png"));

    run("SetLedgerQuestIndicator('flash') SetLedgerQuestIndicator('flash')");
    std::string blinks;
    // Samples before it steps, so the first character is the badge at the moment of the call. Each
    // gap of five dots is 250 ms, and the second 'flash' neither restarts the blinking nor adds a
    // sound.
    for (int step = 0; step < 33; ++step, steps(1)) blinks += drawn("_complete.png") ? '#' : '.';
    EXPECT_EQ(blinks, "#.....#####.....#####.....#######");
    EXPECT_EQ(timesSounded("quest_requirements_met"), 1);
}

TEST_F(Ledger, AProductionDisplayShowsItsFactory) {
    EXPECT_FALSE(shown("kona"));
    EXPECT_EQ(eval("GetLabel('count')"), "35");
    EXPECT_EQ(drawn("bar_big.png").value().destination, (gfx::RectF{113, 81, 10, 10}));
    EXPECT_EQ(drawn("cacao.png").value().destination, (gfx::RectF{147.5, 45.5, 25, 25}));
    // The bar is centred on x 160, the middle of a display that starts at 100 and is 120 wide.
    EXPECT_EQ(recorder.callsOf(test::DrawCall::Kind::kFill).back().destination, (gfx::RectF{152, 34, 16, 21}));
    EXPECT_FALSE(drawn("idle_help.png"));

    // Even a `false` entry brings kona up, 3e9 is held to the largest 32-bit integer, and an
    // unknown product leaves the earlier picture in place.
    run("Player.factories = {kona=false, lima={current='unknown', production=3e9, stall=1}} "
        "RealUpdateLedger('factory')");
    EXPECT_TRUE(shown("kona"));
    EXPECT_TRUE(
        manager.findByName("lima")->describe().ends_with(R"( product="unknown" production=2147483647 stalled)"));
    EXPECT_TRUE(drawn("bar_big.png"));
    EXPECT_EQ(drawn("idle_help.png").value().destination, (gfx::RectF{140, 16, 40, 40}));
    EXPECT_EQ(drawn("idle_help.png").value().color.a, 0.75);
}

TEST_F(Ledger, AnnouncedProductionTurnsTheHandAndPopsTheProduct) {
    run("AnimateProduction()");
    steps(20);
    EXPECT_FLOAT_EQ(drawn("hand_small.png").value().rotation, 180);
    // After 1000 ms the product has grown to 335/666 of its final 10 pixels, about 5.
    EXPECT_FLOAT_EQ(drawn("bar_big.png").value().destination.w, 40 * 335 * 0.25F / 666);
    steps(25);
    EXPECT_EQ(drawn("bar_big.png").value().destination.w, 10);
}

TEST_F(Ledger, SurvivesAPlayerWhoseFieldsRaiseErrors) {
    // Any read of a `Player` field now raises an error, and the score must fall back to zero.
    run("Player = setmetatable({}, {__index = function() error('no') end}) RealUpdateLedger('newplayer')");
    steps(1);
    EXPECT_EQ(eval("GetLabel('score')"), "$0 a week");
    run("EnableWindow('lima', true)");
    EXPECT_TRUE(drawn("cacao.png"));
}

}  // namespace
}  // namespace kestrel::game
