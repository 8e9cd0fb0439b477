/*
 * Tests the factory's simulation alone, with no window, script or sound. It moves in steps of 10
 * ms from idle through countdown and play to the end, and reports what happened as events that the
 * caller has to collect. Recorder steps it and gathers those events in order, so a test can
 * compare whole sequences. A seeded generator makes the shuffled queue the same in each run.
 * Besides normal rounds, the tests cover limits on the settings, pausing, misses and extreme
 * speeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

#include "games/orv1/factory/factory_sim.h"

namespace kestrel::game::orv1 {
namespace {

using Kind = FactoryEventKind;

/// The generator that the game hands the factory, written out here so that the shuffle is checked against it.
std::function<int()> gameRandom() {
    // The state lives in the closure, so each call of gameRandom() starts a fresh sequence from 1,
    // beginning 41, 18467. Unsigned arithmetic wraps at 32 bits, which the sequence depends on,
    // and 15 bits of the state are returned.
    return [state = std::uint32_t{1}]() mutable {
        state = state * 214013U + 2531011U;
        return static_cast<int>((state >> 16) & 0x7fff);
    };
}

FactoryType typeWith(std::vector<int> counts, int trays = 7, int rate = 350) {
    FactoryType type;
    type.recipeCounts = std::move(counts);
    type.trayCount = trays;
    type.ingredientRate = rate;
    return type;
}

struct Recorder {
    void step(FactorySim& sim, int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            // Events are taken after each step, so the list keeps their order across steps and a
            // later takeEvents() call finds only newer ones.
            sim.step();
            take(sim);
        }
    }
    void take(FactorySim& sim) {
        for (const FactoryEvent& event : sim.takeEvents()) events.push_back(event);
    }
    int count(Kind kind) const { return static_cast<int>(std::ranges::count(events, kind, &FactoryEvent::kind)); }
    std::vector<FactoryEvent> events;
};

// This needs start() to have been called and the round not to be paused, otherwise the state does
// not reach play.
void stepUntilPlaying(FactorySim& sim, Recorder& recorder) {
    while (sim.state() != FactoryState::kPlaying) recorder.step(sim);
}

// This needs a recipe that feeds something and a round in play. A shot empties the gun, so it can
// be called again for the next ingredient.
void stepUntilLoaded(FactorySim& sim, Recorder& recorder) {
    while (sim.loaded() < 0) recorder.step(sim);
}

TEST(FactorySim, ShufflesTheQueueInBlocksOfWholeTemplates) {
    const FactorySim sim(typeWith({2, 1, 1}), gameRandom());
    ASSERT_EQ(sim.queue().size(), 196u);  // 171 fed in a minute, up to the next multiple of 28
    EXPECT_EQ(sim.recipeTemplate(), (std::vector<int>{0, 0, 1, 2}));
    bool shuffled = false;
    // A block is one template for each of the 7 trays: 7 * 4 = 28 entries. Seven times 0, 0, 1, 2
    // gives 14, 7 and 7, and since shuffling stays inside a block, these counts hold in each one.
    for (std::size_t block = 0; block < 7; ++block) {
        std::map<int, int> counts;
        for (std::size_t i = block * 28; i < block * 28 + 28; ++i) {
            ++counts[sim.queue()[i]];
            shuffled = shuffled || sim.queue()[i] != sim.recipeTemplate()[i % 4];
        }
        EXPECT_EQ(counts, (std::map<int, int>{{0, 14}, {1, 7}, {2, 7}})) << "block " << block;
    }
    EXPECT_TRUE(shuffled);
}

TEST(FactorySim, KeepsTraysAndRecipeCountsWithinTheirLimits) {
    // The count 100 is held at 16 and -3 at 0, so the template has 16 + 0 + 2 = 18 entries. Trays
    // stay within 1 to 64, and a rate of 0 falls back to 350.
    const FactorySim many(typeWith({100, -3, 2}, 1000, 0), gameRandom());
    EXPECT_EQ(many.trays().size(), 64u);
    EXPECT_EQ(many.recipeTemplate().size(), 18u);
    EXPECT_EQ(many.settings().ingredientRate, 350);
    const FactorySim none(typeWith({1}, -5), gameRandom());
    EXPECT_EQ(none.trays().size(), 1u);
}

TEST(FactorySim, RatesARoundByTheShareOfPossibleProducts) {
    // At 350 ms a minute feeds 60000 / 350 = 171 ingredients, enough for 171 / 4 = 42 products.
    // The share decides: 24 / 42 is 0.57 and 22 / 42 is 0.52, on either side of the top rating,
    // while 5 / 42 is 0.12 and 4 / 42 is 0.095. With three to a tray 57 are possible, and 37 / 57
    // is 0.649. An empty template or a rate above a minute makes no product possible and rates low
    // without a division by zero.
    const struct {
        int delivered, templateSize, rate;
        const char* verdict;
    } cases[] = {
        {24, 4, 350, "production_awesome"},  // 24 of 42
        {22, 4, 350, "production_high"},    {5, 4, 350, "production_med"},  {4, 4, 350, "production_low"},
        {38, 3, 350, "production_awesome"},  // 38 of 57 reaches 0.65, needed with a small template
        {37, 3, 350, "production_high"},    {10, 0, 350, "production_low"}, {10, 4, 60001, "production_low"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(factoryVerdict(c.delivered, c.templateSize, c.rate), c.verdict)
            << c.delivered << "/" << c.templateSize;
    }
}

TEST(FactorySim, CountsDownThreeTwoOneWithTwoTicksAndABell) {
    FactorySim sim(typeWith({1, 1}), gameRandom());
    Recorder recorder;
    sim.start();
    EXPECT_EQ(sim.clockText(), "1:00");
    std::vector<int> shown;
    while (sim.state() == FactoryState::kCountdown) {
        // A number stays up for many steps, so it is noted only when it differs from the last one.
        if (shown.empty() || shown.back() != sim.countdown()) shown.push_back(sim.countdown());
        recorder.step(sim);
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(recorder.events, (std::vector<FactoryEvent>{
                                   {Kind::kCountdownTick, 0}, {Kind::kCountdownTick, 0}, {Kind::kPlayBegins, 0}}));
    EXPECT_FALSE(sim.countdownActive());
    // The time counted during the countdown is dropped when play begins, so the minute starts from
    // zero.
    EXPECT_EQ(sim.elapsedMs(), 0);
}

TEST(FactorySim, FiresOnlyInPlayWithALoadedGunAndADirection) {
    FactorySim sim(typeWith({1, 1}), gameRandom());
    Recorder recorder;
    EXPECT_FALSE(sim.shoot(100, 100)) << "idle";
    sim.start();
    EXPECT_FALSE(sim.shoot(100, 100)) << "countdown";
    stepUntilPlaying(sim, recorder);
    EXPECT_FALSE(sim.shoot(100, 100)) << "empty gun";
    stepUntilLoaded(sim, recorder);
    // A target on the gun's own centre gives a direction of length zero, which cannot be made into
    // a unit vector.
    EXPECT_FALSE(sim.shoot(300, 300)) << "the gun's own centre";
    sim.togglePause();
    EXPECT_FALSE(sim.shoot(100, 100)) << "paused";
    sim.togglePause();
    EXPECT_TRUE(sim.shoot(100, 100));
    EXPECT_EQ(sim.loaded(), -1);
    ASSERT_EQ(sim.shots().size(), 1u);
    // From (300, 300) to (100, 100) is (-200, -200), with a length of 282.84, so each part of the
    // unit vector is -0.7071.
    EXPECT_FLOAT_EQ(sim.shots()[0].dx, -0.70710677f);
}

TEST(FactorySim, StandsStillWhilePausedAndNotAfterTheEnd) {
    FactorySim sim(typeWith({1}), gameRandom());
    Recorder recorder;
    sim.start();
    recorder.step(sim, 5);
    sim.togglePause();
    const double angle = sim.wheelAngle();
    recorder.step(sim, 100);
    // Five steps of 10 ms came before the pause, and the hundred paused ones add nothing.
    EXPECT_EQ(sim.elapsedMs(), 50);
    EXPECT_EQ(sim.wheelAngle(), angle);
    sim.togglePause();
    // Resuming returns to the state that was interrupted, here the countdown and not play.
    EXPECT_EQ(sim.state(), FactoryState::kCountdown);
    recorder.take(sim);
    EXPECT_EQ(recorder.events, (std::vector<FactoryEvent>{{Kind::kPauseChanged, 1}, {Kind::kPauseChanged, 0}}));
}

TEST(FactorySim, AStartWhilePausedResumesAsWell) {
    for (const bool restart : {false, true}) {
        FactorySim sim(typeWith({1}), gameRandom());
        sim.start();
        sim.togglePause();
        // This drops the event of the pause itself, so that the one expected below can only come
        // from the start.
        sim.takeEvents();
        restart ? sim.restart() : sim.start();
        EXPECT_EQ(sim.state(), FactoryState::kCountdown);
        EXPECT_EQ(sim.takeEvents(), (std::vector<FactoryEvent>{{Kind::kPauseChanged, 0}})) << restart;
    }
}

TEST(FactorySim, FillsTraysAndEmptiesThemAllWhenEveryOneIsFull) {
    // One ingredient fills a tray, and a rate of 10 ms loads the gun again quickly.
    FactorySim sim(typeWith({1}, 2, 10), gameRandom());
    Recorder recorder;
    sim.start();
    stepUntilPlaying(sim, recorder);
    for (int tray = 0; tray < 2; ++tray) {
        stepUntilLoaded(sim, recorder);
        const auto target = sim.autoplayTarget();
        ASSERT_TRUE(target);
        ASSERT_TRUE(sim.shoot(target->x, target->y));
        // Clearing the events once the shot is away means that the counts after the loop cover the
        // second tray alone.
        recorder.events.clear();
        while (!sim.shots().empty()) recorder.step(sim);
        if (tray == 0) {
            EXPECT_EQ(sim.trays()[0].filled, 1);
            EXPECT_EQ(recorder.count(Kind::kTrayComplete), 1);
        }
    }
    EXPECT_EQ(recorder.count(Kind::kMiss), 0);
    const auto complete = std::ranges::find(recorder.events, Kind::kTrayComplete, &FactoryEvent::kind);
    ASSERT_NE(complete, recorder.events.end());
    // At least two events must follow the completed tray, or the indexing below would run past the
    // end.
    ASSERT_GE(recorder.events.end() - complete, 3);
    EXPECT_EQ(complete[1], (FactoryEvent{Kind::kPowerup, 0}));
    EXPECT_EQ(complete[2], (FactoryEvent{Kind::kArmSnatch, 0}));
    EXPECT_EQ(recorder.count(Kind::kArmSnatch), 1);
    EXPECT_EQ(sim.products().size(), 2u);
    for (const FactoryTray& tray : sim.trays()) EXPECT_EQ(tray.filled, 0);
    // Two completed trays have each multiplied a starting speed of 1 by 1.1.
    EXPECT_EQ(sim.speed(), 1.1 * 1.1);
}

TEST(FactorySim, AnArmDrivenByAHugeSpeedIsDoneInOneStep) {
    FactoryType type = typeWith({1}, 1, 10);
    type.speedup = 1e300;
    // Without an upper limit the single completed tray is enough to take the speed to 1e300.
    type.maxspeed = std::numeric_limits<double>::infinity();
    FactorySim sim(type, gameRandom());
    Recorder recorder;
    sim.start();
    stepUntilPlaying(sim, recorder);
    stepUntilLoaded(sim, recorder);
    const auto target = sim.autoplayTarget();
    ASSERT_TRUE(target);
    ASSERT_TRUE(sim.shoot(target->x, target->y));
    while (recorder.count(Kind::kArmSnatch) == 0 && sim.elapsedMs() < 5000) recorder.step(sim);
    ASSERT_EQ(sim.speed(), 1e300);
    // The step that snatches leaves the arm at the start of its movement. The next step carries it
    // past the end in one go, and it must come to rest at -1.
    EXPECT_EQ(sim.armPhase(), 0);
    recorder.step(sim);
    EXPECT_EQ(sim.armPhase(), -1);
}

TEST(FactorySim, PlaysARoundWithSpeedsOfAnySize) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double start, speedup, max;
    } cases[] = {
        {1e300, 1.1, 1e300}, {-5, -2, -8}, {nan, nan, nan}, {inf, inf, inf}, {-inf, 1, -inf}, {1, 1e300, inf},
    };
    for (const auto& c : cases) {
        FactoryType type = typeWith({1, 1}, 3, 100);
        type.startspeed = c.start;
        type.speedup = c.speedup;
        type.maxspeed = c.max;
        FactorySim sim(type, gameRandom());
        Recorder recorder;
        sim.start();
        // 8000 steps are 80 seconds, more than a whole round takes, so a round that does not end
        // by itself shows up in the state check below.
        for (int step = 0; step < 8000 && sim.state() != FactoryState::kOver; ++step) {
            // Where the aim cannot be worked out, straight up.
            const auto target = sim.autoplayTarget();
            if (sim.loaded() >= 0) sim.shoot(target ? target->x : 300, target ? target->y : 0);
            recorder.step(sim);
            const double phase = sim.armPhase();
            // A phase that is not a number fails both comparisons and is caught here too.
            ASSERT_TRUE(phase == -1 || (phase >= 0 && phase <= 7)) << c.start << " " << phase;
        }
        for (const FactoryTray& tray : sim.trays()) {
            EXPECT_GE(tray.left, 0) << c.start;
            EXPECT_LE(tray.right, 675) << c.start;
        }
        EXPECT_EQ(sim.state(), FactoryState::kOver) << c.start;
    }
}

TEST(FactorySim, EightMissesShutProductionDown) {
    FactorySim sim(typeWith({1}, 1), gameRandom());
    Recorder recorder;
    sim.start();
    stepUntilPlaying(sim, recorder);
    while (sim.state() == FactoryState::kPlaying) {
        // The shots go straight to the left, where they miss the single tray.
        if (sim.loaded() >= 0) sim.shoot(0, 300);
        recorder.step(sim);
    }
    EXPECT_EQ(sim.verdict(), "production_stopped");
    EXPECT_EQ(sim.misses().size(), 8u);
    std::vector<int> numbers;
    for (const FactoryEvent& event : recorder.events) {
        if (event.kind == Kind::kMiss) numbers.push_back(event.arg);
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The argument 1 marks production stopped by misses. A round that runs out of time ends with
    // 0.
    EXPECT_EQ(recorder.events.back(), (FactoryEvent{Kind::kProductionOver, 1}));
    EXPECT_EQ(factoryEventSound({Kind::kMiss, 8}), "ingredient_failure_08");
}

TEST(FactorySim, AMissPastTheEighthTellsNothing) {
    // Seven straight shots, then a slower one, then after a pause a straight one that leaves the screen with it.
    FactorySim sim(typeWith({1}, 1, 10), gameRandom());
    Recorder recorder;
    sim.start();
    stepUntilPlaying(sim, recorder);
    for (int i = 0; i < 7; ++i) {
        stepUntilLoaded(sim, recorder);
        ASSERT_TRUE(sim.shoot(0, 300));
        recorder.step(sim);
    }
    stepUntilLoaded(sim, recorder);
    // This direction is about 100 long, so the shot moves left at 0.875 of a straight shot's
    // speed. Its head start of two steps is used up by the time both reach the edge.
    ASSERT_TRUE(sim.shoot(300 - 87.5f, 300 - 48.4f));
    recorder.step(sim, 2);
    ASSERT_TRUE(sim.shoot(0, 300));
    std::size_t before = 0;
    while (sim.misses().size() < 9 && sim.state() != FactoryState::kOver) {
        // This keeps the number of misses from before the step. Going from 7 to 9 shows that both
        // shots left in the same step, whereas separate exits would leave 8 here.
        before = sim.misses().size();
        recorder.step(sim);
    }
    EXPECT_EQ(before, 7u) << "the last two leave together";
    // Nine misses are stored but eight are reported, as the ninth comes when production is already
    // lost.
    EXPECT_EQ(recorder.count(Kind::kMiss), 8);
    recorder.step(sim);
    EXPECT_EQ(sim.state(), FactoryState::kOver);
    EXPECT_EQ(sim.verdict(), "production_stopped");
}

TEST(FactorySim, PlaysAWholeRoundToItsVerdict) {
    FactorySim sim(typeWith({2, 1, 1}), gameRandom());
    Recorder recorder;
    sim.start();
    int steps = 0;
    while (sim.state() != FactoryState::kOver && steps < 20000) {
        if (const auto target = sim.autoplayTarget()) sim.shoot(target->x, target->y);
        recorder.step(sim);
        ++steps;
    }
    ASSERT_EQ(sim.state(), FactoryState::kOver);
    // The minute of play alone takes 6000 steps of 10 ms. The others cover the countdown and the
    // end of the round.
    EXPECT_GT(steps, 6240);
    EXPECT_EQ(recorder.count(Kind::kTimeWarning), 1);
    EXPECT_EQ(recorder.count(Kind::kTimeUp), 1);
    EXPECT_EQ(recorder.events.back(), (FactoryEvent{Kind::kProductionOver, 0}));
    EXPECT_GT(sim.productCount(), 10);
    // The template has 2 + 1 + 1 = 4 entries, and 350 is the default rate of typeWith().
    EXPECT_EQ(sim.verdict(), factoryVerdict(sim.productCount(), 4, 350));
    EXPECT_EQ(sim.clockText(), "0:00");

    const double speed = sim.speed();
    // Stepping on after the end is allowed: for three more seconds the wheel still turns, slower
    // and slower.
    recorder.step(sim, 300);
    EXPECT_LT(sim.speed(), speed / 100) << "the wheel runs down after the end";
}

TEST(FactorySim, AnEmptyRecipeFeedsNothingAndRatesLow) {
    FactorySim sim(typeWith({}), gameRandom());
    Recorder recorder;
    sim.start();
    while (sim.state() != FactoryState::kOver && sim.elapsedMs() < 70000) recorder.step(sim);
    EXPECT_TRUE(sim.queue().empty());
    EXPECT_TRUE(sim.belt().empty());
    EXPECT_EQ(sim.verdict(), "production_low");
}

TEST(FactorySim, PlacesTraysAroundTheWheelAndMovesTheArm) {
    const FactorySim sim(typeWith({1}, 4), gameRandom());
    const FactoryTray& first = sim.trays()[0];
    // Tray 0 starts to the right of the wheel's centre (300, 300), at a distance of 225. Its
    // centre is (525, 300), and a square of 150 around that gives these edges.
    EXPECT_EQ((std::vector<int>{first.left, first.top, first.right, first.bottom}),
              (std::vector<int>{450, 225, 600, 375}));
    // Tray 1 of 4 is a quarter turn further on. Since y grows downwards, that puts it below the
    // centre, at 300 + 225 = 525.
    const WheelPoint quarter = sim.trayCentre(1, 0);
    EXPECT_NEAR(quarter.x, 300, 1e-9);
    EXPECT_NEAR(quarter.y, 525, 1e-9);

    // The arm is away from its rest position only for phases from 0 up to 7. An idle arm at -1 and
    // any phase from 7 on give an offset of 0.
    const std::pair<double, double> upper[] = {{-1, 0}, {0, -60}, {0.5, -85}, {6.5, -15}, {7, 0}, {10, 0}};
    for (const auto& [phase, offset] : upper) EXPECT_DOUBLE_EQ(FactorySim::upperArmOffset(phase), offset) << phase;
    EXPECT_DOUBLE_EQ(FactorySim::lowerArmOffset(1.25), -95);
    EXPECT_EQ(sim.armPhase(), -1);
}

}  // namespace
}  // namespace kestrel::game::orv1
