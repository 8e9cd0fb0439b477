/*
 * Exercises how the first game shows money, pulses tinted pictures, finds windows by name and
 * draws random numbers. The two plain tests call the formatter directly with a string table. The
 * others run Lua against a started game, move the clock, then read the result back from the
 * world's state and from the windows. Each roll is set up by giving the update rate first and the
 * target after it, and the steps themselves happen only as time passes.
 */
#include "games/orv1/orv1_world.h"

#include <cmath>
#include <limits>

#include "games/orv1/text/money_text.h"
#include "orv1_fixture.h"
#include "ui/widgets/bitmap_window.h"
#include "ui/widgets/text_window.h"

namespace kestrel::test {
namespace {

using game::orv1::moneyText;

TEST(Orv1MoneyText, GroupsWholeUnitsAndKeepsTheSignOfLargeAmounts) {
    const double inf = std::numeric_limits<double>::infinity();
    // Fractions are cut toward zero, so 999.9 gives $999 and -1500.7 gives -$1,500. Amounts beyond
    // a signed 64-bit integer are held at its ends, which is why 1e19 and -1e19 differ in their
    // last digit. NaN and both infinities have no whole value and read as $0.
    const std::pair<double, std::string> cases[] = {
        {0, "$0"},
        {999.9, "$999"},
        {1000, "$1,000"},
        {1234567, "$1,234,567"},
        {1000000000, "$1,000,000,000"},
        {1000000001, "$1,000,000,001"},
        {-1, "-$1"},
        {-1500.7, "-$1,500"},
        {4294967296.0, "$4,294,967,296"},
        // The billions template has no more groups.
        {1e19, "$9223372036,854,775,807"},
        {-1e19, "-$9223372036,854,775,808"},
        {std::nan(""), "$0"},
        {inf, "$0"},
        {-inf, "$0"},
    };
    const assets::StringTable none;
    for (const auto& [amount, text] : cases) EXPECT_EQ(moneyText(none, amount), text) << amount;
}

TEST(Orv1MoneyText, TheGameMayGiveItsOwnTemplates) {
    assets::StringTable strings;
    // The doubled percent signs are really in the stored text, as no printf call reads these
    // literals first. The formatter takes "%%d" as one conversion.
    strings.set(assets::StringTarget::kGame, "formatOnes", "%%d dollars");
    strings.set(assets::StringTarget::kGame, "formatThousands", "Cash: $%%d,%%03d $");
    strings.set(assets::StringTarget::kGame, "formatMillions", "M%%s%%d");
    strings.set(assets::StringTarget::kGame, "formatBillions", "#####-free %%099999999999d");
    // The size of the amount picks the template: 12 takes the ones, 12345 the thousands as 12 and
    // 345, 2000000 the millions and 5000000000 the billions.
    const std::pair<double, std::string> cases[] = {
        {12, "12 dollars"},
        {-12, "-12 dollars"},
        {12345, "Cash: $12,345 $"},
        // The minus stands before the "$" that leads the amount, wherever the template has it.
        {-12345, "Cash: -$12,345 $"},
        // A conversion other than d ends the text.
        {2000000, "M"},
        // A zero fill is held to the widest amount.
        {5000000000, "#####-free 00000000000000000005"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(moneyText(strings, amount), text) << amount;
}

class Orv1World : public Orv1Fixture {
protected:
    Orv1World() {
        // With an audio service present, playing a file leaves a log line, and earnedSounds()
        // counts those lines.
        addAudio();
        startOrv1();
        manager.pushModal("status");
        money = &add<ui::TextWindow>("Text", {{"name", "money"}});
        takeLog();
    }

    int earnedSounds() { return timesLogged("[audio] file audio/sfx/money_earned.ogg"); }

    ui::TextWindow* money = nullptr;
};

TEST_F(Orv1World, TheMoneyRollsToItsTargetInAboutThreeSeconds) {
    // Ten steps a second over three seconds make 30 steps, so each adds 3000 / 30 = 100.
    run("SetUpdateRate(10) SetMoneyDisplayTarget(3000)");
    EXPECT_EQ(money->label(), "$0");
    advance(100);
    EXPECT_EQ(money->label(), "$100");
    advance(2800);
    EXPECT_EQ(money->label(), "$2,900");
    advance(100);
    EXPECT_EQ(money->label(), "$3,000");
    advance(1000);
    EXPECT_EQ(money->label(), "$3,000");
    EXPECT_EQ(earnedSounds(), 1);
}

TEST_F(Orv1World, ARollDownStopsExactlyOnItsTarget) {
    run("SetMoneyDisplay(1000) SetUpdateRate(100) SetMoneyDisplayTarget(999)");
    EXPECT_EQ(world().moneyStep, -1);
    advance(100);
    EXPECT_EQ(money->label(), "$999");
    // Never less than one unit a step, so 499 steps.
    run("SetMoneyDisplayTarget(500)");
    // Spread over 300 steps, 499 would be 1.66 a step, but the roll moves by a whole 1. After 498
    // steps of 10 ms it stands at 999 - 498 = 501.
    advance(4980);
    EXPECT_EQ(world().moneyShown, 501);
    advance(10);
    EXPECT_EQ(world().moneyShown, 500);
    EXPECT_EQ(earnedSounds(), 0);
}

TEST_F(Orv1World, RatesOutsideOneToAThousandShowAtOnce) {
    for (const char* rate : {"0.5", "1001", "-3", "'x'"}) {
        run(std::string("SetUpdateRate(") + rate + ") SetMoneyDisplayTarget(700)");
        EXPECT_EQ(money->label(), "$700") << rate;
        EXPECT_EQ(world().stepMs, 0) << rate;
        // Back to zero, so that the next rate has a change to show instead of finding 700 already
        // there.
        run("SetMoneyDisplay(0)");
    }
    EXPECT_EQ(earnedSounds(), 0);
}

TEST_F(Orv1World, TheSameTargetOnlyRewritesTheText) {
    run("SetUpdateRate(10) SetMoneyDisplayTarget(3000)");
    advance(100);
    money->setLabel("scribbled");
    run("SetMoneyDisplayTarget(3000)");
    EXPECT_EQ(money->label(), "$100");
    EXPECT_EQ(world().moneyStep, 100);
    // The sound goes by the previous target, not by the amount shown: 2000 is above the $100 on
    // display but below 3000 and stays silent, while 2500 after 2000 sounds again.
    run("SetMoneyDisplayTarget(2000) SetMoneyDisplayTarget(2500)");
    EXPECT_EQ(earnedSounds(), 2);
}

TEST_F(Orv1World, ALateFrameCatchesUpTwoHundredStepsAndDropsTheRest) {
    run("SetUpdateRate(100) SetMoneyDisplayTarget(100000000)");
    const double start = context.clock.nowMs;
    // Moving the clock by hand gives one frame a gap of 30 s, in which 3000 steps fall due. Only
    // 200 are taken, and the next is timed from this late frame, so the other 2800 are never made
    // up.
    manager.clockMs += 30000;
    frame(0);
    const double step = world().moneyStep;
    EXPECT_DOUBLE_EQ(world().moneyShown, 200 * step);
    EXPECT_DOUBLE_EQ(world().nextStepMs, start + 30000 + 10);
}

TEST_F(Orv1World, SettingTheMoneyEndsARoll) {
    run("SetUpdateRate(10) SetMoneyDisplayTarget(3000)");
    // Five steps in, the roll has 25 left; setting the amount must cancel them.
    advance(500);
    run("SetMoneyDisplay(42.5)");
    EXPECT_EQ(money->label(), "$42");
    advance(1000);
    EXPECT_EQ(money->label(), "$42");
}

TEST_F(Orv1World, MoneyGoesToEveryLabelledWindowOfTheName) {
    manager.pushModal("upper");
    auto& second = add<ui::TextWindow>("Text", {{"name", "money"}});
    auto& picture = add<ui::BitmapWindow>("Bitmap", {{"name", "money"}});
    run("SetMoneyDisplay(5)");
    EXPECT_EQ(second.label(), "$5");
    EXPECT_EQ(money->label(), "$5");
    EXPECT_FALSE(picture.hasLabel());
}

TEST_F(Orv1World, APulseDipsTheTintAndEndsWhite) {
    auto& tint = add<ui::BitmapTintWindow>("BitmapTint", {{"name", "logo"}});
    run("UtilPulseImage('logo', 3)");
    // A pulse of 3 goes white, 0.9, 0.8 and back to white on its fourth step; the fifth changes
    // nothing.
    std::vector<float> seen;
    for (int step = 0; step < 5; ++step) {
        advance(100);
        seen.push_back(tint.tint().r);
    }
    EXPECT_EQ(seen, (std::vector<float>{1.0F, 0.9F, 0.8F, 1.0F, 1.0F}));
    EXPECT_TRUE(world().pulses.empty());

    run("UtilPulseImage('logo', 5)");
    advance(200);
    // A new pulse for the same name replaces the running one: one entry remains, its count falls
    // from 2 to 1, and the tint starts over at white.
    run("UtilPulseImage('logo', 2)");
    advance(100);
    EXPECT_EQ(tint.tint().r, 1.0F);
    EXPECT_EQ(world().pulses.size(), 1U);
    EXPECT_EQ(world().pulses[0].count, 1);
}

TEST_F(Orv1World, APulseOfAnythingButATintIsDroppedAtItsFirstStep) {
    add<ui::BitmapWindow>("Bitmap", {{"name", "plain"}});
    auto& tint = add<ui::BitmapTintWindow>("BitmapTint", {{"name", "logo"}});
    // The two unfit names stand ahead of 'logo', so dropping them during a step must not make the
    // loop miss the entry that follows. The 0.9 on the second step proves that the first one
    // counted.
    run("UtilPulseImage('plain', 3) UtilPulseImage('absent', 3) UtilPulseImage('logo', 9)");
    advance(100);
    ASSERT_EQ(world().pulses.size(), 1U);
    EXPECT_EQ(world().pulses[0].windowName, "logo");
    EXPECT_EQ(tint.tint().r, 1.0F);
    advance(100);
    EXPECT_EQ(tint.tint().r, 0.9F);
}

TEST_F(Orv1World, EveryNamesakeIsVisitedFromTheTopModalDown) {
    // One namesake is nested inside another window of the lower modal, so the search has to go
    // into children as well as across modals.
    add<ui::TextWindow>("Text", {{"name", "outer"}}, [&] { add<ui::TextWindow>("Text", {{"name", "money"}}); });
    manager.pushModal("upper");
    add<ui::TextWindow>("Text", {{"name", "money"}});
    std::vector<ui::WindowId> order;
    game::orv1::forEachWindowNamed(manager, "money", [&](ui::Window& window) { order.push_back(window.id); });
    ASSERT_EQ(order.size(), 3U);
    EXPECT_EQ(order.back(), money->id);
    game::orv1::forEachWindowNamed(manager, "", [&](ui::Window&) { ADD_FAILURE() << "the empty name matched"; });
}

TEST_F(Orv1World, TheGeneratorStartsTheSameInEveryRun) {
    // A fixed start keeps whatever draws on the generator repeatable; a change of seed or formula
    // shows up in these two numbers.
    EXPECT_EQ(world().nextRandom(), 41);
    EXPECT_EQ(world().nextRandom(), 18467);
}

}  // namespace
}  // namespace kestrel::test
