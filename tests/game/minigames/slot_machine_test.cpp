/*
 * Drives a slot machine from Lua and follows a spin from StartSlots through the stops of its
 * wheels to the two callbacks, onstopped and then onpayout. Each callback adds a letter to the
 * global text calls, so its order and number can be read from there. With a payout, a fountain of
 * dollars runs between the two. Callbacks may start another spin, close the window or fail, and
 * the tests check what remains of the running spin in each case.
 */
#include "minigame_fixture.h"

namespace kestrel::game {
namespace {

class SlotMachineTest : public test::MinigameFixture {
protected:
    static constexpr double kLongestSpinMs = 5700;

    /// The callbacks note themselves in `calls`, and then run `afterStop` or `afterPayout` once.
    SlotMachineTest() {
        for (const char* symbol : {"bean", "cane", "milk"}) addImage("items/" + std::string(symbol) + "_big", 40, 40);
        addImage("glitz/dollars_big", 10, 10);
        // The hook is cleared before it runs. It therefore acts once, even if it raises an error,
        // and a spin it starts does not run it again. getfenv() gives the table of globals, in
        // which the hook is looked up by name at the time of the call.
        run(R"(calls = ""
            function callback(letter, hook)
                return function()
                    calls = calls .. letter
                    local globals = getfenv()
                    local action = globals[hook]
                    globals[hook] = nil
                    if action then action() end
                end
            end)");
        open(R"(SlotMachine{name='slots', x=10, y=20, w=400, h=400, options={'bean', 'cane', 'milk'},
            wheel1={x=50, y=100}, wheel2={x=100, y=100}, wheel3={x=150, y=100}, wheel4={x=200, y=110},
            onstopped=callback('s', 'afterStop'), onpayout=callback('p', 'afterPayout')})");
    }

    /// What `calls` holds after the first frame in which it changes.
    std::string nextCalls() {
        const std::string before = eval("calls");
        // The limit on frames lets a test fail with the unchanged text if no callback comes.
        for (int i = 0; i < 1000 && eval("calls") == before; ++i) frame();
        return eval("calls");
    }

    bool describes(std::string_view part) { return window("slots").describe().find(part) != std::string::npos; }
};

TEST_F(SlotMachineTest, ShowsTheAskedSymbolsOnThePayRow) {
    // Symbols count from 1 in the order of the options. 1.9 is cut down to 1 and the string '2' is
    // read as a number, neither with a complaint in the log.
    run("StartSlots(3, 1.9, '2', 3)");
    EXPECT_EQ(nextCalls(), "sp") << "with nothing to pay, both come in one tick";
    EXPECT_EQ(window("slots").describe(), " spins=1 wheels=3,1,2,3 payout=0 sparkle=0 steps=0,0,0,0");
    EXPECT_EQ(timesLogged("[lua-arg]"), 0);
    EXPECT_EQ(timesSounded("spin_stop"), 4);
    EXPECT_EQ(timesSounded("Stop_machine_spin"), 1);
    EXPECT_EQ(timesSounded("Stop_win_money"), 1);

    const auto& calls = draw();
    ASSERT_EQ(calls.size(), 16U);
    const char* const payRow[] = {"items/milk_big.png", "items/bean_big.png", "items/cane_big.png",
                                  "items/milk_big.png"};
    // Each wheel takes four draw calls, of which the third is the symbol on the pay row.
    for (std::size_t wheel = 0; wheel < 4; ++wheel) EXPECT_EQ(calls[4 * wheel + 2].texturePath, payRow[wheel]);
    // The fourth wheel's centre is the window's (10, 20) plus (200, 110), so a symbol of 17 pixels
    // starts 8.5 before (210, 130). The symbol two rows up lies 51 higher, which makes 25.5 a row.
    EXPECT_EQ(calls[14].destination, (gfx::RectF{201.5F, 121.5F, 17, 17}));
    EXPECT_EQ(calls[12].destination.y, 121.5F - 51);
}

TEST_F(SlotMachineTest, PaysOutWhenTheFountainIsOver) {
    run("StartSlots(1, 1, 1, 1, 4)");
    EXPECT_EQ(nextCalls(), "s");
    const double stoppedMs = manager.clockMs;
    EXPECT_EQ(draw().back().texturePath, "glitz/dollars_big.png");
    // Half the width of the 10 pixel picture is added to get its centre.
    EXPECT_NEAR(draw().back().destination.x + 5, 10 + 185, 8);
    EXPECT_EQ(nextCalls(), "sp");
    EXPECT_NEAR(manager.clockMs - stoppedMs, 3000, 70);
    // Waiting out another spin's time shows that the payout is not called twice.
    advance(kLongestSpinMs);
    EXPECT_EQ(eval("calls"), "sp");
}

TEST_F(SlotMachineTest, APayoutThatIsNotFiniteIsNone) {
    for (const std::string payout : {"0/0", "1/0", "-1/0"}) {
        run("calls = '' StartSlots(-1e20, 1e20, 0/0, nil, " + payout + ")");
        EXPECT_EQ(nextCalls(), "sp") << payout;
        // Symbols too large for an int are held at its limits, and those missing or not a number
        // become 0. The spin still runs to its end.
        EXPECT_TRUE(describes("wheels=-2147483648,2147483647,0,0 payout=0 "));
    }
}

TEST_F(SlotMachineTest, StopSlotsHurriesOneWheelAfterAnother) {
    run("StartSlots(1, 1, 1, 1)");
    for (int wheel = 1; wheel <= 4; ++wheel) {
        // The second call must not hurry a further wheel: each round of 350 ms brings just one
        // stop.
        run("StopSlots() StopSlots()");
        advance(350);
        EXPECT_EQ(timesSounded("spin_stop"), wheel);
    }
    EXPECT_EQ(eval("calls"), "sp");
}

TEST_F(SlotMachineTest, ASpinStartedByACallbackGetsItsOwnCallbacks) {
    run("function afterStop() StartSlots(2, 2, 2, 2) end StartSlots(1, 1, 1, 1)");
    EXPECT_EQ(nextCalls(), "s");
    run("function afterPayout() StartSlots(3, 3, 3, 3) end");
    // The new spin replaces the first one before its payout, so the first adds only an "s" and the
    // second its own "sp".
    EXPECT_EQ(nextCalls(), "ssp");
    EXPECT_EQ(nextCalls(), "sspsp");
    EXPECT_TRUE(describes("spins=3 "));
}

TEST_F(SlotMachineTest, PaysAtOnceWhenOnstoppedClosesIt) {
    run("function afterStop() PopModal('dialog') end StartSlots(1, 1, 1, 1, 4)");
    // Once the window is closed no fountain is waited for, and the payout comes in the same tick
    // as the stop.
    EXPECT_EQ(nextCalls(), "sp");
    advance(kLongestSpinMs);
    EXPECT_EQ(eval("calls"), "sp");
    EXPECT_EQ(timesSounded("Stop_win_money"), 1);
}

TEST_F(SlotMachineTest, GoesOnAfterAnErrorInACallbackWithOrWithoutASink) {
    for (const bool withSink : {true, false}) {
        if (!withSink) manager.scriptSink = nullptr;
        // Empties the log, so that each round counts its own error only.
        takeLog();
        run("calls = '' function afterStop() error('jammed') end StartSlots()");
        EXPECT_EQ(nextCalls(), "sp");
        EXPECT_EQ(timesLogged("jammed"), 1);
    }
}

TEST_F(SlotMachineTest, WithoutCallbacksOnlyTheWheelsAreHeard) {
    // The new machine lies over the one from the fixture and is the one that StartSlots reaches.
    // One of its options has no picture and the other is not even a name, yet the wheels turn and
    // stop.
    open("SlotMachine{name='bare', options={'unknown', {}}}");
    run("StartSlots(1, 2, 1, 2)");
    advance(kLongestSpinMs);
    EXPECT_EQ(timesSounded("spin_stop"), 4);
    EXPECT_EQ(timesSounded("Stop_machine_spin") + timesSounded("Stop_win_money"), 0);
}

}  // namespace
}  // namespace kestrel::game
