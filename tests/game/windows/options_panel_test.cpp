/*
 * Checks which state the toggle buttons of the options panel take on when it opens, from stored
 * preferences and from the live fullscreen query.
 */
#include "game/windows/options_panel.h"

#include <gtest/gtest.h>

#include "game/window_types.h"
#include "sdk/user/user_store.h"
#include "support/script/script_fixture.h"

namespace kestrel::game {
namespace {

class OptionsDialog : public test::ScriptFixture, public testing::Test {
protected:
    OptionsDialog() {
        module.windowTypes.emplace_back("Options");
        start();
        script::registerWindowType<OptionsPanel>(context, "Options", std::ref(context), "Options");
    }

    // Opens a new panel in its own modal each time, so the states read are those set on opening,
    // not those of a panel already on show.
    std::string openToggles() {
        run("PushModal('') MakeDialog{Options{Button{name='fullscreen', type=kToggle}, Button{name='mute', "
            "type=kToggle}}}");
        return eval("GetButtonToggleState('fullscreen'), GetButtonToggleState('mute')");
    }
};

TEST_F(OptionsDialog, ShowsTheMachinesFullscreenAndThePlayersMute) {
    // "01" does not count as on, whereas "1" does for the sound.
    context.userStore->setGlobalPref("fullscreen", "01");
    context.userStore->setGlobalPref("soundoff", "1");
    EXPECT_EQ(openToggles(), "false, true");

    run("CreateNewUser('Ann') ToggleSoundMute() ToggleFullScreen()");
    EXPECT_EQ(openToggles(), "true, false");

    // Where the host can report the real state, that answer wins over the preference that was just
    // switched on.
    context.isFullscreen = [] { return false; };
    EXPECT_EQ(openToggles(), "false, false");
}

}  // namespace
}  // namespace kestrel::game
