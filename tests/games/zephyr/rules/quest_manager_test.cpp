/*
 * Checks how quests are read from a style table, picked for a level, judged against managed values
 * and paid out. The fixture loads an upgrade location before the quest table, so rewards that name
 * an upgrade have something to act on. Tests write the compared values into the value store, call
 * the quest manager, and read the outcome from quest states, saved progress, upgrades and the
 * result text. The value and upgrade stores are built on one progress store, which is where quest
 * and upgrade results are saved.
 */
#include "games/zephyr/rules/quest_manager.h"

#include <gtest/gtest.h>

#include "games/zephyr/rules/managed_value_store.h"
#include "games/zephyr/rules/progress_store.h"
#include "games/zephyr/rules/upgrade_store.h"
#include "ui/map_style.h"

namespace kestrel::test {
namespace {

using games::zephyr::Quest;
using games::zephyr::QuestManager;
using ui::MapStyle;

MapStyle::Table table(MapStyle style) {
    return std::make_shared<MapStyle>(std::move(style));
}

class Quests : public testing::Test {
protected:
    Quests() {
        // Stands in for the translated texts by echoing the request: key "q" with arguments "a"
        // and "b" gives "<q|a|b>". Nested brackets in an expected text therefore show a lookup
        // whose result was passed on as an argument.
        quests.textLookup = [](std::string_view key, const std::vector<std::string>& arguments) {
            std::string text = "<" + std::string(key);
            for (const std::string& argument : arguments) text += "|" + argument;
            return text + ">";
        };
        // The hidden oven serves the reveal reward and the plain grill the activating one. The
        // location's name becomes part of the progress key, as in "upgrade.iquitos.grill".
        upgrades.setupLocation("iquitos", 1, asBytes(R"(<u><upgradetype type="station">
            <upgrade name="oven" hidden="true"><header>oven_h</header><content>oven_c</content></upgrade>
            <upgrade name="grill"><header>grill_h</header><content>grill_c</content></upgrade>
            </upgradetype></u>)"),
                               -1, -1, false, {}, nullptr);
        quests.loadFromTable(MapStyle{
            {"Served", table({{"name", "q_served"},
                              {"units", "u_customers"},
                              {"minlevel", 1.9},
                              {"maxlevel", 3},
                              {"threshold", 20},
                              {"compare", "greaterthan+equal"},
                              {"compvalue", "served"},
                              {"reward", "GRILL"},
                              {"rewardcategory", "Station"}})},
            {"spills", table({{"name", "q_spills"},
                              {"minlevel", 1},
                              {"maxlevel", 1},
                              {"threshold", 3},
                              {"compare", "lessthan"},
                              {"compvalue", "spills"},
                              {"reward", "250"},
                              {"rewardtype", "Money"},
                              {"display", 1},
                              {"format", "Currency"}})},
            {"secret", table({{"name", "q_secret"},
                              {"minlevel", 1},
                              {"maxlevel", 2},
                              {"threshold", 1},
                              {"compare", ">="},
                              {"compvalue", "found"},
                              {"reward", "oven"},
                              {"rewardcategory", "station"},
                              {"rewardtype", "reveal"},
                              {"display", 5}})},
            {"broken", "not a table"},
            {"unlimited", table({{"name", "q_never"}, {"compvalue", "served"}})},
        });
    }

    Quest& quest(std::string_view key) { return *quests.quests().at(std::string(key)); }

    // Must stay the first member: the stores and the manager below are constructed from it, in
    // order of declaration.
    games::zephyr::ProgressStore progress;
    games::zephyr::ManagedValueStore values{progress};
    games::zephyr::UpgradeStore upgrades{progress};
    QuestManager quests{progress, values, upgrades};
};

TEST_F(Quests, ReadTheirTable) {
    // Five entries go in and four come out, because "broken" holds a string instead of a table and
    // is skipped.
    ASSERT_EQ(quests.quests().size(), 4u);
    const Quest& served = quest("served");
    EXPECT_EQ(served.units, "<u_customers>");
    // The fraction of 1.9 is cut off, not rounded up to 2.
    EXPECT_EQ(served.minLevel, 1);
    EXPECT_EQ(served.compare, games::zephyr::kCompareGreater | games::zephyr::kCompareEqual);
    EXPECT_EQ(served.reward, "grill");
    EXPECT_EQ(served.rewardCategory, "station");
    // The table gives no reward type here, so this is the default.
    EXPECT_EQ(served.rewardType, "activate");
    EXPECT_EQ(quest("spills").rewardType, "money");
    EXPECT_EQ(quest("spills").format, "currency");
    // Missing units stay empty and are not looked up; a lookup would have given "<>".
    EXPECT_EQ(quest("unlimited").units, "");
}

TEST_F(Quests, AreChosenByLevelUntilComplete) {
    quests.selectForLevel(1);
    // Level 1 lies within served (1 to 3), spills (1 only) and secret (1 to 2). The quest without
    // levels is not chosen, and the list comes in key order.
    ASSERT_EQ(quests.levelQuests().size(), 3u);
    EXPECT_EQ(quests.levelQuests()[0]->key, "secret");
    EXPECT_EQ(quests.levelQuests()[2]->key, "spills");
    // 25 reaches the threshold of 20 and 1 spill stays below 3, so both quests succeed. "found" is
    // not set, so secret misses its threshold of 1.
    values.set("served", 25, false);
    values.set("spills", 1, false);
    values.set("current_worth", 100, false);
    // This call judges the quests and pays their rewards as well as building the text; the checks
    // below rely on those effects.
    const std::string text = quests.endOfLevelText();
    EXPECT_EQ(text,
              "<quest_failed_info|<q_secret>>\n"
              "<quest_complete_info|<q_served>|<grill_h>|<grill_c>>\n"
              "<quest_complete_info|<q_spills>|$250>");
    EXPECT_EQ(quests.resultText(), text);
    EXPECT_TRUE(upgrades.isOwned("grill", "station"));
    EXPECT_EQ(progress.getInt("upgrade.iquitos.grill", 0), 1);
    // 100 plus the reward of 250, paid once.
    EXPECT_DOUBLE_EQ(values.getReal("current_worth", 0), 350);
    EXPECT_EQ(progress.getInt("quest.served", -1), 1);
    EXPECT_EQ(progress.getInt("quest.secret", -1), 2);

    // The failed quest comes back, the complete ones do not, and a reveal pays when it is met.
    quests.selectForLevel(2);
    // Served is still within its levels but complete, and spills ended with level 1, which leaves
    // secret.
    ASSERT_EQ(quests.levelQuests().size(), 1u);
    values.set("found", 1, false);
    EXPECT_EQ(quests.endOfLevelText(), "<quest_complete_info|<q_secret>|<oven_h>|<oven_c>>");
    EXPECT_FALSE(upgrades.find("oven", "station")->hidden);
    quests.selectForLevel(9);
    EXPECT_EQ(quests.endOfLevelText(), "");
}

TEST_F(Quests, ReadTheirStatesFromTheProgress) {
    progress.setInt("quest.served", 1);
    // Saved states are matched by quest key, so the quests must already be loaded, as the
    // constructor has done.
    quests.loadProgress();
    quests.selectForLevel(2);
    ASSERT_EQ(quests.levelQuests().size(), 1u);
    EXPECT_EQ(quests.levelQuests()[0]->key, "secret");
}

TEST_F(Quests, PayNothingForAMissingOrEmptyReward) {
    Quest& spills = quest("spills");
    // Not a number, so no money is paid, yet the quest completes and its line shows the word as it
    // stands. The unset spill count passes as below 3.
    spills.reward = "zero";
    quests.evaluate(spills);
    EXPECT_EQ(spills.state, games::zephyr::kQuestComplete);
    EXPECT_DOUBLE_EQ(values.getReal("current_worth", 0), 0);
    EXPECT_EQ(quests.resultLine(spills), "<quest_complete_info|<q_spills>|$zero>");
    Quest& served = quest("served");
    // No upgrade has this name: the quest still completes, but its result line is empty.
    served.reward = "nothing";
    values.set("served", 30, false);
    quests.evaluate(served);
    EXPECT_EQ(served.state, games::zephyr::kQuestComplete);
    EXPECT_EQ(quests.resultLine(served), "");
}

TEST_F(Quests, ShowTheirLiveStatus) {
    const Quest& spills = quest("spills");
    values.set("spills", 1, false);
    // One spill meets "less than 3", yet the live status stays 0; reaching 3 turns it to 2,
    // failed.
    EXPECT_EQ(quests.liveStatus(spills), 0);
    // Display 1 shows the threshold alone, and the empty units leave the trailing space.
    EXPECT_EQ(quests.statusText(spills), "$3 ");
    values.set("spills", 3, false);
    EXPECT_EQ(quests.liveStatus(spills), 2);
    EXPECT_EQ(quests.statusText(spills), "<quest_failed>");
    const Quest& served = quest("served");
    values.set("served", 12.7, false);
    // 12.7 is shown without its fraction, against the threshold of 20.
    EXPECT_EQ(quests.statusText(served), "12/20 <u_customers>");
    values.set("served", 20, false);
    EXPECT_EQ(quests.statusText(served), "<quest_complete>");
    EXPECT_EQ(quests.statusText(quest("secret")), "<quest_pending>");
    EXPECT_EQ(quests.displayName(served), "<q_served>");
    EXPECT_EQ(quests.displayName(Quest{}), "");
}

}  // namespace
}  // namespace kestrel::test
