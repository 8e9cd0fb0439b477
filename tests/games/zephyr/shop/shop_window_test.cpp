/*
 * Runs the shop floor from level file to start of play. The fixture writes a level, its location's
 * upgrades and the quests to the test's assets, then opens the window from Lua; the script call
 * LevelSetup() reads the current level and builds scene, upgrades, plot and quests from it.
 * ReadyForPrelevel() then lets the frames lead through the queued screens until the scene is
 * released. Much of the outcome lives in the shared world object, so the tests look there as well
 * as at the window, and count log lines for what is absent, repaired or stubbed.
 */
#include "games/zephyr/shop/shop_window.h"

#include "../scene/scene_fixture.h"
#include "games/zephyr/module.h"
#include "games/zephyr/zephyr_world.h"
#include "ui/message.h"

namespace kestrel::games::zephyr::test {
namespace {

/// Both repairs of level files in one: a kTruffler shape, and the last customer's order left open.
constexpr const char* kDamagedLevel = R"(<level><name>Damaged</name><location>iquitos</location>
<minutes>3</minutes><plot>story_intro</plot><upgrade category="aesthetic" name="sign"/>
<chocolatedecay>4</chocolatedecay><customerdecay>0.5</customerdecay>
<customer><name>ann</name><order type="chocolate" shape="kTruffler" layers="2"></order><station>s1</station></customer>
<customer><name>yachtsman</name><order type="chocolate" shape="bar"><station>s2</station></customer>
</level>)";

// The states fancy and painted match looks in the shop's table below, which is how an upgrade
// becomes visible. The level file names the sign as its own, while paint is left to be bought.
constexpr const char* kUpgrades = R"(<upgrades><upgradetype type="aesthetic">
<upgrade name="sign"><cost>10</cost><object name="shop_sign" asset="sign" state="fancy"/></upgrade>
<upgrade name="paint"><cost>25</cost><maxlevel>60</maxlevel><object name="counter" state="painted"/></upgrade>
</upgradetype></upgrades>)";

// The sign belongs to the window and the counter to the location, so a scene for iquitos draws on
// both lists. Of the two stories, the level file names story_intro.
constexpr const char* kShop = R"(
    local function look(state, file) return {state = state, file = file, anim = false} end
    PushModal('shop_modal')
    MakeDialog{ShopWindow{name = 'shop', w = 800, h = 600,
        objects = {{name = 'shop_sign', assets = {sign = {look('default', 'red.png'), look('fancy', 'blue.png')}}}},
        location_iquitos = {
            objects = {{name = 'counter', assets = {top = {look('default', 'red.png'), look('painted', 'blue.png')}}}},
            plot = {story_intro = {nextStep = {}}, story_later = {nextStep = {}}}},
    }}
)";

class ShopFloor : public testing::Test, public SceneFixture {
protected:
    // Only files are written here, and the module is not yet started. A test can still replace a
    // file or change a setting before it calls open().
    ShopFloor() {
        assets.write("values.xml", R"(<values><value name="current_level" value="1" saved="true"/></values>)");
        assets.write("levels/level04.xml", kDamagedLevel);
        assets.write("locations/iquitos/upgrades.xml", kUpgrades);
        assets.write("locations/quests.lua",
                     "quests = {serve = {name = 'q_serve', minlevel = 1, maxlevel = 10, compvalue = 'served',"
                     " compare = 'greaterthan', threshold = 3}, later = {minlevel = 20, maxlevel = 30}}");
    }

    ZephyrWorld& world() { return *findZephyrWorld(context); }
    // Starts the module as well as the window, so it is meant for one call per test. The level is
    // chosen before the window is built, but its file takes effect with LevelSetup(), which the
    // tests run themselves.
    ShopWindow& open(int level = 4) {
        start(games::zephyr::module());
        world().createUser(context, "Ann");
        world().levels.setCurrentLevel(level);
        run(kShop);
        settle();
        return shop();
    }
    ShopWindow& shop() { return dynamic_cast<ShopWindow&>(*manager.findByName("shop")); }
    VObject& object(const std::string& name) { return dynamic_cast<VObject&>(*shop().scene().findSprite(name)); }
    int queued() { return std::stoi(eval("table.getn(gCommandQueue)")); }
};

TEST_F(ShopFloor, SetsUpADamagedLevelWithBothRepairsLoggedOnce) {
    ShopWindow& made = open();
    // The world knows the window as soon as it is built, before any level is set up.
    EXPECT_TRUE(world().gameLoaded);
    EXPECT_EQ(world().shopWindowId, static_cast<int>(made.id));
    takeLog();
    // The damaged file is set up twice, yet each repair is logged a single time. The play count
    // does go up with both calls.
    run("LevelSetup() LevelSetup()");
    EXPECT_EQ(timesLogged("[fix] F1 levels/level04.xml: an <order> that is never closed"), 1);
    EXPECT_EQ(timesLogged("[fix] F2 kTruffler: an order's shape is read as kTruffle"), 1);
    EXPECT_EQ(timesLogged("does not parse"), 0);
    EXPECT_EQ(timesLogged("[zephyr] zones/zones.xml is missing; the avatar has no zones"), 1)
        << "the walk graph comes with the window's first set-up only";
    EXPECT_EQ(timesLogged("[unimplemented] the shop floor's play"), 1);
    EXPECT_EQ(world().playCount, 2);
    const LevelSpec& level = made.level();
    EXPECT_EQ(level.name, "Damaged");
    ASSERT_EQ(level.customers.size(), 2U);
    // The shape kTruffler has been read as a known one; without the repairs the same order ends up
    // with -2.
    EXPECT_EQ(level.customers[0]->orders.at(0).shape, 1);
    // The order before this station is never closed in the file, so reading s2 here shows that the
    // customer survived the repair.
    EXPECT_EQ(level.customers[1]->station, "s2");
    EXPECT_NE(made.walkGraph(), nullptr);
    EXPECT_TRUE(made.scene().paused);
    EXPECT_TRUE(made.scene().inputBlocked);
    EXPECT_EQ(world().stateMap.at("TutorialEnd"), "-1");
    // Neither decay is stored as the file has it: 4 turns into a rate of 25, and 0.5 into 1.5.
    EXPECT_DOUBLE_EQ(world().values.getReal("chocolate_decay_rate", 0), 25);
    EXPECT_DOUBLE_EQ(world().values.getReal("level_customer_decay", 0), 1.5);
}

TEST_F(ShopFloor, LoadsADamagedLevelInPartWithoutTheRepairs) {
    // Turned off before open(), which starts the module.
    context.config.values["fixbugs"] = "0";
    ShopWindow& made = open();
    takeLog();
    run("LevelSetup() LevelSetup()");
    EXPECT_EQ(timesLogged("[fix]"), 0);
    EXPECT_EQ(timesLogged("[zephyr] levels/level04.xml does not parse ("), 1);
    // What stands before the damage is still used: the name and the first customer are there
    // although the file as a whole does not parse.
    EXPECT_EQ(made.level().name, "Damaged");
    ASSERT_FALSE(made.level().customers.empty());
    EXPECT_EQ(made.level().customers[0]->orders.at(0).shape, -2);
}

TEST_F(ShopFloor, TakesItsSceneUpgradesPlotAndQuestsFromTheLocation) {
    ShopWindow& made = open();
    run("LevelSetup()");
    // One root is the window's own sign, the other the location's counter.
    EXPECT_EQ(made.scene().roots.size(), 2U);
    EXPECT_EQ(object("shop_sign").currentState, "fancy") << "the level's upgrade shows once the scene is built";
    EXPECT_TRUE(world().upgrades.isOwned("sign", "aesthetic"));
    EXPECT_EQ(world().upgrades.find("paint", "aesthetic")->state, kUpgradeAvailable);
    EXPECT_TRUE(world().plots.isActive("story_intro"));
    EXPECT_EQ(world().plots.stories().size(), 2U);
    // The quest named later begins at level 20, so at level 4 just serve is selected.
    ASSERT_EQ(world().quests.levelQuests().size(), 1U);
    EXPECT_EQ(world().quests.levelQuests()[0]->key, "serve");

    // A preview changes the floor and its end takes it back, through the shop's scene.
    world().upgrades.preview("paint", "aesthetic", nullptr);
    EXPECT_EQ(object("counter").currentState, "painted");
    world().upgrades.endPreview({}, {}, nullptr);
    EXPECT_EQ(object("counter").currentState, "default");

    // Destroying the window has to undo what it left in the world: the loaded flag, its id, the
    // quests and the script functions.
    manager.destroyWindow(&made);
    settle();
    EXPECT_FALSE(world().gameLoaded);
    EXPECT_EQ(world().shopWindowId, 0);
    EXPECT_TRUE(world().quests.quests().empty());
    EXPECT_EQ(eval("LevelSetup, ReadyForPrelevel, GetEndlevelText"), "nil, nil, nil");
}

TEST_F(ShopFloor, SaysWhatTheLocationLacks) {
    // This level names a location without an upgrades file, and the quests file is cut off in
    // mid-table. Both are logged once, and the set-up carries on.
    assets.write("levels/level05.xml", "<level><location>namche</location></level>");
    assets.write("locations/quests.lua", "quests = {");
    open(5);
    run("LevelSetup()");
    EXPECT_EQ(timesLogged("[zephyr] locations/namche/upgrades.xml is missing; the location has no upgrades"), 1);
    EXPECT_EQ(timesLogged("[zephyr] locations/quests.lua: "), 1);
    // There is no file for level 6 at all. The level is still set up under its number, with its
    // prelevel screen pending.
    world().levels.setCurrentLevel(6);
    run("LevelSetup()");
    EXPECT_EQ(timesLogged("[zephyr] levels/level06.xml did not load: the file is missing; the level has no "
                          "customers and no length"),
              1);
    EXPECT_EQ(shop().level().level, 6);
    EXPECT_TRUE(shop().level().prelevelPending);
}

TEST_F(ShopFloor, LeadsThroughThePrelevelScreenAndThePlotToTheStart) {
    ShopWindow& made = open();
    // DoModal is replaced by a function that notes the path, so no screen really opens and the
    // shop's modal stays on top.
    run("LevelSetup() ReadyForPrelevel() opened = {} DoModal = function(path) table.insert(opened, path) end");
    // Takes commands from the end of the queue until it is empty, removing each before it is
    // called. The window queues its steps during a frame, so this has to follow one.
    const auto runQueued = [&] { run("while table.getn(gCommandQueue) > 0 do table.remove(gCommandQueue)() end"); };
    frame();
    runQueued();
    EXPECT_EQ(eval("opened[1], opened[2]"), "scripts/prelevel.lua, nil");
    EXPECT_FALSE(made.level().prelevelPending);
    // With another modal on top, two frames pass and the second path does not appear.
    run("PushModal('above')");
    frame();
    frame();
    runQueued();
    EXPECT_EQ(eval("opened[2]"), "nil") << "each step waits for the shop's modal to be on top again";
    run("PopModal('above')");
    frame();
    runQueued();
    EXPECT_EQ(eval("opened[2]"), "scripts/plotwindow.lua") << "a story is active";
    // The plot screen has been asked for, but the floor stays paused until the next frame finds
    // the shop's modal on top; only then are pause and input block lifted.
    EXPECT_TRUE(made.scene().paused);
    frame();
    EXPECT_FALSE(made.scene().paused);
    EXPECT_FALSE(made.scene().inputBlocked);
    EXPECT_EQ(made.startStep(), ShopWindow::StartStep::kIdle);
}

TEST_F(ShopFloor, GivesTheQuestsTextInStoryModeAndStubsItsDebugNatives) {
    open();
    run("LevelSetup()");
    // One served against a threshold of 3 leaves the quest unmet, so the failed text is used.
    world().values.set("served", 1, false);
    context.strings.set(assets::StringTarget::kGame, "q_serve", "Serve");
    context.strings.set(assets::StringTarget::kGame, "quest_failed_info", "failed %1%");
    // Builds the text that GetEndlevelText() afterwards hands out; the script call returns the
    // same stored result.
    world().quests.endOfLevelText();
    EXPECT_EQ(eval("GetEndlevelText()"), world().quests.resultText());
    EXPECT_FALSE(world().quests.resultText().empty());
    EXPECT_EQ(eval("DoCheatGame('x'), DoCheatGame('y')"), ", ");
    // Called twice with different arguments, DoCommand is still logged once, as DoCheatGame is
    // above.
    run("DoCommand('a') DoCommand('b') DoDebug(1)");
    EXPECT_EQ(timesLogged("[unimplemented] DoCheatGame"), 1);
    EXPECT_EQ(timesLogged("[unimplemented] DoCommand"), 1);
    EXPECT_EQ(timesLogged("[unimplemented] DoDebug"), 1);
    // The text is still stored, but outside story mode the script gets an empty one.
    world().gameMode = 2;
    EXPECT_EQ(eval("GetEndlevelText()"), "");
}

TEST_F(ShopFloor, ReportsItselfInTheStatus) {
    ShopWindow& made = open();
    run("LevelSetup()");
    std::string status;
    games::zephyr::module().describeStatus(context, status);
    // Both customers of the level are pending and none is active, since set-up alone does not send
    // them in.
    EXPECT_NE(status.find("zephyr: shop id=" + std::to_string(made.id) +
                          " endless=0 customers active=0 pending=2 levelOverStamp=0 tutorialInEffect=0"),
              std::string::npos)
        << status;
}

TEST_F(ShopFloor, ItsPanelFindsItsGaugesByNameAndClass) {
    start(games::zephyr::module());
    // The four names are the ones the panel looks for, but timer_sweep is given as a KDial. A name
    // with the wrong class counts as not found, so its id stays kNoWindow and describe() prints 0
    // for it.
    run("PushModal('hud_modal') MakeDialog{VShopHud{name = 'hud', BLayeredWindow{name = 'progress_gauge'}, "
        "KDial{name = 'dialPower'}, RTimer{name = 'game_timer'}, KDial{name = 'timer_sweep'}}}");
    const auto& hud = dynamic_cast<const VShopHud&>(*manager.findByName("hud"));
    EXPECT_NE(hud.progressGauge, ui::kNoWindow);
    EXPECT_NE(hud.dialPower, ui::kNoWindow);
    EXPECT_NE(hud.gameTimer, ui::kNoWindow);
    EXPECT_EQ(hud.timerSweep, ui::kNoWindow) << "a plain dial is no sweep dial";
    EXPECT_EQ(hud.describe(), " gauge=1 dial=1 timer=1 sweep=0");
}

}  // namespace
}  // namespace kestrel::games::zephyr::test
