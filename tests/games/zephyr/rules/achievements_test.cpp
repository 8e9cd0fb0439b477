/*
 * Earns achievements from named values and announces them in reward pop-ups. An achievement
 * compares its value with a threshold; when it passes, check records the name in the progress
 * store and queues it as newly earned, and the notifier takes that queue when it opens a pop-up.
 * The first fixture drives the list directly on top of a progress store and a value store. The
 * second starts the game's script module, whose reward script builds test pop-ups through a native
 * function, and reads back from them what the notifier handed over.
 */
#include "games/zephyr/rules/achievements.h"

#include <gtest/gtest.h>

#include "games/zephyr/module.h"
#include "games/zephyr/rules/managed_value_store.h"
#include "games/zephyr/rules/progress_store.h"
#include "games/zephyr/screens/reward_notifier.h"
#include "games/zephyr/zephyr_world.h"
#include "script/native.h"
#include "support/script/script_fixture.h"
#include "ui/map_style.h"
#include "ui/window_manager.h"

namespace kestrel::test {
namespace {

using games::zephyr::Achievements;

// Mixes the awkward cases: element names in several spellings, a number with trailing text, a
// repeated medal, an unknown element, achievements outside a category, a name with an equals sign,
// and tips in two categories.
constexpr std::string_view kList = R"(<list>
  <AchievementCategory name="Gameplay">
    <achievement name="Served100"><title>t_served</title><description>d_served</description>
      <value>served</value><threshold>100</threshold><compare>greaterthan</compare><medal>gold</medal></achievement>
    <achievement name="tips"><value>tips</value><threshold>5e1xyz</threshold><compare>&gt;=</compare>
      <medal>silver</medal><medal>bronze</medal></achievement>
    <other name="x"/>
  </AchievementCategory>
  <ACHIEVEMENT name="loner"><value>alone</value><threshold>1</threshold><compare>equal</compare></ACHIEVEMENT>
  <achievement name="a=b"><value>alone</value><threshold>1</threshold><compare>equal</compare></achievement>
  <achievementcategory name="more"><achievement name="tips"><threshold>1</threshold></achievement></achievementcategory>
</list>)";

class AchievementList : public testing::Test {
protected:
    AchievementList() { EXPECT_TRUE(achievements.load(kList)); }

    // The order matters: members are initialised as declared, and the value store and the
    // achievements are both built on progress.
    games::zephyr::ProgressStore progress;
    games::zephyr::ManagedValueStore values{progress};
    Achievements achievements{progress, values};
};

TEST_F(AchievementList, ReadTheirFile) {
    // Gameplay, more, and the empty name that holds the achievements outside a category.
    ASSERT_EQ(achievements.categories().size(), 3u);
    const auto& gameplay = achievements.categories().at("Gameplay");
    ASSERT_EQ(gameplay.size(), 2u);
    const auto& served = gameplay.at("served100");
    EXPECT_EQ(served.title, "t_served");
    EXPECT_EQ(served.description, "d_served");
    EXPECT_DOUBLE_EQ(served.threshold, 100);
    EXPECT_EQ(served.compare, games::zephyr::kCompareGreater);
    const auto& tips = gameplay.at("tips");
    // The number in front of the trailing letters counts: 5e1 is 50.
    EXPECT_DOUBLE_EQ(tips.threshold, 50);
    EXPECT_EQ(tips.medal, "bronze");
    // A name stored lower-cased is found only so; the first category in key order wins.
    EXPECT_EQ(achievements.find("Served100"), nullptr);
    EXPECT_EQ(achievements.find("served100")->category, "Gameplay");
    EXPECT_EQ(achievements.find("loner")->category, "");
    EXPECT_EQ(achievements.find("tips")->category, "Gameplay");
    // A list that does not parse also clears the one loaded before.
    EXPECT_FALSE(achievements.load("<list><achievement"));
    EXPECT_TRUE(achievements.categories().empty());
}

TEST_F(AchievementList, TakeOnlyTheFieldsOfTheirLastEntry) {
    // A repeated name starts afresh: what the later entry leaves out is not kept from the earlier one.
    ASSERT_TRUE(achievements.load(R"(<list>
      <achievement name="Twice"><title>t1</title><description>d1</description><value>v1</value>
        <medal>gold</medal><threshold>7</threshold><compare>less</compare></achievement>
      <achievement name="twice"><threshold>3</threshold></achievement>
    </list>)"));
    // Names are lower-cased before they are stored, so Twice and twice share one key.
    const games::zephyr::Achievement& twice = achievements.categories().at("").at("twice");
    EXPECT_EQ(twice.title, "");
    EXPECT_EQ(twice.description, "");
    EXPECT_EQ(twice.value, "");
    EXPECT_EQ(twice.medal, "");
    EXPECT_DOUBLE_EQ(twice.threshold, 3);
    // Without a compare element there are no flags, and a comparison without flags passes for no
    // value.
    EXPECT_EQ(twice.compare, 0);
}

TEST_F(AchievementList, AreEarnedOnceWhenTheirValuePasses) {
    // The comparison is strict: 100 does not exceed the threshold of 100, but 101 does. An empty
    // category checks the whole list.
    values.set("served", 100, false);
    EXPECT_TRUE(achievements.check("").empty());
    values.set("served", 101, false);
    EXPECT_EQ(achievements.check("gameplay"), std::vector<std::string>{}) << "categories compare exactly";
    EXPECT_EQ(achievements.check("Gameplay"), std::vector<std::string>{"served100"});
    EXPECT_TRUE(achievements.check("").empty());
    EXPECT_EQ(progress.getString("achievement.served100", ""), "1");
    values.set("alone", 1, false);
    values.set("tips", 50, false);
    // "a=b" cannot be kept in the progress, so it is never earned, rather than earned at every check.
    EXPECT_EQ(achievements.check(""), (std::vector<std::string>{"loner", "tips"}));
    EXPECT_TRUE(achievements.check("").empty());
    // Names gather over several checks in the order they were earned, and taking them empties the
    // queue.
    EXPECT_EQ(achievements.takeNewlyEarned(), (std::vector<std::string>{"served100", "loner", "tips"}));
    EXPECT_TRUE(achievements.takeNewlyEarned().empty());
    // The progress key has no category, so the other category's "tips" is earned with it.
    EXPECT_EQ(achievements.earnedNames(), (std::vector<std::string>{"loner", "served100", "tips", "tips"}));
}

TEST_F(AchievementList, WriteTheMedalsOfThoseEarned) {
    EXPECT_EQ(achievements.medalsText(), "");
    // The achievement's name matches in any case but its category only exactly, which is why
    // gameplay fails below.
    EXPECT_TRUE(achievements.acquire("Gameplay", "SERVED100"));
    EXPECT_TRUE(achievements.acquire("", "loner"));
    EXPECT_FALSE(achievements.acquire("gameplay", "tips"));
    EXPECT_FALSE(achievements.acquire("Gameplay", "nothing"));
    // loner is earned too but has no medal, so it adds no line.
    EXPECT_EQ(achievements.medalsText(), "<medal name=\"gold\" per=\"type\"/>\r\n");
    achievements.acquireAll();
    EXPECT_EQ(achievements.medalsText(),
              "<medal name=\"gold\" per=\"type\"/>\r\n<medal name=\"bronze\" per=\"type\"/>\r\n");
    // Acquiring grants an achievement without queueing it, so no pop-up would announce it.
    EXPECT_TRUE(achievements.newlyEarned().empty());
}

TEST_F(AchievementList, ReleaseTheirValueWithThem) {
    values.set("served", 150, false);
    achievements.check("");
    EXPECT_TRUE(achievements.release("Gameplay", "Served100"));
    // The value goes from 150 back to 0; if it stayed above the threshold, the next check would
    // earn the achievement again.
    EXPECT_DOUBLE_EQ(values.getReal("served", -1), 0);
    EXPECT_FALSE(progress.entries().contains("achievement.served100"));
    EXPECT_FALSE(achievements.release("nowhere", "served100"));
    achievements.acquireAll();
    achievements.releaseAll();
    EXPECT_TRUE(achievements.earnedNames().empty());
}

/// A pop-up that notes what the notifier hands it.
class TestPopup final : public ui::Window, public games::zephyr::RewardPopup {
public:
    using ui::Window::Window;
    void addItems(const std::vector<std::string>& names) override { items = names; }
    // The flag is shared rather than copied, so the pop-up sees it change after this call has
    // returned.
    void setHold(int durationMs, std::shared_ptr<bool> flag) override {
        hold = durationMs;
        holdFlag = std::move(flag);
    }
    void start() override { started = true; }

    std::vector<std::string> items;
    int hold = -1;
    std::shared_ptr<bool> holdFlag;
    bool started = false;
};

/// MakePopup(y, h, name) puts a pop-up into the current creation parent.
int makePopup(script::NativeCall& call) {
    ui::WindowManager& windows = call.context().windows;
    const ui::MapStyle style{
        {"name", call.string(3)}, {"x", 10}, {"y", call.number(1)}, {"w", 100}, {"h", call.number(2)}};
    windows.createChild(std::make_unique<TestPopup>(windows), style);
    // Ends the new window's turn as creation parent, so that the script's second pop-up does not
    // become a child of the first.
    windows.popParent();
    return 0;
}

class RewardPopups : public ScriptFixture, public testing::Test {
protected:
    // The list and the script are written before the module starts, so they are there whenever it
    // reads them. The name of the first pop-up is a script variable, which lets a test make the
    // script miss the name the notifier looks for.
    RewardPopups() {
        assets.write("achievements.xml", kList);
        assets.write("scripts/rewardnotify.lua", "MakePopup(20, 60, popupName) MakePopup(0, 10, 'other')");
        start(games::zephyr::module());
        script::registerNative(context.luaThread(), context, "MakePopup", makePopup);
        run("popupName = 'reward_notify'");
        takeLog();
    }

    games::zephyr::ZephyrWorld& world() { return *games::zephyr::findZephyrWorld(context); }
    // The notifier lists handles in opening order, which the window manager resolves. An index
    // shifts down when an earlier pop-up closes, and a window of another type makes the cast
    // throw.
    TestPopup& popup(std::size_t index) {
        return dynamic_cast<TestPopup&>(*context.windows.findWindow(world().rewardNotifier.openPopups().at(index)));
    }
};

TEST_F(RewardPopups, ListWhatWasEarnedAndWaitToBeDismissed) {
    world().values.set("served", 500, false);
    world().values.set("alone", 1, false);
    // The arguments are the category, whether to show a pop-up, and the hold time in milliseconds.
    // A time of 0 hands over a flag that stays false until HideNotification sets it.
    run("CheckAllAchievements('', true, 0)");
    ASSERT_EQ(world().rewardNotifier.openPopups().size(), 1u);
    TestPopup& shown = popup(0);
    EXPECT_EQ(shown.items, (std::vector<std::string>{"loner", "served100"}));
    EXPECT_TRUE(shown.started);
    EXPECT_EQ(shown.hold, 0);
    ASSERT_TRUE(shown.holdFlag);
    EXPECT_EQ(shown.parent, context.windows.topModal());
    EXPECT_EQ(context.windows.findByName("other"), nullptr) << "the rest of the script's windows are gone";
    EXPECT_FALSE(*shown.holdFlag);
    run("HideNotification()");
    EXPECT_TRUE(*shown.holdFlag);
}

TEST_F(RewardPopups, ShowLaterWhatAnEarlierCheckEarned) {
    world().values.set("served", 500, false);
    run("CheckAllAchievements('', false, 0)");
    EXPECT_TRUE(world().rewardNotifier.openPopups().empty());
    // This check earns nothing itself but shows what the silent one left in the queue. The hold
    // time loses its fraction, and a timed pop-up gets no flag.
    run("CheckAllAchievements('', true, 3000.9)");
    ASSERT_EQ(world().rewardNotifier.openPopups().size(), 1u);
    EXPECT_EQ(popup(0).items, std::vector<std::string>{"served100"});
    EXPECT_EQ(popup(0).hold, 3000);
    EXPECT_FALSE(popup(0).holdFlag);
    run("CheckAllAchievements('', true, 0) ShowNewAchievements(0)");
    EXPECT_EQ(world().rewardNotifier.openPopups().size(), 1u) << "nothing new to show";
}

TEST_F(RewardPopups, StackBelowEveryOpenOneTheyTouch) {
    const std::vector<std::string> names{"a"};
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(world().rewardNotifier.openNotify(names, 1000));
    // The script asks for y 20 and height 60 each time, so every pop-up moves below those already
    // there: 20, 20 + 60 = 80, 80 + 60 = 140.
    EXPECT_EQ(popup(0).rect.y, 20);
    EXPECT_EQ(popup(1).rect.y, 80);
    EXPECT_EQ(popup(2).rect.y, 140);
    // This frees 20 to 80, yet the next pop-up does not fit there: it would end at 80, just where
    // its neighbour begins, and touching counts. It moves to 140 and then to 200.
    context.windows.destroyWindow(&popup(0));
    settle();
    ASSERT_TRUE(world().rewardNotifier.openNotify(names, 1000));
    ASSERT_EQ(world().rewardNotifier.openPopups().size(), 3u);
    EXPECT_EQ(popup(2).rect.y, 200) << "below both that are still open, covering neither";
    // Moved after they opened, they lie in no order: going below the last sends it onto the first.
    popup(0).rect.y = 100;
    popup(1).rect.y = 400;
    popup(2).rect.y = 20;
    // From 20 it meets the last one and moves to 80; there it reaches 140 and meets the first, at
    // 100 to 160, so it moves to 160. Ending at 220, it is clear of the one at 400. A single pass
    // in list order would miss the second move.
    ASSERT_TRUE(world().rewardNotifier.openNotify(names, 1000));
    EXPECT_EQ(popup(3).rect.y, 160);
    world().rewardNotifier.removeWindow(world().rewardNotifier.openPopups().front());
    EXPECT_EQ(world().rewardNotifier.openPopups().size(), 3u);
}

TEST_F(RewardPopups, LoseTheirNamesWhenTheScriptMakesNone) {
    // The script still runs and makes its windows, but none is called reward_notify.
    run("popupName = 'elsewhere'");
    world().values.set("served", 500, false);
    run("CheckAllAchievements('', true, 0)");
    EXPECT_TRUE(world().rewardNotifier.openPopups().empty());
    EXPECT_EQ(timesLogged("[zephyr] scripts/rewardnotify.lua made no reward_notify"), 1);
    // The names were taken from the queue before the pop-up failed, so a later call will not show
    // them.
    EXPECT_TRUE(world().achievements.newlyEarned().empty());
    EXPECT_FALSE(world().rewardNotifier.openNotify({}, 0));
}

}  // namespace
}  // namespace kestrel::test
