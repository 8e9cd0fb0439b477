/*
 * Opens the pre-level shop above the shop floor and checks its upgrade tabs from listing and
 * preview to purchase and closing. The fixture writes a small level, location and upgrade set, and
 * open() makes both screens and gives the player money. A hover or a purchase on a tab changes the
 * world's values and the counter on the floor behind, so the tests look at both sides. Much of the
 * window's reaction waits for a tick, which is why frame() stands between an action and its check.
 */
#include "games/zephyr/screens/prelevel_window.h"

#include "../scene/scene_fixture.h"
#include "games/zephyr/module.h"
#include "games/zephyr/screens/upgrade_list.h"
#include "games/zephyr/shop/shop_window.h"
#include "games/zephyr/widgets/disable_button.h"
#include "games/zephyr/zephyr_world.h"
#include "ui/message.h"

namespace kestrel::games::zephyr::test {
namespace {

/// Only "aesthetic" has anything for sale: two of equal cost, a dear one that changes the counter, and a locked one.
constexpr const char* kUpgrades = R"(<upgrades><upgradetype type="aesthetic">
<upgrade name="sign"><cost>10</cost><header>h_sign</header></upgrade>
<upgrade name="lamp"><cost>10</cost></upgrade>
<upgrade name="paint"><cost>25.9</cost><object name="counter" state="painted"/></upgrade>
<upgrade name="chair"><cost>5</cost><minlevel>50</minlevel></upgrade>
</upgradetype><upgradetype type="gameplay"><upgrade name="boots" hidden="true"><cost>1</cost></upgrade>
</upgradetype></upgrades>)";

// "paint" modifies "shine", so the preview test can watch a value change and return along with the
// counter's picture.
constexpr const char* kValues = R"(<values>
<value name="current_level" value="1" saved="true"/><value name="current_worth" value="0" saved="true"/>
<value name="shine" value="10"><modify upgrade="paint" category="aesthetic" value="1"/></value></values>)";

// The list makes one of these for each upgrade on show. The height of 50 is the distance between
// rows, so they start at 0, 50, 100 and so on.
constexpr const char* kTab = R"(
    MakeDialog{VUpgradeTab{name = 'upgrade_tab', w = 300, h = 50, SelectLayer(kAllLayers),
        Text{name = 'txt_header', w = 200, h = 20}, Text{name = 'txt_price', y = 20, w = 100, h = 20},
        RDisableButton{name = 'btn_buy_upgrade', x = 220, y = 10, w = 60, h = 30}}}
)";

// The shop comes first, because the pre-level window shows its previews on that floor. The counter
// has a picture without a state and one for "painted", and its state tells the tests which upgrade
// is showing.
constexpr const char* kScreens = R"(
    PushModal('shop_modal')
    MakeDialog{ShopWindow{name = 'shop', w = 800, h = 600,
        objects = {{name = 'counter', assets = {top = {{file = 'red.png', anim = false},
            {state = 'painted', file = 'blue.png', anim = false}}}}}}}
    LevelSetup()
    PushModal('prelevel_modal')
    MakeDialog{VPrelevelWindow{name = 'prelevel', w = 800, h = 600,
        RDisableButton{name = 'toggle_upgrades_gameplay', type = 2, w = 50, h = 20},
        RDisableButton{name = 'toggle_upgrades_aesthetic', type = 2, x = 60, w = 50, h = 20},
        RDisableButton{name = 'toggle_upgrades_player', type = 2, x = 120, w = 50, h = 20},
        VUpgradeList{name = 'upgrade_list', y = 100, w = 300, h = 120, tick = 10}}}
)";

class PrelevelShop : public testing::Test, public SceneFixture {
protected:
    // The names have to agree: level 4 reads level04.xml, whose location names the folder of the
    // upgrades and the middle part of the progress keys.
    PrelevelShop() {
        assets.write("values.xml", kValues);
        assets.write("levels/level04.xml", "<level><location>iquitos</location></level>");
        assets.write("locations/iquitos/upgrades.xml", kUpgrades);
        assets.write("scripts/upgrade.lua", kTab);
        start(games::zephyr::module());
        world().createUser(context, "Ann");
        world().levels.setCurrentLevel(4);
    }

    ZephyrWorld& world() { return *findZephyrWorld(context); }
    // The default of 30 pays for "paint" at 25.9, the dearest upgrade. The amount is set after the
    // screens are made and settled before a test looks at them.
    VPrelevelWindow& open(double money = 30) {
        run(kScreens);
        world().values.set("current_worth", money, true);
        settle();
        return dynamic_cast<VPrelevelWindow&>(*manager.findByName("prelevel"));
    }
    VUpgradeList& list() { return dynamic_cast<VUpgradeList&>(*manager.findByName("upgrade_list")); }
    RDisableButton& tabButton(const char* name) { return dynamic_cast<RDisableButton&>(*manager.findByName(name)); }
    // Joins the names in the list's own order, and gives an empty string when the list has no
    // tabs.
    std::string names() {
        std::string shown;
        for (const VUpgradeTab* tab : list().tabs()) shown += (shown.empty() ? "" : " ") + tab->upgrade()->name;
        return shown;
    }
    // The tab script uses one name for every tab; the list adds the upgrade's name to it, which
    // makes each tab findable.
    VUpgradeTab& tab(const std::string& upgrade) {
        return dynamic_cast<VUpgradeTab&>(*manager.findByName("upgrade_tab_" + upgrade));
    }
    VObject& counter() { return dynamic_cast<VObject&>(*findShopWindow(context)->scene().findSprite("counter")); }
};

TEST_F(PrelevelShop, ChoosesTheFirstTabWithSomethingToBuyAndSortsItsUpgrades) {
    VPrelevelWindow& made = open();
    // The button names are not the category names: "gameplay" shows the category "station", which
    // has no upgrades here, and "player" shows "gameplay", whose only upgrade is hidden.
    EXPECT_TRUE(tabButton("toggle_upgrades_gameplay").isDisabled());
    EXPECT_TRUE(tabButton("toggle_upgrades_player").isDisabled()) << "a hidden upgrade is nothing to buy";
    EXPECT_FALSE(tabButton("toggle_upgrades_aesthetic").isDisabled());
    EXPECT_TRUE(tabButton("toggle_upgrades_aesthetic").toggleState());
    EXPECT_EQ(made.category(), "aesthetic");
    // "sign" stands before "lamp" in the file, yet both cost 10 and so sort by name. "chair" is
    // the cheapest at 5 but needs level 50.
    EXPECT_EQ(names(), "lamp sign paint chair") << "equal costs keep their name order; locked ones come last";
    EXPECT_EQ(tab("chair").tabLayer(), VUpgradeTab::kLocked);
    EXPECT_EQ(tab("sign").findByName("txt_price")->label(), "$10");
    // The price drops the fraction of 25.9 instead of rounding it up to 26.
    EXPECT_EQ(tab("paint").findByName("txt_price")->label(), "$25");
    EXPECT_EQ(tab("lamp").rect.y, 0);
    EXPECT_EQ(tab("sign").rect.y, 50);

    // Presses count from the first tick on.
    EXPECT_FALSE(made.handleMessage({ui::kButtonPress, "toggle_upgrades_player", made.id}));
    EXPECT_EQ(list().category(), "aesthetic");
    frame(20);
    EXPECT_TRUE(made.started());
    made.handleMessage({ui::kButtonPress, "toggle_upgrades_player", made.id});
    EXPECT_EQ(list().category(), "gameplay");
    EXPECT_EQ(names(), "");
    made.handleMessage({ui::kButtonPress, "toggle_upgrades_gameplay", made.id});
    EXPECT_EQ(list().category(), "station");
}

TEST_F(PrelevelShop, AHoverPreviewsTheUpgradeAndLeavingTakesItBack) {
    open();
    const double before = world().values.getReal("shine", 0);
    VUpgradeTab& paint = tab("paint");
    // Calls the tab's handler directly, so no real pointer has to travel over the list.
    paint.onMouseMove(5, 5);
    EXPECT_TRUE(paint.isPreviewing());
    EXPECT_EQ(paint.tabLayer(), VUpgradeTab::kHovered);
    EXPECT_NE(world().values.getReal("shine", 0), before);
    EXPECT_EQ(counter().currentState, "painted");
    // Stops the test here when the hover made no marker, as the next line dereferences it.
    ASSERT_NE(paint.spider, nullptr);
    const SelectGlow& glow = *dynamic_cast<UpgradeSelect&>(*paint.spider).glow;
    EXPECT_TRUE(counter().hasEffect(glow)) << "the floor's changed object glows";
    paint.onMouseLeave();
    EXPECT_FALSE(counter().hasEffect(glow));
    EXPECT_FALSE(paint.isPreviewing());
    EXPECT_EQ(world().values.getReal("shine", 0), before);
    EXPECT_EQ(counter().currentState, "default");

    // Outside the list's viewport the tab is left, though the point lies on the tab.
    paint.onMouseMove(5, 5);
    EXPECT_FALSE(paint.onMouseMove(5, 200));
    EXPECT_FALSE(paint.isPreviewing());
}

TEST_F(PrelevelShop, TooLittleMoneyNeitherPreviewsNorBuys) {
    // 20 is less than the 25.9 that "paint" costs, though it would pay for the cheaper upgrades.
    open(20);
    VUpgradeTab& paint = tab("paint");
    paint.onMouseMove(5, 5);
    EXPECT_FALSE(paint.isPreviewing());
    EXPECT_FALSE(paint.buy());
    // The buy button is brought up to date on a tick, so it is read only after a frame.
    frame(20);
    EXPECT_TRUE(dynamic_cast<RDisableButton&>(*paint.findByName("btn_buy_upgrade")).isDisabled());
}

TEST_F(PrelevelShop, BuyingChargesSavesAndSlidesTheRestUp) {
    VPrelevelWindow& made = open();
    world().levels.setCurrentLocationCash(40);
    ASSERT_TRUE(tab("paint").buy());
    // 25.9 has no exact binary form, so the remaining 4.1 is compared with a tolerance.
    EXPECT_NEAR(world().values.getReal("current_worth", 0), 30 - 25.9, 1e-4);
    // 40 less the 25 whole dollars of 25.9 leaves 15, while the player's own money loses the full
    // price.
    EXPECT_EQ(world().levels.locationCash(4), 15) << "the location's cash loses the whole dollars";
    EXPECT_EQ(world().progress.getInt("upgrade.iquitos.paint", 0), 1);
    EXPECT_EQ(world().stateMap.at("add-value"), "paint");
    EXPECT_EQ(counter().currentState, "painted");
    // "chair" is in the fourth row at 150 and has to rise to the third at 100 once "paint" is
    // gone. The first frame moves it by one slide step only, and the loop then gives it time to
    // arrive and shows that it stops there.
    const int chairBefore = tab("chair").rect.y;
    frame(20);
    EXPECT_EQ(names(), "lamp sign chair");
    EXPECT_EQ(tab("chair").rect.y, chairBefore - VUpgradeList::kSlidePixels);
    for (int step = 0; step < 10; ++step) frame(20);
    EXPECT_EQ(tab("chair").rect.y, 100);

    // Money for one more: "btn_buy" buys the first tab that can be had, and then nothing is affordable.
    world().values.set("current_worth", 15, true);
    made.handleMessage({ui::kButtonPress, "btn_buy", made.id});
    EXPECT_TRUE(world().upgrades.isOwned("lamp", "aesthetic"));
    EXPECT_FALSE(world().upgrades.isOwned("sign", "aesthetic"));

    // Takes the paint off the floor by hand, so that "painted" afterwards must come from Close().
    counter().resetToStart();
    run("Close()");
    EXPECT_EQ(counter().currentState, "painted") << "closing shows the owned upgrades on the floor again";
}

TEST_F(PrelevelShop, CloseEndsThePreviewsBeforeTheFloorShowsWhatIsOwned) {
    // The owned paint and the previewed sign change the same counter.
    assets.write("locations/iquitos/upgrades.xml", R"(<u><upgradetype type="aesthetic">
        <upgrade name="paint"><cost>5</cost><object name="counter" state="painted"/></upgrade>
        <upgrade name="sign"><cost>5</cost><object name="counter"/></upgrade></upgradetype></u>)");
    // Marks "paint" as owned in the saved progress before the screens open, so the counter starts
    // out painted without a purchase.
    world().progress.setInt("upgrade.iquitos.paint", 1);
    open();
    EXPECT_EQ(counter().currentState, "painted");
    tab("sign").onMouseMove(5, 5);
    ASSERT_TRUE(tab("sign").isPreviewing());
    // "sign" names the counter without a state, so its preview shows the default one over the
    // owned paint.
    EXPECT_EQ(counter().currentState, "default");
    run("Close()");
    EXPECT_EQ(counter().currentState, "painted");
}

TEST_F(PrelevelShop, BuyingTheLastOfATabDisablesItWithinATick) {
    // Replaces the fixture's file before open(), leaving a single upgrade in "station", the
    // category behind the button named "gameplay".
    assets.write("locations/iquitos/upgrades.xml",
                 R"(<u><upgradetype type="station"><upgrade name="oven"><cost>5</cost></upgrade></upgradetype></u>)");
    open();
    EXPECT_TRUE(tabButton("toggle_upgrades_gameplay").toggleState());
    frame(20);
    ASSERT_TRUE(tab("oven").buy());
    // The two frames let the list drop the sold tab and the window then switch off the button of
    // the emptied category.
    frame(20);
    frame(20);
    EXPECT_TRUE(list().tabs().empty());
    EXPECT_TRUE(tabButton("toggle_upgrades_gameplay").isDisabled());
}

TEST_F(PrelevelShop, AnEndlessPurchaseTakesTheLevelsMoneyAndLeavesTheStoryAlone) {
    // In this mode purchases are paid from "current_level_total" instead of "current_worth".
    world().gameMode = 1;
    run("SetManagedValue('current_level_total', 100, false)");
    open();
    // Set again once the screens are up, so that the expected 74.1 does not depend on what the
    // level setup did to the total.
    world().values.set("current_level_total", 100, false);
    world().levels.setCurrentLocationCash(40);
    ASSERT_TRUE(tab("paint").buy());
    EXPECT_NEAR(world().values.getReal("current_level_total", 0), 100 - 25.9, 1e-4);
    // The location's cash keeps its 40, whereas the same purchase in the ordinary mode lowers it
    // to 15.
    EXPECT_EQ(world().levels.locationCash(4), 40);
    EXPECT_FALSE(world().stateMap.contains("add-value"));
}

}  // namespace
}  // namespace kestrel::games::zephyr::test
