/*
 * Checks the money roll and the quest panel's slide first as plain arithmetic, then through
 * ledgers built by scripts. Money, tab, mode and hint live in one LedgerState in the game's world,
 * and the ledger windows on the dialogs display it. Scripts change that state through calls such
 * as UpdateBadge and ResetLedger, and the ledgers' timers move the shown values towards their
 * targets. Tests therefore call advance() before they read a rolled amount or the panel's place.
 */
#include <gtest/gtest.h>

#include "games/orv2/ledger.h"
#include "games/orv2/module.h"
#include "games/orv2/orv2_world.h"
#include "support/script/script_fixture.h"
#include "ui/widgets/button_window.h"
#include "ui/widgets/text_window.h"

namespace kestrel::game::orv2 {
namespace {

// The step is a seventh of the gap, cut to a whole number: 5000 / 7 gives 714. Seven steps reach
// 4998, and the eighth is cut to 2 so that it lands on 5000. After that rollMoney() returns false,
// which ends the loop.
TEST(Orv2LedgerMoney, RollsInSeventhsAndClampsTheLastStep) {
    LedgerState state;
    EXPECT_TRUE(state.setMoneyTarget(5000));
    EXPECT_FALSE(state.setMoneyTarget(5000.7)) << "cut to the same whole amount";
    std::vector<double> shown;
    while (state.rollMoney()) shown.push_back(state.moneyShown);
    EXPECT_EQ(shown, (std::vector<double>{714, 1428, 2142, 2856, 3570, 4284, 4998, 5000}));
    // A negative target becomes 0, and the step is worked out anew from the amount now shown: (0 -
    // 5000) / 7 gives -714.
    state.setMoneyTarget(-3);
    EXPECT_EQ(state.moneyTarget, 0);
    EXPECT_EQ(state.moneyStep, -714);
    state.setMoneyTarget(1e300);
    EXPECT_EQ(state.moneyTarget, LedgerState::kMaxMoney);
}

// The step is half the distance between the two ends, not half of what is left: 53 / 2 gives 26.
// From 53 the panel goes to 27, then 1, and the next step would pass 0, so it stops there. On the
// way down 52 + 26 is cut to 53 in the same way.
TEST(Orv2LedgerQuestPanel, SlidesHalfTheGapAtATimeAndNeverPast) {
    std::vector<int> ys{53};
    while (ys.size() < 6) ys.push_back(slideQuestPanel(ys.back(), 0, 53, true));
    EXPECT_EQ(ys, (std::vector<int>{53, 27, 1, 0, 0, 0}));
    EXPECT_EQ(slideQuestPanel(0, 0, 53, false), 26);
    EXPECT_EQ(slideQuestPanel(26, 0, 53, false), 52);
    EXPECT_EQ(slideQuestPanel(52, 0, 53, false), 53);
    EXPECT_EQ(slideQuestPanel(40, 10, 10, true), 10) << "without a gap it jumps";
}

struct Orv2LedgerTest : test::ScriptFixture, testing::Test {
    // The tab's script has to exist before a dialog loads it. It adds one to a Lua global on each
    // run, which lets a test count how often a body was built. The start-up messages are dropped
    // so that a test can demand an empty log.
    Orv2LedgerTest() {
        assets.write("ui/tab.lua", "builds = (builds or 0) + 1");
        start(games::orv2::module());
        takeLog();
    }
    static std::string ledger(const std::string& name, const std::string& extra = "") {
        // The extra text is pasted straight after the name, so it must begin with a comma. It may
        // hold fields such as data as well as further child windows.
        return "Ledger{name='" + name + "'" + extra +
               ", Text{name='money', label='#'}, Window{name='badge'}, Window{name='quest', y=5, "
               "Text{name='quest_text', "
               "label='#'}},"
               "DynamicWindow{name='messages', contents='ui/tab.lua'}, DynamicWindow{name='factories', "
               "contents='ui/tab.lua'}, DynamicWindow{name='inventory', contents='ui/tab.lua'},"
               "Button{name='btn_messages', type='radio'}, Button{name='btn_inventory', type='radio'}}";
    }
    // A missing name is not caught here, and a window of another class makes the reference cast
    // throw, so ask just for ledgers the test has made.
    Ledger& find(std::string_view name) { return dynamic_cast<Ledger&>(*manager.findByName(name)); }
    std::string label(std::string_view name) { return manager.findByName(name)->label(); }
    LedgerState& state() { return orv2World(context)->ledgerState; }
};

TEST_F(Orv2LedgerTest, TwoLedgersShareMoneyTabAndHintAndTickOncePerMoment) {
    run("MakeDialog{" + ledger("first", ", data={money=0}") + "}");
    EXPECT_EQ(find("first").describe(), " money=0 target=0 tab=\"factories\"");
    run("SetLedgerContents('inventory') SetQuestHint('Find cocoa')");
    run("PushModal('over') MakeDialog{" + ledger("second", ", data={money=5000}") + "}");
    Ledger& second = find("second");
    // With another ledger already open, the new amount becomes a target to roll to, so the shown
    // money is still 0. The tab and the hint come from the shared state, as they were set before
    // this ledger was made.
    EXPECT_EQ(second.describe(), " money=0 target=5000 tab=\"inventory\"");
    EXPECT_EQ(second.findByName("quest_text")->label(), "Find cocoa");

    advance(100);
    // One tick adds 5000 / 7 = 714. Had each of the two ledgers moved the state, it would be at
    // 1428.
    EXPECT_EQ(state().moneyShown, 714) << "both timers fired, the state moved once";
    // Seven more ticks of 100 ms finish the eight steps that 5000 needs.
    advance(700);
    EXPECT_EQ(state().moneyShown, 5000);
    for (const Ledger* ledger : Ledger::findAll(manager)) {
        EXPECT_EQ(ledger->findByName("money")->label(), "$5,000");
        EXPECT_EQ(ledger->findByName("quest")->rect.y, 0) << "the hint's panel is shown";
    }
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(Orv2LedgerTest, ALedgerAloneShowsItsMoneyAtOnceAndLargeAmountsSmaller) {
    run("MakeDialog{" + ledger("only", ", data={money=1000000000}, Text{name='date', label='#before'}") + "}");
    advance(100);
    // Ten digits get the smaller font, while the nine digits of 999,999,999 below are shown
    // without a font tag.
    EXPECT_EQ(label("money"), " <font size='25'>$1,000,000,000");
    run("UpdateBadge({money=999999999})");
    advance(1000);
    EXPECT_EQ(label("money"), "$999,999,999");

    // A date that fails, or is no text, leaves the label as it was and says nothing.
    run("SetLabel('date', '#before') hsqDate = function() error('broken') end UpdateBadge({})");
    // Lua would turn the number 7 into text by itself, so the result's type has to be checked
    // before it is used. An empty string counts as no date too.
    run("hsqDate = function() return 7 end UpdateBadge({}) hsqDate = function() return '' end UpdateBadge({})");
    EXPECT_EQ(label("date"), "#before");
    run("hsqDate = function(w, d) return 'week ' .. w end UpdateBadge({weeks = 3})");
    EXPECT_EQ(label("date"), "week 3");
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(Orv2LedgerTest, EveryWayInCapsTheMoneyAlikeSoLedgersAgree) {
    // The roll takes at most 4294967295; a ledger that took more at once would be rolled down by the next one.
    const std::string capped = " <font size='25'>$4,294,967,295";
    run("MakeDialog{" + ledger("first", ", data={money=1e20}") + "}");
    EXPECT_EQ(label("money"), capped);
    run("PushModal('over') MakeDialog{" + ledger("second", ", data={money=1e20}") + "}");
    // Both ledgers cut 1e20 to the same cap, so shown and target are equal at once and nothing is
    // left to roll.
    EXPECT_EQ(find("second").describe(), " money=4294967295 target=4294967295 tab=\"factories\"");
    // In Lua 1/0 is infinity, which has to be capped before it is turned into a whole number.
    for (const char* money : {"1/0", "1e20"}) {
        run(std::string("ResetLedger(") + money + ")");
        advance(100);
        EXPECT_EQ(state().moneyShown, LedgerState::kMaxMoney) << money;
        EXPECT_EQ(state().moneyTarget, LedgerState::kMaxMoney) << money;
        for (const Ledger* ledger : Ledger::findAll(manager)) EXPECT_EQ(ledger->findByName("money")->label(), capped);
    }
}

TEST_F(Orv2LedgerTest, TabsShowOneBodyRebuildItAndToggleItsButton) {
    run("MakeDialog{" + ledger("only") + "}");
    // Making the dialog may run the tab script too, so the test compares with the count taken here
    // and not with a fixed number.
    const std::string before = eval("builds");
    run("SetLedgerContents('Inventory')");
    EXPECT_EQ(timesLogged("[orv2] SetLedgerContents: 'Inventory' is not a ledger tab"), 1);
    EXPECT_EQ(eval("builds"), before);
    run("SetLedgerContents('inventory')");
    // One more build means that the chosen body alone was rebuilt, though all three use the same
    // script.
    EXPECT_EQ(eval("builds"), std::to_string(std::stoi(before) + 1));
    Ledger& only = find("only");
    EXPECT_TRUE(only.findByName("inventory")->isVisible());
    EXPECT_FALSE(only.findByName("factories")->isVisible());
    EXPECT_TRUE(dynamic_cast<ui::ButtonWindow&>(*only.findByName("btn_inventory")).toggleState());
    EXPECT_EQ(state().tab, "inventory");

    run("UpdateLedgerContents('bogus')");
    EXPECT_EQ(timesLogged("[orv2] UpdateLedgerContents: 'bogus' is not a ledger tab"), 1);
    // describe() takes its tab from the body that is visible, so hiding them all empties it
    // without any script call.
    for (const char* tab : Ledger::kTabs) only.findByName(tab)->setVisible(false);
    EXPECT_EQ(only.describe(), " money=0 target=0 tab=\"\"");
}

TEST_F(Orv2LedgerTest, ResetLedgerSetsTheMoneyClearsTheHintAndSlidesThePanelBack) {
    run("MakeDialog{" + ledger("only") + "} SetQuestHint('Go') SetLedgerContents('messages')");
    advance(500);
    EXPECT_EQ(find("only").findByName("quest")->rect.y, 0);
    run("ResetLedger(250.9)");
    EXPECT_EQ(state().moneyShown, 250);
    EXPECT_EQ(state().moneyTarget, 250);
    EXPECT_EQ(state().tab, "");
    EXPECT_EQ(label("quest_text"), "");
    advance(100);
    // One slide step from 0 would reach 26. Being at 53 after a single tick shows that the reset
    // forgets the panel's old place.
    EXPECT_EQ(find("only").findByName("quest")->rect.y, 53) << "from the hidden place";
    EXPECT_EQ(label("money"), "$250");
}

TEST_F(Orv2LedgerTest, ModesShowTheirButtonsAndTextWindowsScroll) {
    run("MakeDialog{" + ledger("only") +
        ", Button{name='to_map'}, Button{name='to_port'}, Text{name='long', w=50, h=10, label='#a b c d e f g'}}");
    run("SetLedgerMode('port')");
    EXPECT_TRUE(manager.findByName("to_map")->isVisible());
    EXPECT_FALSE(manager.findByName("to_port")->isVisible());
    run("SetLedgerMode('sea')");
    EXPECT_EQ(timesLogged("[orv2] SetLedgerMode: 'sea' is not a mode (port, map)"), 1);
    EXPECT_EQ(state().mode, "port");
    // The answer is -1 both for a window that does not scroll text and for a name that is not
    // found.
    EXPECT_EQ(eval("hsqGetMaxScroll('to_map'), hsqGetMaxScroll('nothing')"), "-1, -1");
    run("hsqSetStartLine('long', -3)");
    EXPECT_EQ(dynamic_cast<ui::TextWindow&>(*manager.findByName("long")).firstLine(), 0);
    run("StartProductionAnim()");
    EXPECT_TRUE(orv2World(context)->productionAnimating);
    run("StopProductionAnim()");
    EXPECT_FALSE(orv2World(context)->productionAnimating);
}

TEST(Orv2LedgerRuns, ANewRunStartsWithAFreshLedgerAndStillBelts) {
    // The fixture is made inside the loop, and the first pass leaves the belts running and a tab
    // chosen. The second pass would find these if the state outlived its own run.
    for (const bool first : {true, false}) {
        test::ScriptFixture run;
        run.start(games::orv2::module());
        const Orv2World& world = *orv2World(run.context);
        EXPECT_FALSE(world.productionAnimating) << first;
        EXPECT_EQ(world.ledgerState.moneyTarget, 0) << first;
        EXPECT_EQ(world.ledgerState.questY, LedgerState::kQuestUnplaced) << first;
        run.run("StartProductionAnim() MakeDialog{Ledger{data={money=900}}} SetLedgerContents('messages')");
        EXPECT_TRUE(world.productionAnimating);
        EXPECT_EQ(world.ledgerState.tab, "messages");
    }
}

}  // namespace
}  // namespace kestrel::game::orv2
