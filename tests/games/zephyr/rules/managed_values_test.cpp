/*
 * Computes named numbers from a base value, modifiers and limits, and keeps chosen ones in the
 * player's progress. Each active modifier adds a share of the base, and the sum is then limited. A
 * modifier may depend on an upgrade or a plot, which the store asks its two predicates about, or
 * on another value, which is computed the same way down to a fixed depth. Loading sets the
 * declared bases and then puts saved numbers from the progress over them.
 */
#include "games/zephyr/rules/managed_value_store.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "games/zephyr/rules/progress_store.h"
#include "sdk/user/user_store.h"
#include "support/base/temp_folder.h"

namespace kestrel::test {
namespace {

using games::zephyr::ManagedValueStore;
using games::zephyr::ProgressStore;

constexpr std::string_view kValues = R"(<values>
  <value name="speed" value="2" min="1" max="3"><modify upgrade="shoes" category="feet" value="0.5"/></value>
  <value name="pay" value="10"><modify value="0.1"/><modify value="0.2"/></value>
  <value name="tips" value="2"><modify byval="pay" value="99"/></value>
  <value name="echo" value="1"><modify byval="echo"/></value>
  <value name="story" value="4"><modify plot="intro" value="1"/></value>
  <value name="cap" value="5" min="0" max="100"/>
  <value name="coins" value="7" saved="true"/>
  <value name="odd" value="1" min="x" max=""/>
  <value value="1"/>
</values>)";

class ManagedValues : public testing::Test {
protected:
    ManagedValues() {
        EXPECT_TRUE(values.loadText(std::string(kValues)));
        // The predicate reads owned at each call, so a test can grant the upgrade after the values
        // are loaded.
        values.upgradePredicate = [this](const std::string& target, const std::string& category) {
            return owned && target == "shoes" && category == "feet";
        };
        values.plotPredicate = [](const std::string& target) { return target == "intro"; };
    }

    ProgressStore progress;
    ManagedValueStore values{progress};
    bool owned = false;
};

TEST_F(ManagedValues, AddTheirModifiersWithinTheirLimits) {
    EXPECT_EQ(values.getReal("speed", 0), 2);
    owned = true;
    // 2 + 2 * 0.5 = 3, which is just the maximum.
    EXPECT_EQ(values.getReal("speed", 0), 3);
    // Both shares are taken from the base, 10 + 1 + 2, and do not compound to 13.2.
    EXPECT_DOUBLE_EQ(values.getReal("pay", 0), 13);
    // The other value's number times this one's base; the factor plays no part.
    EXPECT_DOUBLE_EQ(values.getReal("tips", 0), 2 + 13 * 2);
    EXPECT_EQ(values.getReal("story", 0), 8);
    // min="x" reads as 0.
    EXPECT_EQ(values.find("odd")->min, 0);
    // Of the nine declared values, the one without a name is dropped.
    EXPECT_EQ(values.entries().size(), 8u);
}

TEST_F(ManagedValues, EndAChainThatNamesItselfAtTheEighthValue) {
    // 1 + 1 * (1 + 1 * (...)) eight deep, the last contributing nothing.
    EXPECT_EQ(values.getReal("echo", 0), 8);
}

TEST_F(ManagedValues, RoundDownForIntegers) {
    // Setting an undeclared name creates it, without limits.
    values.set("a", 2.9, false);
    values.set("b", -2.1, false);
    values.set("c", -5, false);
    values.set("d", 1e12, false);
    EXPECT_EQ(values.getInt("a", 0), 2);
    // Rounding goes down rather than towards zero, and results outside the integer's range stop at
    // its ends.
    EXPECT_EQ(values.getInt("b", 0), -3);
    EXPECT_EQ(values.getUint("c", 0), 0u);
    EXPECT_EQ(values.getInt("d", 0), 2147483647);
    EXPECT_EQ(values.getUint("d", 0), 4294967295u);
}

// A value without limits, or one far beyond single precision, reads as an infinity there, and the limits with it.
TEST_F(ManagedValues, GoBeyondSinglePrecisionAsInfinities) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    values.set("vast", -1e300, false);
    values.set("cap", 1e300, false);
    // set has limited the base to 100, but add is not limited and takes it to about 1e300.
    values.add("cap", 1e300, 0, false);
    EXPECT_EQ(values.getOffset("vast", -7, true), -kInfinity);
    EXPECT_EQ(values.getScaled("vast", 3, false), -kInfinity);
    EXPECT_EQ(values.getInt("vast", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(values.getScaled("cap", 1, true), 100);
    EXPECT_EQ(values.getScaled("cap", 1, false), 100);
}

TEST_F(ManagedValues, KeepTheFirstFallbackOfAnUndeclaredName) {
    EXPECT_EQ(values.getInt("new", 7), 7);
    // The first call stored 7 under the undeclared name, so the later fallback is ignored until a
    // reload drops the name.
    EXPECT_EQ(values.getInt("new", 9), 7);
    values.loadXml();
    EXPECT_EQ(values.getInt("new", 9), 9);
}

TEST_F(ManagedValues, SetWithinTheLimitsButAddBeyondThem) {
    values.set("cap", 250, false);
    EXPECT_EQ(values.find("cap")->base, 100);
    values.add("cap", 250, 0, false);
    EXPECT_EQ(values.find("cap")->base, 350);
    EXPECT_EQ(values.getReal("cap", 0), 100);
    // The value is limited to 100 before it is scaled. The last argument limits the result again:
    // 200 becomes 100 with it and stays 200 without.
    EXPECT_EQ(values.getScaled("cap", 2, true), 100);
    EXPECT_EQ(values.getOffset("cap", -500, true), 0);
    EXPECT_EQ(values.getScaled("cap", 2, false), 200);
}

TEST_F(ManagedValues, RestoreTheDepthWhenAPredicateThrows) {
    values.upgradePredicate = [](const std::string&, const std::string&) -> bool { throw std::runtime_error("no"); };
    EXPECT_THROW(values.getReal("speed", 0), std::runtime_error);
    values.upgradePredicate = {};
    // If the exception had left the nesting depth raised, echo would stop early and give less than
    // 8.
    EXPECT_EQ(values.getReal("echo", 0), 8);
}

TEST(SavedManagedValues, ComeBackFromTheProgressOfTheirPlayer) {
    TempFolder folder;
    auto users = std::make_shared<sdk::UserStore>(folder.utf8());
    ProgressStore progress;
    progress.setUserStore(users);
    ManagedValueStore values(progress);
    values.loadText(std::string(kValues));
    values.set("coins", 40, true);
    EXPECT_TRUE(progress.entries().empty()) << "no player yet";

    users->createUser("Ann");
    values.set("coins", 41, true);
    // The save flag alone is not enough: cap is not declared as saved, so it does not reach the
    // progress.
    values.set("cap", 42, true);
    EXPECT_EQ(progress.getString("value.coins", ""), "41");
    EXPECT_FALSE(progress.entries().contains("value.cap"));
    values.set("coins", 0, false);
    // Reloading uses the text loaded before, then restores coins from the progress; the unsaved 0
    // and cap's 42 are lost.
    values.loadXml();
    EXPECT_EQ(values.getReal("coins", 0), 41);
    EXPECT_EQ(values.getReal("cap", 0), 5);
}

TEST(ManagedValueFiles, ThatDoNotParseGiveNoValues) {
    ProgressStore progress;
    ManagedValueStore values(progress);
    EXPECT_FALSE(values.loadText("<values><value name='a'"));
    // Empty text is accepted as a list without values, unlike text that breaks off.
    EXPECT_TRUE(values.loadText(""));
    EXPECT_TRUE(values.entries().empty());
}

}  // namespace
}  // namespace kestrel::test
