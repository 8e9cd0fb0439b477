/*
 * Records scores for the levels 1 to 60 and derives from them a status, a gain and the player's
 * advance. Goals come from XML, results go into the progress store as "status,score", and the
 * current and highest level are managed values that reach the same store when saved. The fixture
 * therefore creates a player first and connects the progress store to that player's files before
 * the values and goals are loaded.
 */
#include "games/zephyr/rules/level_records.h"

#include <gtest/gtest.h>

#include "games/zephyr/rules/managed_value_store.h"
#include "games/zephyr/rules/progress_store.h"
#include "sdk/user/user_store.h"
#include "support/base/temp_folder.h"

namespace kestrel::test {
namespace {

using games::zephyr::LevelRecords;
using games::zephyr::LevelResult;

class Levels : public testing::Test {
protected:
    Levels() {
        users->createUser("Ann");
        progress.setUserStore(users);
        values.loadText(R"(<values><value name="current_level" value="1" min="0" max="1000" saved="true"/>
                           <value name="highest_level" value="0" saved="true"/></values>)");
        // Levels 61 and 0 lie outside the story and are left out. Level 7 occurs twice, and the
        // later entry replaces the earlier, its unreadable goal counting as 0.
        EXPECT_TRUE(records.loadGoals(R"(<goals><levelgoal level="4" goal="1000" mastery="2000"/>
            <levelgoal level="61" goal="5" mastery="5"/><levelgoal level="0" goal="5" mastery="5"/>
            <levelgoal level="7" goal="1" mastery="2"/><levelgoal level="7" goal="x" mastery="30"/></goals>)"));
    }

    TempFolder folder;
    std::shared_ptr<sdk::UserStore> users = std::make_shared<sdk::UserStore>(folder.utf8());
    games::zephyr::ProgressStore progress;
    games::zephyr::ManagedValueStore values{progress};
    LevelRecords records{progress, values};
};

TEST_F(Levels, ReadTheirGoalsWithinTheStory) {
    EXPECT_EQ(records.goalScore(4), 1000);
    EXPECT_EQ(records.masteryScore(4), 2000);
    EXPECT_EQ(records.goalScore(7), 0);
    EXPECT_EQ(records.masteryScore(7), 30);
    EXPECT_EQ(records.goalScore(61), 0);
    EXPECT_EQ(records.goalScore(0), 0);
    EXPECT_FALSE(records.loadGoals("<goals"));
    EXPECT_EQ(records.goalScore(4), 0);
}

TEST_F(Levels, ClassAScoreAndGainOnlyWhatIsNew) {
    struct Step {
        double score;
        int status;
        double gain;
        std::string stored;
    };
    // The goal is 1000 and mastery 2000, and reaching either number is enough. A result's status
    // judges that score alone, while the stored pair keeps the best: 2100 after 1500 gains 600,
    // and the final 1000 gains nothing and lowers nothing.
    const Step steps[] = {
        // Until it is passed, a level gains the whole score each time.
        {999, LevelResult::kNotPassed, 999, "0,999"}, {1500, LevelResult::kPassed, 1500, "1,1500"},
        {1200, LevelResult::kPassed, 0, "1,1500"},    {2100, LevelResult::kMastered, 600, "2,2100"},
        {1000, LevelResult::kPassed, 0, "2,2100"},
    };
    for (const Step& step : steps) {
        const LevelResult result = records.recordResult(4, step.score);
        EXPECT_EQ(result.status, step.status) << step.score;
        EXPECT_EQ(result.gain, step.gain) << step.score;
        EXPECT_EQ(progress.getString("level.4", ""), step.stored) << step.score;
    }
    EXPECT_EQ(records.levelStatus(4), 2);
    EXPECT_EQ(records.bestScore(4), 2100);
}

TEST_F(Levels, StoreNothingForANothingScore) {
    records.recordResult(4, 0);
    EXPECT_FALSE(progress.entries().contains("level.4"));
    EXPECT_EQ(records.recordResult(61, 5000).gain, 0);
    EXPECT_EQ(records.recordResult(0, 5000).status, 0);
}

TEST_F(Levels, AdvancePastTheLastOne) {
    values.set("current_level", 60, true);
    records.advanceLevel();
    EXPECT_EQ(records.currentLevel(), 60) << "not passed";
    // Level 60 has no goal in the list, so its goal is 0 and a score of 10 passes.
    records.recordResult(60, 10);
    records.advanceLevel();
    // The current level may go one past the last, which the value's maximum of 1000 permits, while
    // the highest level stays at the one passed.
    EXPECT_EQ(records.currentLevel(), 61);
    EXPECT_EQ(values.getInt("highest_level", 0), 60);
    EXPECT_EQ(progress.getString("value.current_level", ""), "61");
}

TEST_F(Levels, MarkThemByTheHighestLevel) {
    values.set("highest_level", 8, false);
    records.recordResult(7, 25);
    // Without force, a lower number takes no status away from level 7.
    records.setHighestLevel(5, false);
    EXPECT_EQ(records.levelStatus(7), 1);
    records.setHighestLevel(5, true);
    EXPECT_EQ(values.getInt("highest_level", 0), 5);
    // With force, levels 1 to 5 count as passed though none was played, and level 7 loses its
    // status but keeps its score.
    for (int level = 1; level <= 5; ++level) EXPECT_EQ(records.levelStatus(level), 1) << level;
    EXPECT_EQ(records.levelStatus(7), 0);
    EXPECT_EQ(records.bestScore(7), 25);
    // Level 6 had no record, and taking statuses away does not create one.
    EXPECT_FALSE(progress.entries().contains("level.6"));
}

TEST_F(Levels, KeepCashPerLocation) {
    records.setLocationCash(10, 5.5);
    // Levels 1 and 10 share one location's cash; level 11 belongs to the next.
    EXPECT_EQ(records.locationCash(1), 5.5);
    EXPECT_EQ(records.locationCash(11), 0);
    records.setLocationCash(11, 3);
    EXPECT_EQ(progress.getString("cash.grytviken", ""), "3");
    EXPECT_EQ(records.locationCash(0), 0);
    EXPECT_EQ(records.locationCash(61), 0);
    // The current level decides the location, here that of level 55.
    values.set("current_level", 55, false);
    records.setCurrentLocationCash(9);
    EXPECT_EQ(progress.getString("cash.gaberoun", ""), "9");
}

}  // namespace
}  // namespace kestrel::test
