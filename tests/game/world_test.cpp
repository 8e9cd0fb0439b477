/*
 * Exercises the world object that ties the scenes together: it owns or lends out the ledger
 * window, steps it on its own clock, and reacts when the application loses or regains the
 * foreground. The ledger is either attached to the top modal, and dies with it, or detached and
 * kept by the world. Scenes are looked up by window id, so a window that is gone is simply not
 * found. Lua counters show how often the ledger and the pause dialog are built.
 */
#include "game/world.h"

#include <gtest/gtest.h>

#include "game/factory_scene.h"
#include "game/ledger/ledger_window.h"
#include "support/game/scene_assets.h"
#include "support/game/scene_fixture.h"

namespace kestrel::game {
namespace {

// Stands in for the factory scene and records the last tick and the number of pause calls, so the
// tests can see what the world passes on.
class CountingFactory final : public ui::Window, public FactoryScene {
public:
    using Window::Window;

    void tickSprites(double nowMs) override { lastTickMs = nowMs; }
    void pauseForWorld() override { ++pauses; }

    double lastTickMs = 0;
    int pauses = 0;
};

struct WorldTest : test::SceneFixture, testing::Test {
    WorldTest() {
        write(test::mapAssets());
        assets.write("ui/ledger.lua", "builds = builds + 1 MakeDialog{Text{name='money', x=10, w=90, h=20}}");
        assets.write("ui/ui_pause.lua", "pauses = pauses + 1");
        module.gameInfo.pauseDialogOnFocusLoss = true;
        start();
        // The scripts above add to these counters, so they have to be set before a ledger or a
        // pause dialog is built.
        run("builds, pauses, Player = 0, 0, {money=0}");
    }

    void setActive(bool active) { world().setActive(active, manager.clockMs); }
    /// The money then grows by $1 with each of the ledger's next 20 steps.
    void grabRollingLedger() {
        world().grabLedger(L);
        run("Player.money = 20");
        // Tells the ledger about the new balance; the figure shown then rolls towards 20 instead
        // of jumping there.
        world().ledgerWindow()->update("newplayer", "");
    }
    std::string money() const { return world().ledgerWindow()->findByName("money")->label(); }
    /// Whether leaving the foreground opens the pause dialog, which is closed again.
    bool losingFocusPauses() {
        run("pauses = 0");
        setActive(false);
        manager.popModal("ui/ui_pause.lua");
        settle();
        setActive(true);
        // The round trip may open the dialog at most once, so coming back must not open a second
        // one.
        EXPECT_NE(eval("pauses"), "2");
        return eval("pauses") == "1";
    }
};

TEST_F(WorldTest, TheLedgerMovesToTheTopModalAndOutlivesItOnlyWhenDetached) {
    // Detaching before a ledger exists has to do nothing.
    world().detachLedger();
    manager.pushModal("first");
    world().grabLedger(L);
    const ui::Window* ledger = world().ledgerWindow();
    // The ledger takes its width from its content: the money text starts at 10 and is 90 wide.
    EXPECT_EQ(ledger->rect.w, 100);

    manager.pushModal("second");
    add("Window", {});
    world().grabLedger(L);
    // The ledger goes in front of the child that is already there, and it is the same window,
    // moved over from the first modal.
    EXPECT_EQ(manager.topModal()->children.front().get(), ledger);

    // The second round detaches a ledger that is already detached, which must change nothing.
    for (int round = 0; round < 2; ++round) world().detachLedger();
    EXPECT_FALSE(manager.findByName("money"));
    manager.popModal("second");
    settle();
    EXPECT_EQ(world().ledgerWindow(), ledger);
    world().grabLedger(L);
    EXPECT_EQ(ledger->parent, manager.topModal());
    EXPECT_EQ(eval("builds"), "1");

    // This time the ledger is attached, so it goes down with its modal, and the next grab has to
    // run the script again.
    manager.popModal("first");
    EXPECT_FALSE(world().ledgerWindow());
    world().grabLedger(L);
    EXPECT_EQ(eval("builds"), "2");

    // The fixture ends with a detached ledger, which a sanitizer would catch outliving the window manager.
    world().detachLedger();
}

TEST_F(WorldTest, StepsTheLedgerEvery50MsWithoutCatchingUpAlsoWhenDetached) {
    grabRollingLedger();
    // A frame of 500 ms brings a single step, not ten, and the next one is due 50 ms after it: $2
    // holds at 49 ms and turns into $3 at 50.
    const std::pair<double, std::string> frames[] = {{49, "$0"}, {1, "$1"}, {500, "$2"}, {49, "$2"}, {1, "$3"}};
    for (const auto& [elapsedMs, shown] : frames) {
        frame(elapsedMs);
        EXPECT_EQ(money(), shown) << manager.clockMs;
    }
    world().detachLedger();
    // Three default frames make up one step, so 30 frames add $10 to the $3 shown before.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(money(), "$13");
}

TEST_F(WorldTest, TheBackgroundHoldsTheLedgerAndPausesTheFactoryAndTheSound) {
    auto* factory = manager.topModal()->emplaceChild<CountingFactory>();
    // The world finds its factory through this id, which the test has to set since it creates the
    // window itself.
    world().factoryWindowId = factory->id;
    grabRollingLedger();

    setActive(false);
    frame(1000);
    // The factory still gets its ticks in the background, while the ledger below has not moved in
    // that second.
    EXPECT_EQ(factory->lastTickMs, 1000);
    EXPECT_EQ((std::array{factory->pauses, timesSounded("Pause"), timesSounded("Unpause")}), (std::array{1, 1, 0}));

    setActive(true);
    // The factory is told on leaving and again on coming back, whereas the sound gets one Pause
    // and one Unpause.
    EXPECT_EQ((std::array{factory->pauses, timesSounded("Pause"), timesSounded("Unpause")}), (std::array{2, 1, 1}));
    // The step starts afresh on return: the time spent in the background does not count, and $1
    // takes a full 50 ms.
    frame(49);
    EXPECT_EQ(money(), "$0");
    frame(1);
    EXPECT_EQ(money(), "$1");
}

// One scene in play is enough: a paused travel alone opens no dialog, but a port beside it does. A
// pause already in force or a modal on top of the scene also keeps the dialog away, since there is
// nothing left to interrupt.
TEST_F(WorldTest, LosingTheFocusOpensThePauseDialogOnlyOverASceneInPlay) {
    EXPECT_FALSE(losingFocusPauses()) << "no scene";
    openScene("MapWindow");
    EXPECT_TRUE(losingFocusPauses());

    run("InitiateTravel{events={{time=1000}}}");
    EXPECT_TRUE(losingFocusPauses()) << "a running travel";
    run("PauseTravel()");
    EXPECT_FALSE(losingFocusPauses()) << "a paused travel";
    openScene("PortWindow");
    EXPECT_TRUE(losingFocusPauses()) << "a port beside the paused travel";
    run("ResumeTravel()");
    EXPECT_TRUE(losingFocusPauses()) << "both scenes";

    run("gUIPaused = true");
    EXPECT_FALSE(losingFocusPauses()) << "paused already";
    run("gUIPaused = nil");
    manager.pushModal("dialog");
    EXPECT_FALSE(losingFocusPauses()) << "covered";
}

TEST_F(WorldTest, ForgetsASceneAsSoonAsItIsDoomed) {
    openScene("MapWindow");
    // The id leads to a live window of another type, so the lookup has to check the type as well
    // as the id.
    world().portWindowId = world().mapWindowId;
    EXPECT_TRUE(world().mapWindow());
    EXPECT_FALSE(world().portWindow());
    manager.destroyChildren(*manager.topModal());
    // There is no settle() in between: the window must be out of reach at once, not only when it
    // is finally deleted.
    EXPECT_FALSE(world().mapWindow());
}

}  // namespace
}  // namespace kestrel::game
