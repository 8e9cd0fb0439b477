/*
 * Sets the fullscreen and mute buttons of an options dialog from the current state when the dialog
 * opens. The two readers take only the context, so other code can ask the same questions without a
 * dialog.
 */
#include "game/windows/options_panel.h"

#include "script/script_context.h"
#include "sdk/user/user_store.h"
#include "ui/widgets/button_window.h"
#include "ui/window_search.h"

namespace kestrel::game {

bool readFullscreenPref(const script::ScriptContext& context) {
    // The callback's answer is final, even when it differs from the stored value. Without a
    // callback or a user store the result is false.
    if (context.isFullscreen) return context.isFullscreen();
    return context.userStore && context.userStore->globalPref("fullscreen") == "1";
}

bool readSoundOffPref(const script::ScriptContext& context) {
    return context.userStore && context.userStore->pref("soundoff") == "1";
}

OptionsPanel::OptionsPanel(ui::WindowManager& owner, script::ScriptContext& context, std::string type)
    : OptionsWindow(owner), context_(context), typeName_(std::move(type)) {}

void OptionsPanel::postChildrenInit(const ui::Style& style) {
    OptionsWindow::postChildrenInit(style);
    // The buttons are looked up after the base class has finished, and a layout may leave out
    // either one.
    if (auto* toggle = ui::findAs<ui::ButtonWindow>(*this, "fullscreen")) {
        toggle->setToggleState(readFullscreenPref(context_));
    }
    if (auto* toggle = ui::findAs<ui::ButtonWindow>(*this, "mute")) toggle->setToggleState(readSoundOffPref(context_));
}

}  // namespace kestrel::game
