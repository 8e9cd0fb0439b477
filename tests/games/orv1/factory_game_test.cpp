/*
 * Runs the factory window inside a started game and checks what surrounds its simulation: the
 * description read from script, panels, labels, cursor, pause and sound. A test opens the factory
 * in a modal dialog together with the panels it shows and hides, then drives it by script natives,
 * the escape key and mouse clicks. Frames move the simulation on, and the window's panels and
 * labels follow its state. Pausing also reaches the shared audio, so starting again and closing
 * have to release it.
 */
#include "games/orv1/factory/factory_game.h"

#include <gtest/gtest.h>

#include "audio/audio.h"
#include "games/orv1/module.h"
#include "games/orv1/orv1_world.h"
#include "support/gfx/images.h"
#include "support/script/script_fixture.h"

namespace kestrel::test {
namespace {

using game::orv1::FactoryGame;
using game::orv1::FactoryState;

/// The panels and labels that the game's factory description holds.
constexpr std::string_view kPanels =
    "HSQWindow{name='keeper', Text{name='chartext'}}, Window{name='gamestart'}, Window{name='gameend'}, "
    "Window{name='paused'}, Window{name='finished'}, Text{name='countdown'}, Text{name='timer'}, "
    "Text{name='counter'}, Text{name='pause_label'}";

class FactoryGameTest : public ScriptFixture, public testing::Test {
protected:
    FactoryGameTest() {
        for (const char* image :
             {"image/fac_wheel", "image/fac_wheel_mask", "image/fac_flywheel", "image/fac_gear", "image/fac_smallwheel",
              "image/fac_plate", "image/fac_machineover", "image/fac_upperarm", "image/fac_lowerarm",
              "image/fac_cratefront", "image/fac_cratelid", "image/fac_bellows", "image/missed_ingredient",
              "image/tray3", "image/traycomplete3", "item/milkbar", "item/milk", "item/nuts", "item/sugar"}) {
            assets.write(std::string(image) + ".png", solidPng(8, 8));
        }
        addAudio();
        start(games::orv1::module());
    }

    FactoryGame& open(std::string_view keys = "recipe = {milk = 2, nuts = 1}") {
        // The reference that is returned lasts as long as the dialog does, so it must not be used
        // after PopModal and settle().
        run("PushModal('dialog') MakeDialog{FactoryGame{" + std::string(keys) + ", " + std::string(kPanels) + "}}");
        FactoryGame* factory = FactoryGame::find(manager);
        // Throwing here ends the test with a clear message before a null pointer is dereferenced.
        if (!factory) throw std::runtime_error("no factory");
        return *factory;
    }

    std::string label(std::string_view name) const { return manager.findByName(name)->label(); }
    bool shown(std::string_view name) const { return manager.findByName(name)->isVisible(); }

    /// Frames until the predicate holds, at most a simulated two minutes.
    template <class Predicate>
    void playUntil(Predicate done) {
        // 7200 frames at 60 a second are the two minutes. The loop ends quietly at that limit, so
        // a test has to check afterwards that its condition was met.
        for (int i = 0; i < 7200 && !done(); ++i) frame();
    }

    void pressEscape() { context.module->onEscape(context); }
};

TEST_F(FactoryGameTest, ReadsItsMachineFromTheDescription) {
    // Two values are deliberately odd. The count 'lots' is no number and adds nothing to the
    // template, and the rate 1e12 does not fit an int and is held at 2147483647.
    const FactoryGame& factory = open(
        "character = 'boss', recipe = {milk = 2, nuts = 1, sugar = 'lots'}, type = {trayCount = 3, ingredientRate = "
        "1e12}");
    ASSERT_TRUE(factory.sim());
    EXPECT_EQ(factory.name, "factory");
    EXPECT_EQ(factory.rect.w, 800);
    EXPECT_EQ(factory.sim()->trays().size(), 3u);
    EXPECT_EQ(factory.sim()->settings().ingredientRate, 2147483647);
    const std::string described = factory.describe();
    EXPECT_EQ(described.substr(0, 17), " state=0 elapsed=");
    EXPECT_NE(described.find(" gun=empty verdict=- cursor=cursor"), std::string::npos) << described;
    // The order of a Lua table decides the indices, so only the template's make-up is fixed.
    const bool milkFirst = described.find(" template=milk,milk,nuts ") != std::string::npos;
    const bool nutsFirst = described.find(" template=nuts,milk,milk ") != std::string::npos;
    EXPECT_TRUE(milkFirst || nutsFirst) << described;
    EXPECT_NE(described.find(" trays=0@"), std::string::npos);
    // Tray 0 holds 0 of its 3 ingredients and is followed by tray 1.
    EXPECT_NE(described.find(":0/3 1@"), std::string::npos);
    EXPECT_TRUE(shown("keeper"));
    EXPECT_FALSE(shown("gameend"));
    EXPECT_EQ(timesLogged("no tray art"), 0);
}

TEST_F(FactoryGameTest, SaysWhenATrayHasNoArtForItsSize) {
    for (const char* recipe : {"recipe = {milk = 1}", "recipe = {milk = 7}"}) {
        open(recipe);
        // Each dialog is closed and settled before the next is opened, so FactoryGame::find() has
        // one factory to find.
        run("PopModal('dialog')");
        settle();
    }
    const auto lines = takeLog();
    EXPECT_EQ(std::ranges::count(lines, "[orv1] FactoryGame: no tray art for 1 ingredients per tray"), 1);
    EXPECT_EQ(std::ranges::count(lines, "[orv1] FactoryGame: no tray art for 7 ingredients per tray"), 1);
}

TEST_F(FactoryGameTest, StartsARoundWithItsCountdownAndClock) {
    FactoryGame& factory = open();
    run("StartGame()");
    EXPECT_FALSE(shown("keeper"));
    EXPECT_TRUE(shown("countdown"));
    EXPECT_EQ(label("timer"), "1:00");
    EXPECT_EQ(label("countdown"), "3");
    EXPECT_EQ(factory.cursorName(), "gun_aimer");
    EXPECT_EQ(game::orv1::currentWorld(context)->musicQueue.state(), game::orv1::MusicQueue::State::kIdle)
        << "the sample has no music here, so the track is skipped";

    playUntil([&] { return label("countdown") == "1"; });
    EXPECT_TRUE(shown("countdown"));
    playUntil([&] { return factory.sim()->state() == FactoryState::kPlaying; });
    // One more frame lets the panels catch up with the simulation's change of state.
    frame();
    EXPECT_FALSE(shown("countdown"));
    advance(2000);
    // A little more than two seconds of play have passed. The 57.9 or so seconds left are rounded
    // down to 57.
    EXPECT_EQ(label("timer"), "0:57");
}

TEST_F(FactoryGameTest, EscapePausesARunningRoundAndAStartLetsGoOfThePause) {
    FactoryGame& factory = open();
    context.strings.set(assets::StringTarget::kGame, "resume", "Go on");
    pressEscape();
    // Escape before the start must not put an idle factory into the paused state.
    EXPECT_EQ(factory.sim()->state(), FactoryState::kIdle) << "nothing runs before the start";
    run("StartGame()");
    frames(3);
    pressEscape();
    EXPECT_EQ(factory.sim()->state(), FactoryState::kPaused);
    EXPECT_TRUE(shown("paused"));
    EXPECT_EQ(label("pause_label"), "Go on");
    EXPECT_EQ(factory.cursorName(), "cursor");
    EXPECT_TRUE(context.audio->isGamePaused());

    for (const char* native : {"StartGame()", "RestartGame()"}) {
        pressEscape();
        run(native);
        EXPECT_FALSE(context.audio->isGamePaused()) << native;
        EXPECT_FALSE(shown("paused")) << native;
        // No text is set here for the key "pause", so the label shows the key itself.
        EXPECT_EQ(label("pause_label"), "pause") << native;
        frames(2);
    }
}

TEST_F(FactoryGameTest, LosingTheForegroundPausesOnlyARunningRound) {
    FactoryGame& factory = open();
    factory.onForegroundChanged(false);
    EXPECT_EQ(factory.sim()->state(), FactoryState::kIdle);
    run("StartGame()");
    factory.onForegroundChanged(false);
    EXPECT_EQ(factory.sim()->state(), FactoryState::kPaused) << "in the countdown";
    // The pause on losing the foreground is not a toggle: a second loss in a row has to leave the
    // round paused.
    factory.onForegroundChanged(false);
    factory.onForegroundChanged(true);
    EXPECT_EQ(factory.sim()->state(), FactoryState::kPaused) << "a second loss does not resume, nor a return";
}

TEST_F(FactoryGameTest, ClosingWhilePausedLetsGoOfTheAudio) {
    open();
    run("StartGame()");
    frames(2);
    run("TogglePause()");
    ASSERT_TRUE(context.audio->isGamePaused());
    run("PopModal('dialog')");
    settle();
    EXPECT_FALSE(FactoryGame::find(manager));
    // The audio belongs to the context and outlives the window. If closing did not undo the pause,
    // the game's sound would stay stopped with nothing left to resume it.
    EXPECT_FALSE(context.audio->isGamePaused());
}

TEST_F(FactoryGameTest, PlaysARoundByItselfToTheKeepersVerdict) {
    context.strings.set(assets::StringTarget::kGame, "production_high", "Well done");
    // The port has no wording of its own for "production_high" here, so the general text is used.
    // A verdict without any text appears as its key.
    FactoryGame& factory = open("port = 'lima', recipe = {milk = 2, nuts = 1}");
    run("StartGame()");
    playUntil([&] {
        // There is no target while there is nothing sensible to aim at, so the click is made only
        // when one is given.
        if (const auto target = factory.autoplayTarget()) factory.onMouseDown(int(target->x), int(target->y));
        return factory.sim()->state() == FactoryState::kOver;
    });
    ASSERT_EQ(factory.sim()->state(), FactoryState::kOver);
    EXPECT_GT(factory.productCount(), 0);
    EXPECT_EQ(eval("GetProductCount()"), std::to_string(factory.productCount()));
    EXPECT_TRUE(shown("gameend"));
    EXPECT_FALSE(shown("gamestart"));
    EXPECT_TRUE(shown("keeper"));
    const std::string& verdict = factory.sim()->verdict();
    EXPECT_EQ(label("chartext"), verdict == "production_high" ? "Well done" : verdict);
    EXPECT_EQ(factory.cursorName(), "cursor");
}

TEST_F(FactoryGameTest, EightMissesStopProductionAndThePortMayWordIt) {
    // The verdict is looked up with the port's name in front first, so this text wins over one for
    // plain "production_stopped".
    context.strings.set(assets::StringTarget::kGame, "lima_production_stopped", "Lima is shut");
    FactoryGame& factory = open("port = 'lima', recipe = {milk = 1}, type = {trayCount = 1}");
    run("StartGame()");
    playUntil([&] {
        // Shots straight to the left miss the single tray. Waiting for a loaded gun makes each
        // click count as one shot.
        if (factory.sim()->loaded() >= 0) factory.onMouseDown(0, 300);
        return factory.sim()->state() == FactoryState::kOver;
    });
    EXPECT_EQ(factory.sim()->verdict(), "production_stopped");
    EXPECT_EQ(label("chartext"), "Lima is shut");
    EXPECT_EQ(timesLogged("[audio] file audio/sfx/factory_shut_down.ogg"), 1);
    // The sound's number is the miss's own number in two digits, so the eighth is heard once.
    EXPECT_EQ(timesLogged("[audio] file audio/sfx/ingredient_failure_08.ogg"), 1);
}

// The script table stands in for the game's characters: ByName notes who was asked for and
// UIModalSpecial notes the text. GetString returns its key, so the key can be checked in place of
// a translated remark.
TEST_F(FactoryGameTest, TheFirstMissAsksTheKeeperForARemark) {
    run("LCharacter = {ByName = function(self, name) asked = name"
        " return {UIModalSpecial = function(c, text) said = text end} end} GetString = function(key) return key end");
    FactoryGame& factory =
        open("character = \"o'hara\\n\", firstMiss = true, recipe = {milk = 1}, type = {trayCount = 1}");
    run("StartGame()");
    playUntil([&] {
        if (factory.sim()->loaded() >= 0) factory.onMouseDown(0, 300);
        // The remark pauses the round, so the loop ends at the first miss and not at the verdict.
        return factory.sim()->state() == FactoryState::kPaused;
    });
    frame();
    EXPECT_EQ(eval("asked, said"), "o'hara\n, wasted_once");
    EXPECT_TRUE(shown("paused"));
}

}  // namespace
}  // namespace kestrel::test
