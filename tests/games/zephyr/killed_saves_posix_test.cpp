/*
 * Checks that a save cut short by a kill leaves a progress file that holds one whole version.
 * saveAll() sets each value to the version number, earns the achievements anew and lets a frame
 * write them. versionOnDisk() reads the file back and returns that number only if the values agree
 * on it and none of the values or achievements is absent. killWhileSaving() is handed both, one to
 * save and one to judge what is left.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "games/zephyr/module.h"
#include "games/zephyr/rules/progress_store.h"
#include "games/zephyr/zephyr_world.h"
#include "sdk/user/user_store.h"
#include "support/script/script_fixture.h"
#include "support/sdk/killed_saves.h"

namespace kestrel::test {
namespace {

constexpr int kValues = 1500;
constexpr int kAchievements = 20;

std::string valuesXml() {
    std::string xml = "<values>";
    for (int i = 0; i < kValues; ++i) xml += "<value name=\"v" + std::to_string(i) + "\" value=\"0\" saved=\"true\"/>";
    return xml + "</values>";
}

std::string achievementsXml() {
    std::string xml = "<list><AchievementCategory name=\"Play\">";
    for (int i = 0; i < kAchievements; ++i) {
        // Earned once v0 is greater than 0, so a version has to be 1 or more to earn them.
        xml += "<achievement name=\"a" + std::to_string(i) +
               "\"><value>v0</value><threshold>0</threshold><compare>greaterthan</compare></achievement>";
    }
    return xml + "</AchievementCategory></list>";
}

class ZephyrKilledSaves : public ScriptFixture, public testing::Test {
protected:
    void SetUp() override {
        assets.write("values.xml", valuesXml());
        assets.write("achievements.xml", achievementsXml());
        start(games::zephyr::module());
        run("CreateNewUser('Ann')");
    }

    /// Every value, and every achievement earned anew, written by the frame's save of the progress file.
    void saveAll(long long version) {
        games::zephyr::findZephyrWorld(context)->achievements.releaseAll();
        run("for i = 0, " + std::to_string(kValues - 1) + " do SetManagedValue('v' .. i, " + std::to_string(version) +
            ", true) end CheckAllAchievements('', false, 0)");
        frame();
    }

    /// The version that every value of the file holds, with every achievement earned; else -1.
    long long versionOnDisk() const {
        // A store of its own reads what is on disk, not what the running world holds in memory.
        games::zephyr::ProgressStore progress;
        progress.setUserStore(std::make_shared<sdk::UserStore>(assets.userFolder().utf8()));
        if (progress.load() != games::zephyr::ProgressLoad::kLoaded) return -1;
        long long version = -1;
        int values = 0;
        int earned = 0;
        for (const auto& [key, value] : progress.entries()) {
            if (key.starts_with("achievement.")) ++earned;
            if (!key.starts_with("value.v")) continue;
            const long long held = std::atoll(value.c_str());
            // The first value sets the version and the others must match it: v0 at 2 with v1 at 1
            // gives -1.
            if (values++ > 0 && held != version) return -1;
            version = held;
        }
        // The counts catch a file that ends early between two lines: 1499 equal values still give
        // -1.
        return values == kValues && earned == kAchievements ? version : -1;
    }
};

TEST_F(ZephyrKilledSaves, LeaveTheProgressFileAndItsAchievementsWhole) {
    saveAll(1);
    ASSERT_EQ(versionOnDisk(), 1);
    killWhileSaving(
        {}, [&](long long version) { saveAll(version); }, [&] { return versionOnDisk(); });
}

}  // namespace
}  // namespace kestrel::test
