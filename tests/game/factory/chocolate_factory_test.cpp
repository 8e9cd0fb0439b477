/*
 * Plays whole rounds of the chocolate factory in a stepped window and checks labels, sounds,
 * scores and sprites. ProbedFactory takes the place of the plain window type: it reads its spec as
 * usual, lets Probe::adjust change it, and writes sound events into Probe::sounds instead of
 * passing them on. Tests open it, often through playStill(), act with hit(), miss(), fire() or Lua
 * calls, and advance time in steps of 10 ms. heard() empties the sound list, so the order of its
 * calls decides what each expectation covers.
 */
#include "game/factory/chocolate_factory.h"

#include <gtest/gtest.h>

#include "audio/audio.h"
#include "base/format.h"
#include "game/factory/factory_natives.h"
#include "support/game/factory_fixture.h"
#include "ui/widgets/text_window.h"
#include "ui/window_search.h"

namespace kestrel::game {
namespace {

using State = FactoryWindow::State;
using Sounds = std::vector<std::string>;

/// What a test changes in a factory, and what it hears of it.
struct Probe {
    // Acts only when a window reads its spec, so a test sets it before opening one. Neither hook
    // may be left empty, as calling an empty std::function throws.
    std::function<void(ChocolateSpec&)> adjust = [](ChocolateSpec&) {};
    std::function<void()> colorStarted = [] {};
    Sounds sounds;
};

class ProbedFactory final : public ChocolateFactory {
public:
    // Virtual calls from the base constructor would not reach this class, and probe_ is bound only
    // after it; the hooks work once construction is over.
    ProbedFactory(ui::WindowManager& owner, script::ScriptContext& context, Probe& probe)
        : ChocolateFactory(owner, context, script::makeFill(context)), probe_(probe) {}

private:
    ChocolateSpec spec(const ui::Style& style) const override {
        ChocolateSpec read = ChocolateFactory::spec(style);
        // The adjustment runs last, so it overrides what the script's keys have set.
        probe_.adjust(read);
        return read;
    }
    void soundEvent(std::string_view event) override { probe_.sounds.emplace_back(event); }
    void onColorStart() override { probe_.colorStarted(); }

    Probe& probe_;
};

void setSecondGameSwitches(ChocolateSpec& spec) {
    spec.showTimeAtReset = spec.missHalvesSpeedup = true;
    spec.pauseGameAudio = spec.pistons = spec.stackFingers = spec.showTimerFace = false;
    spec.pulleys = spec.unboundedShots = spec.snatchOnWrap = spec.productsUnspaced = spec.flyProducts = true;
    spec.softWindDown = spec.colorSoundsOnlyForColors = spec.trayText = true;
    spec.missMarkerImage = spec.fingerImage = spec.plateImage = spec.poleImage = "image/item_ring";
    spec.boxClosedImage = "image/gun_base";
    spec.catchRadius = 76.69F;
    spec.gunAngleOffset = 180;
    spec.fullBonusStaggerMs = 80;
    // Takes the tray count that the style has already given, so it must run after the spec is
    // read.
    spec.copiesPerEntry = spec.trayCount;
    spec.bonusCount = 7;
}

/// Trays that stay right above the gun, wherever they are in their loop.
constexpr std::string_view kStillTrays = "traypath = {{300, 200}}, recipe = {'milk', 'milk', 'milk'}, ";

// The order of the bases matters: they are destroyed from last to first, so the windows held by
// FactoryFixture go before the Probe they refer to.
struct ChocolateFactoryTest : testing::Test, Probe, test::FactoryFixture {
    using Probe::sounds;

    ChocolateFactoryTest() {
        module.windowTypes.emplace_back("Probed");
        manager.registerWindowType("Probed", [this](ui::WindowManager& owner) {
            return std::make_unique<ProbedFactory>(owner, context, *this);
        });
    }

    FactoryWindow& playStill(const std::string& keys) {
        // The test's keys come last, so a recipe among them replaces the three milks of
        // kStillTrays. The sounds of the start are dropped afterwards.
        FactoryWindow& opened = play("Probed", std::string(kStillTrays) + keys);
        sounds.clear();
        return opened;
    }
    void hit() { shoot(300, 200); }
    void miss() { shoot(0, 540); }
    int stepUntilState(State state) {
        return stepUntil([&] { return factory().state() == state; });
    }

    /// The sounds since the last call, without the gun's.
    Sounds heard() {
        std::erase(sounds, "launch");
        return std::exchange(sounds, {});
    }

    /// Makes the ingredients on the conveyor all of one colour, until the next is brought.
    void paintIngredients(int color) {
        SpriteImageCache images(manager, nullptr);
        for (const auto& child : factory().rootSprite()->children()) {
            if (auto* ingredient = dynamic_cast<Ingredient*>(child.get())) ingredient->setColor(color, images);
        }
    }

    const sdk::Sprite& sprite(std::string_view name) const {
        const auto& all = factory().rootSprite()->children();
        const auto found = std::ranges::find_if(all, [&](const auto& child) { return child->name == name; });
        // A name that is not found makes the index equal to the size, so at() throws instead of
        // reading past the end. Of several with one name, the first, which lies at the back, is
        // taken.
        return *all.at(static_cast<std::size_t>(found - all.begin()));
    }
};

TEST_F(ChocolateFactoryTest, CountsDownAndThenKeepsTheTime) {
    FactoryWindow& game = open("Probed", "countdowntime = 3000, gametime = 60000");
    run("StartGame()");
    sounds.clear();
    // Each digit stands for 100 steps of 10 ms. The last one stops a step short, at 299, to show
    // that the countdown still runs.
    for (const char* digit : {"3", "2", "1"}) {
        steps(1);
        EXPECT_EQ(window("countdown").label(), digit);
        steps(digit[0] == '1' ? 98 : 99);
    }
    EXPECT_EQ(game.state(), State::kCountdown);
    steps(1);
    EXPECT_EQ(heard(), (Sounds{"clock_tick", "clock_tick", "clock_tick", "start_bell", "chocolate_making_game"}));
    EXPECT_EQ(window("countdown").label(), "");

    // The clock rounds up: after 99 steps 59.01 s are left and it says 1:00, after 100 steps it
    // says 0:59. Zero is shown only when all 6000 steps are done.
    const std::pair<int, const char*> readings[] = {{99, "1:00"}, {1, "0:59"}, {5899, "0:01"}, {1, "0:00"}};
    for (const auto& [count, text] : readings) {
        EXPECT_EQ(game.state(), State::kPlaying);
        steps(count);
        EXPECT_EQ(window("time").label(), text);
    }
    EXPECT_EQ(heard(), (Sounds{"whistle", "game_over", "chocolate_making_game_outro"}));

    // 0.95 to the power of 59 is the first below 0.05.
    EXPECT_EQ(stepUntilState(State::kOver), 59);
    EXPECT_EQ(window("result").label(), "Score 0");
    EXPECT_TRUE(window("information").isVisible());
    EXPECT_FALSE(window("go").isVisible() || window("pause").isVisible());
}

TEST_F(ChocolateFactoryTest, TheSecondGamesClockIsShownEarlyAndRoundedDown) {
    adjust = setSecondGameSwitches;
    open("Probed", "countdowntime = 2400, gametime = 60500");
    EXPECT_EQ(window("time").label(), "1:01");
    run("StartGame()");
    // 390 of 2400 ms show no digit; the 40th step leaves exactly 2000 and brings the 2.
    steps(39);
    EXPECT_EQ(window("countdown").label(), "");
    steps(1);
    EXPECT_EQ(window("countdown").label(), "2");
    // 200 steps end the countdown and 51 more leave 59.99 s, which is rounded down to 0:59;
    // rounding up would give 1:00.
    steps(200 + 51);
    EXPECT_EQ(window("time").label(), "0:59");
}

TEST_F(ChocolateFactoryTest, AFullTrayWaitsForTheMachineAndScoresInTheBox) {
    FactoryWindow& game = playStill("traycount = 2, trayend = 0.75, producttime = 500");
    // Three milks fill tray 0 and the fourth goes to tray 1. The text gives the index, then what
    // is held out of the slots.
    for (int i = 0; i < 4; ++i) hit();
    EXPECT_EQ(described("trays"), "0:3/3:0,1:1/3:0");
    EXPECT_EQ(described("speed"), "1.10");
    EXPECT_EQ(heard(), (Sounds{"ingredient_color_match_1", "ingredient_color_match_2", "ingredient_complete",
                               "ingredient_color_match_1"}));

    stepUntil([&] { return described("products") == "1"; });
    EXPECT_EQ(described("trays"), "0:0/3:0,1:1/3:0");
    EXPECT_FLOAT_EQ(sprite("machine").children().back()->rotation, 9.9F);
    // 500 ms are 50 steps, and the first was made in the step that launched the product.
    EXPECT_EQ(stepUntil([&] { return game.score() == 1; }), 49);
    EXPECT_EQ(heard(), (Sounds{"snatch", "chocolate_counted"}));
    EXPECT_EQ(window("score").label(), "1");
    EXPECT_EQ(sprite("machine").children().back()->rotation, 0);
}

TEST_F(ChocolateFactoryTest, AllTraysFullAreEmptiedAtOnce) {
    // With a loop of 1e9 ms and the end at 0.9 no tray gets to the machine by itself, so the three
    // products can come only from the full bonus.
    playStill("recipe = {'milk'}, traycount = 3, traytime = 1e9, trayend = 0.9");
    for (int i = 0; i < 3; ++i) hit();
    steps(1);
    EXPECT_EQ(heard().back(), "ingredient_complete_full_bonus");
    EXPECT_EQ(described("products"), "3");
    EXPECT_EQ(described("trays"), "0:0/1:0,1:0/1:0,2:0/1:0");
}

TEST_F(ChocolateFactoryTest, AColourMatchPaysOnePointForEachRing) {
    FactoryWindow& game = playStill("colorcount = 3");
    paintIngredients(2);
    for (int i = 0; i < 3; ++i) hit();
    EXPECT_EQ(heard().back(), "ingredient_complete_colormatch");
    EXPECT_EQ(sprite("ring").tint, colorTint(2));
    stepUntil([&] { return described("products") == "0"; });
    EXPECT_EQ(game.bonus(), 3U);
    // One point for the chocolate and three for the rings.
    EXPECT_EQ(game.score(), 4U);
}

TEST_F(ChocolateFactoryTest, WithTheSecondGamesSwitchesAColourMatchPaysItsBonus) {
    adjust = setSecondGameSwitches;
    int starts = 0;
    colorStarted = [&] { ++starts; };
    auto& game = dynamic_cast<ChocolateFactory&>(playStill("colorcount = 2"));
    EXPECT_EQ(sprite("box").texture->width, 72) << "closed";
    paintIngredients(1);
    for (int i = 0; i < 3; ++i) hit();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(described("rings"), "3");
    EXPECT_EQ(game.trays()[0]->popupMs(), 1500);
    EXPECT_EQ(ui::countShownSprites(manager, "tray_text"), 1);
    EXPECT_EQ(sprite("box").texture->width, 100) << "open";

    stepUntil([&] { return described("products") == "0"; });
    // bonusCount is 7 and replaces the point for each ring; with the chocolate that makes 8.
    EXPECT_EQ(game.bonus(), 7U);
    EXPECT_EQ(game.score(), 8U);
    EXPECT_EQ(ui::countShownSprites(manager, "tray_text"), 0);
}

TEST_F(ChocolateFactoryTest, MissesSlowTheTraysAndTheLastShutsTheFactoryDown) {
    FactoryWindow& game = playStill("recipe = {'milk'}, speedup = 3");
    hit();
    sounds.clear();
    for (const char* speed : {"1.50", "1.00"}) {
        miss();
        EXPECT_EQ(described("speed"), speed);
    }
    miss();
    EXPECT_EQ(game.state(), State::kShutDown);
    std::erase(sounds, "snatch");
    // The third miss has no numbered sound; the shutdown's comes in its place.
    EXPECT_EQ(heard(), (Sounds{"ingredient_failure_1", "ingredient_failure_2", "game_over",
                               "chocolate_making_game_outro", "ingredient_failure_factory shutdown"}));
    EXPECT_EQ(sprite("ingredient:milk").position(), (gfx::PointF{740, 170})) << "the last one lies at the back";
    EXPECT_FLOAT_EQ(sprite("ingredient:milk").scale, 0.6F);
    EXPECT_EQ(described("cursor"), "cursor");
    EXPECT_EQ(stepUntilState(State::kOver), 59);
}

TEST_F(ChocolateFactoryTest, WithTheSecondGamesSwitchesAShutDownEndsDespiteAShotInTheAir) {
    adjust = setSecondGameSwitches;
    playStill("gunspeed = 2000");
    miss();
    miss();
    // fire() does not wait for its shot, so two are in the air when the first of them makes the
    // third miss. The other is still flying at the shutdown, and one more step ends the round all
    // the same.
    fire(0, 540);
    fire(0, 540);
    stepUntilState(State::kShutDown);
    EXPECT_EQ(described("shots"), "1");
    EXPECT_EQ(heard(), (Sounds{"ingredient_failure_2", "ingredient_failure_3", "snatch", "game_over",
                               "chocolate_making_game_outro", "ingredient_failure_factory shutdown"}));
    EXPECT_EQ(ui::countShownSprites(manager, "miss_marker"), 3);
    EXPECT_EQ(stepUntilState(State::kOver), 1);
}

TEST_F(ChocolateFactoryTest, TheLastFullTrayIsHurriedToTheMachine) {
    // Half a loop of 60 s is far longer than the 2 s round; the score of 1 shows that the round
    // waits for the full tray, at 5 times the speed, before it ends.
    FactoryWindow& game = playStill("recipe = {'milk'}, gametime = 2000, traytime = 60000, trayend = 0.5");
    hit();
    stepUntilState(State::kTimeUp);
    EXPECT_EQ(described("speed"), "5.00");
    stepUntilState(State::kOver);
    EXPECT_EQ(game.score(), 1U);
}

TEST_F(ChocolateFactoryTest, AnEmptyRecipeScoresNothingAndEnds) {
    // A tray without slots must not pass for full, or it could be sent to the machine and score.
    FactoryWindow& game = playStill("recipe = {}, gametime = 2000");
    stepUntilState(State::kOver);
    EXPECT_EQ(game.score(), 0U);
}

TEST_F(ChocolateFactoryTest, TheRecyclerSwallowsAShotThatWouldMiss) {
    // The recycler stands at one point close to the line of the missed shot; the shot ends there
    // and is not counted as a miss.
    FactoryWindow& game = playStill("recycler = true, recyclerpath = {{50, 560}}");
    miss();
    EXPECT_EQ(heard(), Sounds{"recycler"});
    EXPECT_EQ(game.misses(), 0U);

    open("Probed", "recycler = true");
    EXPECT_EQ(timesLogged("[factory] recycler is on but there is no recyclerpath; no recycler"), 1);
    EXPECT_EQ(factory().rootSprite()->countNamed("recycler"), 0);
}

TEST_F(ChocolateFactoryTest, ScriptsMayRestartTheRoundInTheMiddleOfAStep) {
    FactoryWindow& game = playStill("warnOnMiss = true, colorcount = 2, gunspeed = 3000");
    // Each restart is called from within a step by a hook, so anything left from the old round
    // would show up as an ingredient or a miss.
    const auto expectFreshRound = [&] {
        stepUntilState(State::kCountdown);
        EXPECT_EQ(ui::countShownSprites(manager, "ingredient:"), 0);
        EXPECT_EQ(game.misses(), 0U);
        stepUntilState(State::kPlaying);
    };

    run("function gOnPause() if gPauseText == 'choco_first_missed' then StartGame() end end");
    // Three shots fly together, so the restart on the first miss comes while others are still to
    // be dealt with.
    for (int i = 0; i < 3; ++i) fire(0, 540);
    expectFreshRound();

    colorStarted = [&] { run("StartGame()"); };
    steps(120);
    paintIngredients(3);
    for (int i = 0; i < 3; ++i) fire(300, 200);
    expectFreshRound();

    run("function gOnGameOver() StartGame() end");
    expectFreshRound();
}

TEST_F(ChocolateFactoryTest, APauseFillsThePanelOnceAndSwapsTheButtonsAndTheCursor) {
    std::string cursor;
    context.setCursor = [&](const std::string& image, int x, int y) {
        cursor = format("%s %d,%d", image.c_str(), x, y);
        return true;
    };
    FactoryWindow& game = playStill("");
    EXPECT_EQ(cursor, "cursor/gun_aimer 16,16");
    EXPECT_FALSE(window("information").isVisible() || window("go").isVisible());

    run("PauseGame('first') PauseGame('second')");
    EXPECT_EQ(window("reason").label(), "first");
    EXPECT_EQ(window("information").children.size(), 2U);
    EXPECT_TRUE(window("information").isVisible() && window("go").isVisible() && !window("pause").isVisible());
    EXPECT_EQ(cursor, "cursor/cursor 1,1");
    click(300, 100);
    EXPECT_EQ(described("shots"), "0");

    run("ResumeGame() PauseGame(5)");
    EXPECT_EQ(eval("gPauseText == ''"), "true");
    EXPECT_EQ(heard(), Sounds{"chocolate_making_game"});
    EXPECT_TRUE(game.isPaused());
}

TEST_F(ChocolateFactoryTest, EscapePausesWhateverWasClickedButNotWhenTheRoundIsOver) {
    FactoryWindow& game = playStill("gametime = 3000");
    hit();
    test::pressKey(manager, {"Escape"});
    EXPECT_TRUE(game.isPaused());

    click("go");
    run("ResumeGame()");
    test::pressKey(manager, {"Escape"});
    EXPECT_TRUE(game.isPaused());

    run("ResumeGame()");
    stepUntilState(State::kOver);
    test::pressKey(manager, {"Escape"});
    EXPECT_FALSE(game.isPaused());
}

TEST_F(ChocolateFactoryTest, TheGamesAudioIsHeldOnlyWhileAPausedFactoryExists) {
    const audio::Audio& audio = addAudio();
    const auto isHeld = [&] { return audio.describe().find("pause=game") != std::string::npos; };
    FactoryWindow& game = open("Probed");
    // A factory opens paused, so the audio is held before the round has begun.
    EXPECT_TRUE(isHeld());
    run("StartGame()");
    EXPECT_FALSE(isHeld());
    run("PauseGame()");
    // The window is destroyed while paused, so it has to give up its hold without a resume.
    // settle() completes the destruction.
    manager.destroyWindow(&game);
    settle();
    EXPECT_FALSE(isHeld());

    adjust = setSecondGameSwitches;
    open("Probed");
    EXPECT_FALSE(isHeld());
}

TEST_F(ChocolateFactoryTest, TheNativesDriveTheNewestFactoryAndReportOnceWithoutOne) {
    start();
    run("StartGame() StartGame() StartGame()");
    EXPECT_EQ(eval("GetScore()"), "0");
    EXPECT_EQ(takeLog().back(), "[unimplemented] GetScore (no factory window is open)");
    EXPECT_EQ(context.unimplementedCounts["StartGame"], 3);

    FactoryWindow& older = open("Probed");
    FactoryWindow& newer = open("CoffeeFactory");
    run("StartGame()");
    EXPECT_TRUE(older.isPaused() && !newer.isPaused());

    // It has no parent now, and is still the newest.
    manager.destroyWindow(&newer);
    // If these calls went to the older window, StartGame() would leave it running; only after
    // settle() does ResumeGame() reach it.
    run("PauseGame() ResumeGame() StartGame()");
    EXPECT_TRUE(older.isPaused());
    settle();
    run("ResumeGame()");
    EXPECT_FALSE(older.isPaused());
}

TEST_F(ChocolateFactoryTest, TheCountdownIsDrawnOverTheSpritesInItsOwnPlace) {
    open("Probed",
         "[3] = Window{x = 100, y = 50, w = 300, h = 300, "
         "Text{name = 'countdown', x = 5, y = 5, w = 90, h = 90, font = {'fonts/block.mvec', 20}}}");
    run("StartGame()");
    steps(1);
    const test::DrawCall last = draw().back();
    EXPECT_EQ(last.kind, test::DrawCall::Kind::kGeometry);
    // The clip is the text's own box moved by its parent: 100 + 5 and 50 + 5, 90 wide and high.
    EXPECT_EQ(last.clip, (gfx::RectI{105, 55, 90, 90}));
}

TEST_F(ChocolateFactoryTest, TheClockIsLaidOutOnceASecond) {
    struct CountingText : ui::TextWindow {
        using TextWindow::TextWindow;
        void setLabel(std::string text) override {
            ++changes;
            TextWindow::setLabel(std::move(text));
        }
        int changes = 0;
    };
    auto* clock = playStill("").emplaceChild<CountingText>();
    clock->name = "time";
    steps(1);
    // The first step fills the new label; only changes after it count, one for each of the 5 s in
    // 500 steps.
    clock->changes = 0;
    steps(500);
    EXPECT_EQ(clock->changes, 5);
}

}  // namespace
}  // namespace kestrel::game
