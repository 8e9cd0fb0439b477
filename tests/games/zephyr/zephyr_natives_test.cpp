/*
 * Calls the module's natives from script text and checks both what they return and what they
 * change in the world, the user store, the windows and the audio. The fixture writes its XML files
 * before start(), because the module loads its data from them, and then empties the log so that a
 * test finds its own lines there. Results are compared as text, often several calls at once. The
 * last test works on the window binders directly, to settle which of them owns a native's name.
 */
#include <gtest/gtest.h>

#include "audio/audio.h"
#include "games/zephyr/catalogue.h"
#include "games/zephyr/module.h"
#include "games/zephyr/natives/natives.h"
#include "games/zephyr/natives/window_native_binder.h"
#include "games/zephyr/zephyr_world.h"
#include "sdk/user/user_store.h"
#include "support/script/script_fixture.h"
#include "ui/widgets/slider_window.h"

namespace kestrel::test {
namespace {

class SpinOffNatives : public ScriptFixture, public testing::Test {
protected:
    SpinOffNatives() {
        // Level 3 is the current level and also the one with goals, so GetGoalScore(3) finds 10
        // while level 61, which has no entry, gives 0.
        assets.write("values.xml", R"(<values><value name="current_level" value="3" saved="true"/></values>)");
        assets.write("levels/goals.xml", R"(<goals><levelgoal level="3" goal="10" mastery="20"/></goals>)");
        start(games::zephyr::module());
        takeLog();
    }

    // The world is looked up on each call, because createWorld() can put a new one in the context.
    // start() must have run before, as the result is dereferenced unchecked.
    games::zephyr::ZephyrWorld& world() { return *games::zephyr::findZephyrWorld(context); }
};

TEST_F(SpinOffNatives, AnswerFromTheWorld) {
    // rem takes the sign of its divisor: rem(-7, 3) is 2 and rem(7, -3) is -2. A fraction in the
    // result is dropped, a zero divisor gives 0, and the remainder 3e9 is held at 2147483647.
    const std::pair<const char*, const char*> cases[] = {
        {"rem(7, 3), rem(-7, 3), rem(7, -3), rem(7.5, 2), rem(5, 0), rem(1e300, 3e-300), rem(3e9, 4e9)",
         "1, 2, -2, 1, 0, 0, 2147483647"},
        {"GetCurrentLevel(), GetGoalScore(3), GetMasteryScore('3'), GetGoalScore(61)", "3, 10, 20, 0"},
        {"GetManagedInt('x', 7.9), GetManagedInt('x', 9), GetManagedReal('y', 2.5)", "7, 7, 2.5"},
        {"GetManagedUint('neg', -5), GetManagedUint('big', 1099511627779), GetManagedUint('huge', 1e300)",
         "0, 3, 4294967295"},
        {"GetScore(), GetLastLevelCompleted(), GetHighestComplete()", "0, 0, 0"},
        {"AreInsideGame(), IsGameLoaded(), AreQuitting()", "false, false, false"},
    };
    // Calls in one line run from left to right, which the managed values rely on: the first call
    // for 'x' stores its default as 7, so the second returns 7 and not 9. As unsigned values, -5
    // becomes 0, 1099511627779 (2^40 + 3) wraps to 3, and 1e300 stops at 4294967295.
    for (const auto& [call, results] : cases) EXPECT_EQ(eval(call), results) << call;
}

TEST_F(SpinOffNatives, DrawRandomNumbersOnlyFromOneUp) {
    // The result can only be 1, yet the call still takes a draw from the engine, which is why
    // random(6) gets the second one.
    EXPECT_EQ(eval("random(1)"), "1");
    // The second draw of seed 1 is 4282876139, which leaves 5 over sixes.
    EXPECT_EQ(eval("random(6)"), "6");
    for (const char* below : {"random(0)", "random(-3)", "random(0.5)", "random(0/0)", "random(1e300)"}) {
        EXPECT_EQ(eval(below), "1") << below;
    }
    // All five arguments are logged as 0, including -3, 0.5, the not-a-number 0/0 and 1e300, so
    // one text matches five times.
    EXPECT_EQ(timesLogged("[zephyr] random(0): returning 1"), 5);
    // A second engine with the same seed skips the two draws taken by random(1) and random(6). Its
    // next number equals the game's next only if the five refused calls drew nothing.
    RandomEngine expected(kSeed);
    expected.discard(2);
    EXPECT_EQ(context.random.choices()(), expected()) << "no draw below one";
}

TEST_F(SpinOffNatives, CountUpThroughTheStateMap) {
    // A leading "++" counts the rest of the name up and ignores the value, so 'hits' reaches 2.
    // Text that is no number counts as 0, which turns 'abc' into 1. A single "+" is part of an
    // ordinary name, a bare "++" counts under the empty name, and the largest int stays where it
    // is instead of overflowing.
    run("_SetState('++hits', 'x') _SetState('++hits') _SetState('word', 'abc') _SetState('++word') "
        "_SetState('+one', 'v') _SetState('++') _SetState('max', '2147483647') _SetState('++max')");
    const std::map<std::string, std::string, std::less<>> expected{
        {"hits", "2"}, {"word", "1"}, {"+one", "v"}, {"", "1"}, {"max", "2147483647"}};
    EXPECT_EQ(world().stateMap, expected);
}

TEST_F(SpinOffNatives, SwitchTheEndlessModeByDifficulty) {
    struct Case {
        int mode;
        int difficulty;
        int newMode;
        const char* stored;
    };
    // In mode 3, difficulty 1 selects mode 2 and stores it. Mode 0 ignores the difficulty, and the
    // difficulties 3 and -1 change no mode.
    const Case cases[] = {{3, 1, 2, "2"}, {0, 2, 0, ""}, {1, 3, 1, ""}, {2, -1, 2, ""}};
    for (const Case& c : cases) {
        world().gameMode = c.mode;
        // The preference is emptied for each case, so a mode that was not stored shows as an empty
        // string.
        context.userStore->setGlobalPref("gamemode", "");
        run("SetCurrentDifficulty(" + std::to_string(c.difficulty) + ")");
        EXPECT_EQ(world().gameMode, c.newMode) << c.mode << " " << c.difficulty;
        EXPECT_EQ(context.userStore->globalPref("gamemode"), c.stored) << c.mode << " " << c.difficulty;
    }
    run("SetCurrentGameMode(3)");
    EXPECT_EQ(context.userStore->globalPref("gamemode"), "3");
    // 4 is not a mode, so the 3 set before stays.
    run("SetCurrentGameMode(4)");
    EXPECT_EQ(eval("GetCurrentGameMode(), GetCurrentDifficulty()"), "3, 0");
}

TEST_F(SpinOffNatives, CloseAtMostSixtyFourModals) {
    // One modal is open already, which makes 71. The native closes 64 at most, so 7 are left.
    for (int i = 0; i < 70; ++i) manager.pushModal("modal" + std::to_string(i));
    run("QuitToMainMenu()");
    EXPECT_EQ(manager.modalStack().size(), 1u + 70 - 64);
}

TEST_F(SpinOffNatives, TakeHostileArgumentsWithoutHarm) {
    // Every name the spin-off's scripts call, each with arguments of every wrong kind.
    std::string names;
    // The names come from the catalogue itself, so a native added there is tried without a change
    // here. The three appended below are added by hand.
    for (const auto& stub : games::zephyr::nativeCatalogue()) names += "'" + std::string(stub.name) + "', ";
    run("names = {" + names + "'random', 'rem', 'GetManagedUint'}");
    run(R"(
        local hostile = {nil, {}, 'x', 1e308, -1e308, 0/0, true, function() end, 9223372036854775808, -2147483649, '', 'a=b'}
        for _, name in ipairs(names) do
            for i = 1, table.getn(hostile) do
                for j = 1, table.getn(hostile) do
                    pcall(getglobal(name), hostile[i], hostile[j], hostile[i])
                end
            end
        end)");
    // Two frames handle whatever the calls left queued. Script errors are caught by pcall and
    // count as an acceptable outcome; what matters is that the world is still there.
    frames(2);
    EXPECT_NE(games::zephyr::findZephyrWorld(context), nullptr);
}

TEST_F(SpinOffNatives, RouteButtonSoundsThroughTheSoundPlayer) {
    addAudio();
    // The world is created again now that there is audio, and the sound natives are bound after
    // it. A sound played by the window manager then reaches the world's player, which the refusal
    // in the log proves.
    games::zephyr::module().createWorld(context);
    games::zephyr::bindSoundNatives(L, context);
    takeLog();
    manager.playSound("click.wav", false);
    EXPECT_EQ(takeLog(), std::vector<std::string>{"[zephyr-audio] 'click.wav' has no .ogg extension: silent"});
}

TEST_F(SpinOffNatives, DeclareTheWindowTypesOfTheScripts) {
    // Every name the scripts construct windows by; each window reports the name it was made by, but for the slider.
    const std::string_view names[] = {"BLayeredWindow",
                                      "Bitmap",
                                      "HiscoreWindow",
                                      "KDial",
                                      "KSplit9Image",
                                      "KSweepDial",
                                      "RActiveTextLayer",
                                      "RAdapt",
                                      "RBounceWindow",
                                      "RDisableButton",
                                      "RScrollable",
                                      "RShrinkText",
                                      "RSpriteLayer",
                                      "RTextEditDisable",
                                      "RTimer",
                                      "RWindow",
                                      "ShopWindow",
                                      "TChoosePlayer",
                                      "TCredits",
                                      "TMainMenu",
                                      "TOptions",
                                      "TSlider",
                                      "Text",
                                      "TextEdit",
                                      "VChooseAchievements",
                                      "VHelpWindow",
                                      "VObjectWindow",
                                      "VPlotWindow",
                                      "VPrelevelWindow",
                                      "VQuestWindow",
                                      "VRegister",
                                      "VRewardNotify",
                                      "VRewardsWindow",
                                      "VShopHud",
                                      "VSpriteWindow",
                                      "VTintWindow",
                                      "VUpgradeList",
                                      "VUpgradeTab",
                                      "VWorldMap",
                                      "Window",
                                      "Button",
                                      "Slider"};
    // Pins the length of the list, so that a name lost from it does not go unnoticed.
    ASSERT_EQ(std::size(names), 42u);
    for (const std::string_view name : names) {
        EXPECT_EQ(eval("type(" + std::string(name) + ")"), "function") << name;
        EXPECT_TRUE(manager.hasGameType(name)) << name;
        // TSlider is a second name for the plain slider and reports "Slider" as its type.
        EXPECT_EQ(manager.createWindow(name)->typeName(), name == "TSlider" ? "Slider" : name) << name;
    }
}

TEST_F(SpinOffNatives, StoreTheOptionsSlidersAndTheMute) {
    auto& sfx = add<ui::SliderWindow>("Slider", {{"name", std::string("options_sfxlevel_slider")}});
    // Volumes are stored in thousandths, so 0.75 becomes "750". The second slider, "sfxslider", is
    // also present and holds 0.1, but the options slider is the one that counts.
    sfx.setValue(0.75f, true);
    add<ui::SliderWindow>("Slider", {{"name", std::string("sfxslider")}}).setValue(0.1f, true);
    context.userStore->setPref("musiclevel", "123");
    run("SaveVolumes()");
    EXPECT_EQ(context.userStore->pref("soundlevel"), "750");
    EXPECT_EQ(context.userStore->pref("musiclevel"), "123") << "no music slider";

    // Audio is added only now, so SaveVolumes() had to work from the sliders and preferences
    // alone.
    audio::Audio& audio = addAudio();
    run("ToggleSoundMute()");
    EXPECT_EQ(context.userStore->pref("soundoff"), "1");
    EXPECT_TRUE(audio.muted());
    run("ToggleSoundMute()");
    EXPECT_EQ(context.userStore->pref("soundoff"), "0");
    EXPECT_FALSE(audio.muted());
}

// Returns the id given at bind time, so the result of Close() tells whose binding ran.
int windowId(script::NativeCall& call) {
    return call.results(static_cast<double>(call.boundId()));
}

TEST_F(SpinOffNatives, LiveAndDieWithTheirWindows) {
    auto first = std::make_unique<games::zephyr::WindowNativeBinder>(context);
    auto second = std::make_unique<games::zephyr::WindowNativeBinder>(context);
    first->bind({"Close", windowId}, 11);
    second->bind({"Close", windowId}, 22);
    // Binding the same name twice from one binder must not upset the clean-up: one reset still
    // removes it, and nativeNames lists it once.
    second->bind({"Close", windowId}, 22);
    EXPECT_EQ(eval("Close()"), "22");
    first.reset();
    EXPECT_EQ(eval("Close()"), "22") << "the newer binder owns it";
    second.reset();
    EXPECT_EQ(eval("Close"), "nil");
    EXPECT_EQ(context.nativeNames.count("Close"), 1u);

    first = std::make_unique<games::zephyr::WindowNativeBinder>(context);
    second = std::make_unique<games::zephyr::WindowNativeBinder>(context);
    first->bind({"Close", windowId}, 11);
    second->bind({"Close", windowId}, 22);
    // Destroying the newest binder clears the name; the binding it replaced does not come back.
    second.reset();
    EXPECT_EQ(eval("Close"), "nil") << "although the older window lives";
    // The script has taken the name over, so the older binder must leave it alone when it goes.
    run("function Close() return 'script' end");
    first.reset();
    EXPECT_EQ(eval("Close()"), "script");
}

}  // namespace
}  // namespace kestrel::test
