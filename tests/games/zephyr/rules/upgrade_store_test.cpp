/*
 * Exercises upgrades read from an XML location: how they unlock, are granted, previewed, revealed
 * and restored from saved progress. The fixture loads the location for a level, attaches recording
 * sprites and refreshes the object targets. Tests then change the store and compare upgrade
 * states, progress entries and the recorded calls. The recorders keep their calls in order, so the
 * sequence of sprite changes and notices is checked too.
 */
#include "games/zephyr/rules/upgrade_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/zephyr/rules/progress_store.h"

namespace kestrel::test {
namespace {

using games::zephyr::Upgrade;
using games::zephyr::UpgradeStore;

// Holds the odd cases the tests need: mixed case, markup inside a text, two objects of one name, a
// requirement met in the same category and one that exists only in another, an upgrade without a
// name, and one outside every category.
constexpr std::string_view kLocation = R"(<upgrades>
  <upgradetype type="Station">
    <Upgrade name="Oven" hidden="TRUE"><cost>150.5</cost><minlevel>2</minlevel><maxlevel>8</maxlevel>
      <header>oven_title</header><content>oven <b>text</b>
        here</content>
      <object name="oven" asset="oven2" state="idle" effect="False"/>
      <object name="oven" asset="oven3" state="hot"/>
      <object name="shelf" state="full" effect="false"/></Upgrade>
    <upgrade name="grill"><requires>Oven</requires><minlevel>1</minlevel></upgrade>
    <upgrade name="spit"><requires>pot</requires><minlevel>1</minlevel></upgrade>
    <upgrade name="free"><enabled>5</enabled><minlevel>99</minlevel></upgrade>
    <upgrade name="lamp"><minlevel>1</minlevel><object name="lamp" asset="lamp_on"/></upgrade>
    <upgrade name=""><minlevel>1</minlevel></upgrade>
  </upgradetype>
  <upgradetype type="decor"><upgrade name="pot"><minlevel>1</minlevel></upgrade></upgradetype>
  <upgrade name="sign"><minlevel>1</minlevel><object name="sign"/></upgrade>
</upgrades>)";

// One recorded sprite call; fields that a call does not use stay empty, so whole sequences can be
// compared with the defaulted equality.
struct Call {
    std::string what, name, asset, state;
    bool operator==(const Call&) const = default;
};

// Reports every object but "shelf" as existing, which lets the tests see what happens to an
// upgrade's object that the scene lacks.
class RecordingSprites : public games::zephyr::UpgradeSprites {
public:
    bool hasObject(const std::string& name) override { return name != "shelf"; }
    void resetObject(const std::string& name) override { calls.push_back({"reset", name, "", ""}); }
    void setObjectAssetState(const std::string& name, const std::string& asset, const std::string& state) override {
        calls.push_back({"asset", name, asset, state});
    }
    void setObjectState(const std::string& name, const std::string& state) override {
        calls.push_back({"state", name, "", state});
    }
    std::vector<Call> calls;
};

// Notes each notice as "upgrade:object", the same for applying and for taking back, so only the
// order tells them apart.
class RecordingSpider : public games::zephyr::UpgradeSpider {
public:
    void applied(const Upgrade& upgrade, const std::string& object) override {
        seen.push_back(upgrade.name + ":" + object);
    }
    std::vector<std::string> seen;
};

class Upgrades : public testing::Test {
protected:
    // Sprites are attached after the location is loaded, so the targets must be refreshed
    // afterwards to mark which objects exist. A second call reloads the upgrades but keeps the
    // progress store, which is how tests move to another level.
    void setUp(int level, int grantGate = -1) {
        store.setupLocation("iquitos", level, asBytes(kLocation), -1, grantGate, false, {}, nullptr);
        store.sprites = sprites;
        store.refreshTargets();
    }
    // An upgrade that is not found gives -1 instead of a null dereference.
    int state(std::string_view name, std::string_view category = "station") const {
        const Upgrade* upgrade = store.find(name, category);
        return upgrade ? upgrade->state : -1;
    }

    games::zephyr::ProgressStore progress;
    UpgradeStore store{progress};
    std::shared_ptr<RecordingSprites> sprites = std::make_shared<RecordingSprites>();
    RecordingSpider spider;
};

TEST_F(Upgrades, ReadTheLocationFile) {
    setUp(1);
    EXPECT_FALSE(store.loadFailed());
    // The file says "Oven" in "Station"; lookups ignore case in both the name and the category.
    const Upgrade* oven = store.find("OVEN", "Station");
    ASSERT_NE(oven, nullptr);
    EXPECT_TRUE(oven->hidden);
    EXPECT_FLOAT_EQ(oven->cost, 150.5f);
    EXPECT_EQ(oven->minLevel, 2);
    EXPECT_EQ(oven->maxLevel, 8);
    // Inner tags are dropped but their text stays, and the line break with its indentation shrinks
    // to one space.
    EXPECT_EQ(oven->attribute("content"), "oven text here");
    EXPECT_EQ(oven->attribute("image"), "");
    // Three object elements, but two of them share the name "oven".
    ASSERT_EQ(oven->objects.size(), 2u);
    // The later object of one name replaces the earlier, and only "false" turns the effect off.
    const auto& object = oven->objects.at("oven");
    EXPECT_EQ(object.asset, "oven3");
    EXPECT_TRUE(object.effect);
    EXPECT_TRUE(object.present);
    EXPECT_FALSE(oven->objects.at("shelf").present);
    EXPECT_EQ(store.find("grill", "station")->requirements, (std::set<std::string, std::less<>>{"oven"}));
    // An upgrade outside any upgradetype element is filed under the empty category.
    EXPECT_NE(store.find("sign", ""), nullptr);
    EXPECT_NE(store.find("pot", "decor"), nullptr);
    // Six elements stand in the category; the one with the empty name is left out.
    EXPECT_EQ(store.category("station").size(), 5u);
    EXPECT_TRUE(store.category("missing").empty());
}

TEST_F(Upgrades, UnlockByLevelAndRequirements) {
    setUp(1);
    // The oven starts at level 2; grill needs it; spit needs an upgrade of another category.
    EXPECT_EQ(state("oven"), games::zephyr::kUpgradeLocked);
    // Its level is already met; the oven it requires is not owned.
    EXPECT_EQ(state("grill"), games::zephyr::kUpgradeLocked);
    EXPECT_EQ(state("lamp"), games::zephyr::kUpgradeAvailable);
    store.grant("pot", "decor", true, nullptr);
    store.unlockToLevel(2, std::nullopt, -1, -1, nullptr);
    EXPECT_EQ(state("oven"), games::zephyr::kUpgradeAvailable);
    // The pot is owned by now, but in decor, and a requirement counts only within the upgrade's
    // own category.
    EXPECT_EQ(state("spit"), games::zephyr::kUpgradeLocked);
    store.grant("oven", "station", true, nullptr);
    store.unlockToLevel(2, std::nullopt, -1, -1, nullptr);
    // Owning the oven is what frees the grill, as the level has been high enough all along.
    EXPECT_EQ(state("grill"), games::zephyr::kUpgradeAvailable);
    // A hidden upgrade is not counted until it is revealed.
    EXPECT_EQ(store.countNotOwned("station"), 4);  // grill, spit, free and lamp; locked ones count
}

TEST_F(Upgrades, GrantForFreeFromTheirLevelWithinTheGate) {
    setUp(4, 7);
    // The free grant starts at level 5, so level 4 is one short.
    EXPECT_EQ(state("free"), games::zephyr::kUpgradeLocked);
    setUp(5, 7);
    // Granted although its minlevel is 99: the free grant does not wait for the normal unlock
    // level.
    EXPECT_EQ(state("free"), games::zephyr::kUpgradeOwned);
    EXPECT_EQ(progress.getInt("upgrade.iquitos.free", 0), 1);
    // Ownership comes back only within the upgrade's own levels, and the gate keeps it from being granted again.
    setUp(6, 4);
    // Both level 6 and the grant level 5 lie above the gate of 4. The saved 1 from the step before
    // is still there, but minlevel 99 keeps it from counting.
    EXPECT_EQ(state("free"), games::zephyr::kUpgradeLocked);
}

TEST_F(Upgrades, ComeBackFromTheProgressWithinTheirLevels) {
    // Written before the set-up, because loading a location is when saved ownership is read.
    progress.setInt("upgrade.iquitos.oven", 1);
    setUp(1);
    // The oven's levels run from 2 to 8, so the saved entry has no effect at level 1 and takes
    // effect at 3.
    EXPECT_EQ(state("oven"), games::zephyr::kUpgradeLocked);
    setUp(3);
    EXPECT_EQ(state("oven"), games::zephyr::kUpgradeOwned);
    // Turns off both directions: the saved oven is not restored by the next set-up, and the lamp
    // granted below is not written.
    store.noProgress = true;
    setUp(3);
    EXPECT_EQ(state("oven"), games::zephyr::kUpgradeAvailable);
    store.grant("lamp", "station", true, nullptr);
    EXPECT_EQ(progress.getInt("upgrade.iquitos.lamp", 0), 0);
}

TEST_F(Upgrades, PreviewAndTakeBack) {
    setUp(3);
    store.preview("oven", "station", &spider);
    // A repeated preview applies the objects again but does not list the upgrade twice.
    store.preview("oven", "station", &spider);
    store.preview("grill", "station", &spider);  // locked: nothing
    store.preview("sign", "", &spider);
    EXPECT_EQ(store.previewed().size(), 2u);
    EXPECT_EQ(state("oven"), games::zephyr::kUpgradePreviewed);
    // A previewed upgrade passes as owned, although nothing was bought.
    EXPECT_TRUE(store.isOwned("oven", "station"));
    // The sign's object has neither asset nor state, so it is reset. The missing shelf gets no
    // call.
    const std::vector<Call> applied = {
        {"asset", "oven", "oven3", "hot"}, {"asset", "oven", "oven3", "hot"}, {"reset", "sign", "", ""}};
    EXPECT_EQ(sprites->calls, applied);
    sprites->calls.clear();
    // An empty name and category end all previews; each upgrade goes back to its earlier state and
    // its objects are reset once.
    store.endPreview("", "", &spider);
    EXPECT_TRUE(store.previewed().empty());
    EXPECT_EQ(state("oven"), games::zephyr::kUpgradeAvailable);
    EXPECT_EQ(state("sign", ""), games::zephyr::kUpgradeAvailable);
    const std::vector<Call> reset = {{"reset", "oven", "", ""}, {"reset", "sign", "", ""}};
    EXPECT_EQ(sprites->calls, reset);
    // Three notices come from the previews and two from taking them back.
    const std::vector<std::string> told = {"oven:oven", "oven:oven", "sign:sign", "oven:oven", "sign:sign"};
    EXPECT_EQ(spider.seen, told);
}

TEST_F(Upgrades, StayOwnedWhenBoughtDuringAPreview) {
    setUp(3);
    store.preview("oven", "station", nullptr);
    EXPECT_TRUE(store.grant("Oven", "STATION", true, nullptr));
    // Buying takes the upgrade off the preview list; otherwise ending the preview would put it
    // back to available.
    EXPECT_TRUE(store.previewed().empty());
    store.endPreview("", "", nullptr);
    EXPECT_EQ(state("oven"), games::zephyr::kUpgradeOwned);
    // Holds the state from before the preview, not the previewed state in between.
    EXPECT_EQ(store.find("oven", "station")->previousState, games::zephyr::kUpgradeAvailable);
    EXPECT_FALSE(store.grant("nothing", "station", true, nullptr));
}

TEST_F(Upgrades, TellTheSpiderOfAnAssetWithoutAState) {
    setUp(1);
    store.preview("lamp", "station", &spider);
    // Without a state the asset is not set on the sprite; the spider is still told, so it can act
    // on the object.
    EXPECT_TRUE(sprites->calls.empty());
    EXPECT_EQ(spider.seen, std::vector<std::string>{"lamp:lamp"});
}

TEST_F(Upgrades, RevealHiddenOnes) {
    setUp(3);
    // The category has five upgrades, none owned, and the hidden oven is left out.
    EXPECT_EQ(store.countNotOwned("station"), 4);
    ASSERT_NE(store.reveal("oven", "station"), nullptr);
    EXPECT_EQ(store.countNotOwned("station"), 5);
    EXPECT_EQ(store.reveal("nothing", "station"), nullptr);
}

TEST_F(Upgrades, LeaveNothingOfTheLastLocationWithoutAFile) {
    setUp(3);
    store.grant("lamp", "station", false, nullptr);
    store.preview("oven", "station", nullptr);
    // The old upgrades go even though no file replaces them, so the lamp on the grant list matches
    // nothing.
    store.setupLocation("grytviken", 11, std::nullopt, -1, -1, true, {{"lamp", "station"}}, nullptr);
    EXPECT_TRUE(store.categories().empty());
    EXPECT_TRUE(store.previewed().empty());
    EXPECT_EQ(progress.getInt("upgrade.grytviken.lamp", 0), 0);
}

TEST_F(Upgrades, GrantTheLevelsListWithoutSaving) {
    // Listed names match without regard to case, and the unknown pair is passed over.
    store.setupLocation("iquitos", 1, asBytes(kLocation), -1, -1, true, {{"Lamp", "Station"}, {"x", "y"}}, nullptr);
    EXPECT_EQ(state("lamp"), games::zephyr::kUpgradeOwned);
    EXPECT_EQ(progress.getInt("upgrade.iquitos.lamp", 0), 0);
}

TEST_F(Upgrades, KeepNothingOfAFileThatDoesNotParse) {
    // A good load comes first, so the empty categories below show that the failed load cleared
    // them.
    setUp(3);
    store.setupLocation("iquitos", 3, asBytes("<upgrades><upgrade"), -1, -1, false, {}, nullptr);
    EXPECT_TRUE(store.loadFailed());
    EXPECT_TRUE(store.categories().empty());
}

}  // namespace
}  // namespace kestrel::test
