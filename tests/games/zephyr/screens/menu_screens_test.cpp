/*
 * Builds the zephyr menu, help, options and credits dialogs from script text and checks their
 * windows against the game state behind them. Each test opens a dialog through run(), drives it
 * with script natives, button messages, key presses or elapsed time, and then reads labels,
 * visibility, focus or stored progress. The fixture starts the module with known strings and
 * achievements, so the expected texts follow from its constructor. Dialogs stay open until a test
 * pops their modal, and settle() follows the pop before anything is looked at again.
 */
#include "games/zephyr/screens/menu_screens.h"

#include <gtest/gtest.h>

#include "games/zephyr/module.h"
#include "games/zephyr/widgets/disable_button.h"
#include "games/zephyr/zephyr_world.h"
#include "sdk/user/user_store.h"
#include "support/gfx/images.h"
#include "support/script/script_fixture.h"
#include "ui/input_event.h"
#include "ui/message.h"
#include "ui/widgets/button_window.h"
#include "ui/widgets/slider_window.h"
#include "ui/window_manager.h"

namespace kestrel::test {
namespace {

// The debug test expects the earned names in the order in which they stand here.
constexpr std::string_view kAchievements = R"(<list><achievement name="first"><value>a</value></achievement>
    <achievement name="second"><value>b</value></achievement></list>)";

class SpinOffMenus : public ScriptFixture, public testing::Test {
protected:
    // The achievements file is written before start(), so that it is there whenever the module
    // loads it.
    SpinOffMenus() {
        assets.write("achievements.xml", std::string(kAchievements));
        start(games::zephyr::module());
        // The placeholder takes the punctuation: without a player the label reads "Welcome!", with
        // one it reads "Welcome," and the name follows in its own label.
        context.strings.set(assets::StringTarget::kGame, "mainmenu_welcome", "Welcome%1%");
        context.strings.set(assets::StringTarget::kGame, "app_version", "Version %1%");
        // Titles are numbered from 0 like the page index, while the page label counts from 1: page
        // 4 shows "Title 4" and "5/10".
        for (int page = 0; page < 10; ++page) {
            context.strings.set(assets::StringTarget::kGame, "help_title_" + std::to_string(page),
                                "Title " + std::to_string(page));
        }
        takeLog();
    }

    games::zephyr::ZephyrWorld& world() { return *games::zephyr::findZephyrWorld(context); }
    // Throws instead of returning null, so a misspelt or closed window fails the test with its
    // name rather than crashing it. The reference is good only while the window lives, so look it
    // up again after a dialog is reopened.
    ui::Window& window(std::string_view name) {
        ui::Window* found = manager.findByName(name);
        if (!found) throw std::runtime_error("no window " + std::string(name));
        return *found;
    }
    void openMenu() {
        run("PushModal('menu_modal') MakeDialog{TMainMenu{name='menu', w=800, h=600,"
            "  Text{name='txt_welcome', w=200, h=30}, Text{name='txt_welcome_shadow', w=200, h=30},"
            "  Text{name='txt_user', w=200, h=30}, Text{name='txt_user_shadow', w=200, h=30},"
            "  Window{name='mainmenu_debug_button', w=10, h=10}, Window{name='moregames', w=10, h=10}}}");
    }
    void openHelp() {
        run("PushModal('help_modal') MakeDialog{Window{name='book', w=800, h=600, Text{name='txt_title', w=300, h=30},"
            "  VHelpWindow{name='help', w=800, h=500, Text{name='txt_page', w=100, h=30},"
            "    RDisableButton{name='btn_next', w=50, h=20}, Button{name='btn_back', w=50, h=20}}}}");
    }
    // Hands the message straight to the named window without a click on the button. The result is
    // the window's own answer, where false means that the press goes on to others.
    bool pressIn(std::string_view windowName, const char* button) {
        return window(windowName).handleMessage({ui::kButtonPress, button, window(windowName).id});
    }
};

TEST_F(SpinOffMenus, GreetTheCurrentPlayer) {
    openMenu();
    EXPECT_EQ(window("txt_welcome").label(), "Welcome!");
    EXPECT_EQ(window("txt_user_shadow").label(), "");
    context.userStore->createUser("Ann");
    context.userStore->createUser("Bob");
    // A newly created player becomes the current one, so after Bob the index has to go back to 0
    // for Ann.
    context.userStore->setCurrentUser(0);
    // The menu was already open when the players were made, so its labels are filled again by the
    // native.
    run("SetWelcomeText()");
    EXPECT_EQ(window("txt_welcome").label(), "Welcome,");
    EXPECT_EQ(window("txt_welcome_shadow").label(), "Welcome,");
    EXPECT_EQ(window("txt_user").label(), "Ann!");
    EXPECT_EQ(window("txt_user_shadow").label(), "Ann!");
    EXPECT_FALSE(window("mainmenu_debug_button").isVisible());
    EXPECT_FALSE(window("moregames").isVisible()) << "no cross-selling script";
    EXPECT_EQ(manager.topModal()->focusChildId, window("menu").id);
}

TEST_F(SpinOffMenus, KeepTheMoreGamesButtonWithACrossSellingScript) {
    // The script has no content: that it exists is enough to keep the button, which is hidden in
    // the test above without it.
    assets.write("xsell/xsell.lua", "");
    openMenu();
    EXPECT_TRUE(window("moregames").isVisible());
}

TEST_F(SpinOffMenus, EarnEveryAchievementOnTheDebugKeyOnlyInCheatMode) {
    openMenu();
    ui::Window& menu = window("menu");
    // The second flag is Ctrl, which is the one missing from the press marked "without Ctrl"
    // below.
    const ui::KeyPress ctrlD{"D", false, true, false};
    EXPECT_FALSE(menu.onKeyDown(ctrlD));
    EXPECT_EQ(world().achievements.earnedNames().size(), 0U);
    // The menu is already open at this point, so the mode must be looked up at the key press and
    // not remembered from when the menu was made.
    script::setConfigValue(context.config, "cheatmode", "1");
    EXPECT_FALSE(menu.onKeyDown({"d", false, false, false})) << "without Ctrl";
    EXPECT_EQ(timesLogged("MainDebug"), 0);
    EXPECT_FALSE(menu.onKeyDown(ctrlD)) << "the key goes on";
    EXPECT_EQ(timesLogged("[zephyr] MainDebug: all achievements acquired"), 1);
    EXPECT_EQ(world().achievements.earnedNames(), (std::vector<std::string>{"first", "second"}));

    // With the achievements released first, the count of 2 can only come from the native and not
    // from the key press before it.
    world().achievements.releaseAll();
    run("MainDebug()");
    EXPECT_EQ(world().achievements.earnedNames().size(), 2U);
}

TEST_F(SpinOffMenus, TakeTheFocusBackWhenTheirModalHoldsIt) {
    openMenu();
    // Puts the focus on the modal itself, which leaves the menu without it until the menu takes it
    // back as time passes.
    manager.setFocus(manager.topModal()->id);
    advance(150);
    EXPECT_EQ(manager.focusId(), window("menu").id);
}

TEST_F(SpinOffMenus, HoldTheHelpPagesWithinTheBook) {
    openHelp();
    // Pages are cut to whole numbers and held within 0 to 9: 4.9 gives page 4, shown as "5/10",
    // and NaN from 0/0 gives page 0. 1e300 fits no integer type, so it has to be limited before it
    // is converted. A string that reads as a number counts as one.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"SetPage(12)", "10/10", "Title 9"}, {"SetPage(-3)", "1/10", "Title 0"},
        {"SetPage(4.9)", "5/10", "Title 4"}, {"SetPage(0/0)", "1/10", "Title 0"},
        {"SetPage('7')", "8/10", "Title 7"}, {"SetPage(1e300)", "10/10", "Title 9"}};
    const auto& next = dynamic_cast<const games::zephyr::RDisableButton&>(window("btn_next"));
    for (const auto& [call, page, title] : cases) {
        run(call);
        EXPECT_EQ(window("txt_page").label(), page) << call;
        EXPECT_EQ(window("txt_title").label(), title) << call;
        // The string_view makes this compare the text; two plain char pointers would compare
        // addresses. Only the last page switches the button off.
        EXPECT_EQ(next.isDisabled(), std::string_view(page) == "10/10") << call;
    }
    // Text that is no number and a missing argument are script errors, unlike '7', and come out of
    // run() as exceptions.
    EXPECT_THROW(run("SetPage('seven')"), std::exception);
    EXPECT_THROW(run("SetPage()"), std::exception);
}

TEST_F(SpinOffMenus, TurnHelpPagesWithoutATitleToShow) {
    // This dialog has no title and neither page button, so setting a page must cope with each of
    // them being absent. The second call repeats it from a page that is already showing.
    run("PushModal('help_modal') MakeDialog{VHelpWindow{name='help', w=800, h=500, Text{name='txt_page', w=100, "
        "h=30}}}");
    run("SetPage(3)");
    EXPECT_EQ(window("txt_page").label(), "4/10");
    run("SetPage(4)");
    EXPECT_EQ(window("txt_page").label(), "5/10");
}

TEST_F(SpinOffMenus, TurnHelpPagesOnTheirButtonsAndLetThePressGoOn) {
    openHelp();
    run("SetPage(0)");
    auto& help = dynamic_cast<games::zephyr::VHelpWindow&>(window("help"));
    EXPECT_FALSE(pressIn("help", "btn_next"));
    EXPECT_FALSE(pressIn("help", "btn_next"));
    EXPECT_EQ(help.page(), 2);
    EXPECT_EQ(help.describe(), " page=3/10");
    EXPECT_FALSE(pressIn("help", "btn_back"));
    EXPECT_EQ(window("txt_page").label(), "2/10");
    // The window's layer follows the page index, so "2/10" lies on layer 1.
    EXPECT_EQ(help.currentLayer(), 1);
    // A plain button turns the pages, but nothing switches it off on the first page.
    EXPECT_FALSE(pressIn("help", "btn_back"));
    // The press before this one went from page 1 to 0; this one would reach -1 if the lower bound
    // did not hold.
    EXPECT_FALSE(pressIn("help", "btn_back"));
    EXPECT_EQ(help.page(), 0);
}

TEST_F(SpinOffMenus, SetTheirNativesToNilWhenTheyClose) {
    openMenu();
    openHelp();
    EXPECT_EQ(eval("type(SetPage), type(SetWelcomeText), type(MainDebug)"), "function, function, function");
    // The help dialog was opened last and lies on top, so it is popped first.
    run("PopModal('help_modal') PopModal('menu_modal')");
    settle();
    EXPECT_EQ(eval("SetPage, SetWelcomeText, MainDebug"), "nil, nil, nil");
}

TEST_F(SpinOffMenus, ShowAndStoreTheTutorialsSwitch) {
    context.userStore->createUser("Ann");
    // The player is created after the module has started, so the progress is read again before the
    // dialog uses it.
    world().reloadProgress(context);
    // Opened twice below, so that the second dialog has to take its boxes from what was stored and
    // not from earlier widgets.
    const auto openOptions = [this] {
        run("PushModal('options_modal') MakeDialog{TOptions{name='options', w=800, h=600,"
            "  Button{name='options_tutorials_checkbox', type=1, w=20, h=20},"
            "  Button{name='options_muteall_checkbox', type=1, w=20, h=20}}}");
    };
    openOptions();
    auto& box = dynamic_cast<ui::ButtonWindow&>(window("options_tutorials_checkbox"));
    EXPECT_TRUE(box.toggleState()) << "shown until switched off";
    EXPECT_FALSE(pressIn("options", "options_tutorials_checkbox"));
    EXPECT_EQ(world().progress.getString("tutorials.show", ""), "0");
    EXPECT_FALSE(pressIn("options", "options_tutorials_checkbox"));
    EXPECT_EQ(world().progress.getString("tutorials.show", ""), "1");
    // The presses store "0", "1" and now "0" again, which is what the reopened dialog has to show.
    EXPECT_FALSE(pressIn("options", "options_tutorials_checkbox"));
    run("PopModal('options_modal')");
    settle();
    context.userStore->setPref("soundoff", "1");
    openOptions();
    // The earlier box went with its dialog, so the new one is looked up by name.
    EXPECT_FALSE(dynamic_cast<ui::ButtonWindow&>(window("options_tutorials_checkbox")).toggleState());
    EXPECT_TRUE(dynamic_cast<ui::ButtonWindow&>(window("options_muteall_checkbox")).toggleState());
}

TEST_F(SpinOffMenus, SizeTheirVolumeFillsToTheirSliders) {
    assets.write("fill.png", solidPng(594, 12, kRed));
    run("PushModal('options_modal') MakeDialog{TOptions{name='options', w=800, h=600,"
        "  Slider{name='options_sfxlevel_slider', w=100, h=20}, Bitmap{name='sound_fill', image='fill.png'}}}");
    auto& slider = dynamic_cast<ui::SliderWindow&>(window("options_sfxlevel_slider"));
    const ui::Window& fill = window("sound_fill");
    // 594 times 0.75 is 445.5, and the fraction is dropped.
    EXPECT_EQ(fill.rect.w, 445) << "594 at the stored level of 750";
    EXPECT_EQ(fill.rect.h, 12);
    // 594 times 0.99831647 is 592.9999, which rounds to 593.0 in single precision.
    slider.setValue(0.99831647F, true);
    EXPECT_TRUE(window("options").handleMessage({ui::kSliderValChanged, "options_sfxlevel_slider", slider.id}))
        << "the volume takes the change";
    // In double precision the product stays below 593, and dropping the fraction would give 592.
    EXPECT_EQ(fill.rect.w, 593);
}

TEST_F(SpinOffMenus, PutTheVersionUnderTheCreditsRoll) {
    // Set before the dialog is made, so that the version text can be filled in while the credits
    // window is set up.
    script::setConfigValue(context.config, "version", "1.2");
    run("PushModal('credits_modal') MakeDialog{Window{name='screen', w=800, h=600, Text{name='credits_version', w=200, "
        "h=30},"
        "  TCredits{name='roll', w=400, h=400}}}");
    EXPECT_EQ(window("credits_version").label(), "Version 1.2");
    EXPECT_EQ(window("screen").children.back()->name, "roll") << "drawn first, under the rest";
}

}  // namespace
}  // namespace kestrel::test
