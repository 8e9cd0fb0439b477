/*
 * Runs the main menu, the options dialog, the credits and the help book. Each window does its
 * setup in postChildrenInit, after a base class has done its own, because it looks widgets up by
 * name and they must exist by then. The menu and the help book also bind natives to their window
 * id, so a script call ends in the same code that the buttons, keys and setup use. Game state
 * comes from the ZephyrWorld found through the script context, and the methods that use it check
 * that there is one.
 */
#include "games/zephyr/screens/menu_screens.h"

#include <cmath>

#include "assets/asset_store.h"
#include "base/numbers.h"
#include "game/windows/options_panel.h"
#include "games/zephyr/widgets/disable_button.h"
#include "games/zephyr/zephyr_world.h"
#include "lua/auxiliary.h"
#include "script/native.h"
#include "script/script_context.h"
#include "sdk/user/user_store.h"
#include "ui/message.h"
#include "ui/modal_window.h"
#include "ui/widgets/bitmap_window.h"
#include "ui/widgets/button_window.h"
#include "ui/widgets/slider_window.h"
#include "ui/window_manager.h"
#include "ui/window_search.h"

namespace kestrel::games::zephyr {
namespace {

constexpr std::string_view kCrossSellScript = "xsell/xsell.lua";
constexpr std::string_view kTutorialsKey = "tutorials.show";

int setWelcomeText(script::NativeCall& call) {
    if (TMainMenu* menu = boundWindow<TMainMenu>(call)) menu->refreshWelcomeTexts();
    return 0;
}

// Shared by the MainDebug native and the Ctrl+D key; without a world nothing happens.
void acquireAllAchievements(script::ScriptContext& context) {
    if (ZephyrWorld* world = findZephyrWorld(context)) world->achievements.acquireAll();
}

int mainDebug(script::NativeCall& call) {
    if (boundWindow<TMainMenu>(call)) acquireAllAchievements(call.context());
    return 0;
}

int setPage(script::NativeCall& call) {
    // A missing or non-numeric argument raises a Lua error here, before the window is looked up.
    // The number is brought into int range first, then setPage clamps it to the book: 50 ends up
    // as 9.
    const int page = saturate<int>(luaL_checknumber(call.lua(), 1));
    if (VHelpWindow* help = boundWindow<VHelpWindow>(call)) help->setPage(page);
    return 0;
}

constexpr script::Native kMainMenuNatives[] = {{"SetWelcomeText", setWelcomeText}, {"MainDebug", mainDebug}};
constexpr script::Native kHelpNatives[] = {{"SetPage", setPage}};

void setToggle(ui::Window& root, std::string_view name, bool on) {
    if (auto* button = ui::findAs<ui::ButtonWindow>(root, name)) button->setToggleState(on);
}

}  // namespace

TMainMenu::TMainMenu(ui::WindowManager& owner, script::ScriptContext& runContext)
    : ui::Window(owner), context(runContext), natives_(runContext) {
    for (const script::Native& native : kMainMenuNatives) natives_.bind(native, id);
}

void TMainMenu::postChildrenInit(const ui::Style& style) {
    ui::Window::postChildrenInit(style);
    if (ui::Window* debug = findByName("mainmenu_debug_button")) debug->setVisible(false);
    // Drives onTimer, which takes the modal focus back, while claimModalFocus below takes it the
    // first time.
    manager.addTimer(id, kFocusCheckMs, false);
    refreshWelcomeTexts();
    if (ZephyrWorld* world = findZephyrWorld(context)) world->sound.playMusic(std::string(kThemeMusic), true, true);
    ui::claimModalFocus(*this);
    if (!context.assets.exists(kCrossSellScript)) {
        if (ui::Window* moreGames = findByName("moregames")) moreGames->setVisible(false);
    }
}

void TMainMenu::refreshWelcomeTexts() {
    const sdk::UserStore* users = context.userStore.get();
    const bool hasPlayer = users && users->userCount() > 0;
    const std::string player = hasPlayer ? users->userName(users->currentUser()) + "!" : std::string();
    // The punctuation depends on the player: with "Ann" current, the welcome text gets "," and the
    // name line reads "Ann!"; with no users, the welcome text gets "!" and the name line is
    // emptied.
    const std::string welcome = context.strings.format("mainmenu_welcome", {hasPlayer ? "," : "!"});
    for (const std::string_view part : {"txt_welcome_shadow", "txt_welcome"}) {
        ui::setWindowLabel(findByName(part), welcome);
    }
    for (const std::string_view part : {"txt_user_shadow", "txt_user"}) ui::setWindowLabel(findByName(part), player);
}

bool TMainMenu::isOnTop() const {
    return modalRoot() == manager.topModal();
}

bool TMainMenu::onTimer() {
    ui::reclaimModalFocus(*this);
    return true;
}

bool TMainMenu::onKeyDown(const ui::KeyPress& key) {
    // Both letter cases match. With another modal window above the menu, isOnTop() is false and
    // the key does nothing here.
    if ((key.name == "d" || key.name == "D") && key.ctrl && cheatModeEnabled(context) && isOnTop()) {
        acquireAllAchievements(context);
        context.log.log("[zephyr] MainDebug: all achievements acquired");
    }
    return false;
}

void TOptions::postChildrenInit(const ui::Style& style) {
    ui::OptionsWindow::postChildrenInit(style);
    setToggle(*this, "options_fullscreen_checkbox", game::readFullscreenPref(context));
    setToggle(*this, "options_muteall_checkbox", game::readSoundOffPref(context));
    const ZephyrWorld* world = findZephyrWorld(context);
    setToggle(*this, "options_tutorials_checkbox", !world || world->tutorials.tutorialsEnabled());
    fitFill("options_sfxlevel_slider", "sound_fill");
    fitFill("options_musiclevel_slider", "music_fill");
}

// Sizes the bar from its texture: full height, and the width times the slider's value, cut down to
// whole pixels. A texture 150 wide at a value of 0.25 gives 37.5 and so 37. Without slider, bar or
// texture the size stays as it was.
void TOptions::fitFill(std::string_view sliderName, std::string_view fillName) {
    const auto* slider = ui::findAs<ui::SliderWindow>(*this, sliderName);
    auto* fill = ui::findAs<ui::BitmapWindow>(*this, fillName);
    if (!slider || !fill || !fill->texture()) return;
    fill->rect.h = fill->texture()->height;
    // Scaled in single precision, as the slider's value is: a double product truncates a pixel differently.
    fill->rect.w = saturate<int>(std::trunc(static_cast<float>(fill->texture()->width) * slider->value()));
}

bool TOptions::handleMessage(const ui::Message& message) {
    if (message.type == ui::kSliderValChanged) {
        // The base class goes first and its answer is handed back unchanged; the bar is fitted
        // afterwards, from the slider's value at that point.
        const bool consumed = ui::OptionsWindow::handleMessage(message);
        if (message.name == "options_sfxlevel_slider") fitFill(message.name, "sound_fill");
        if (message.name == "options_musiclevel_slider") fitFill(message.name, "music_fill");
        return consumed;
    }
    if (message.type == ui::kButtonPress && message.name == "options_tutorials_checkbox") {
        if (ZephyrWorld* world = findZephyrWorld(context)) {
            // Writes the opposite of what tutorialsEnabled() says at the press, 0 when on and 1
            // when off; the checkbox's own toggle state is not read.
            world->progress.setInt(kTutorialsKey, world->tutorials.tutorialsEnabled() ? 0 : 1);
        }
    }
    return false;
}

void TCredits::postChildrenInit(const ui::Style& style) {
    ui::Window::postChildrenInit(style);
    // topModal() is dereferenced below, so an empty modal stack must be ruled out. The version
    // label is looked for in the top modal window, not among the credits' own children.
    if (!manager.modalStack().empty()) {
        ui::setWindowLabel(manager.topModal()->findByName("credits_version"),
                           context.strings.format("app_version", {context.configValue("version")}));
    }
    sendToBack();
}

VHelpWindow::VHelpWindow(ui::WindowManager& owner, script::ScriptContext& runContext)
    : ui::LayeredWindow(owner, kPages), context(runContext), natives_(runContext) {
    for (const script::Native& native : kHelpNatives) natives_.bind(native, id);
}

void VHelpWindow::postChildrenInit(const ui::Style& style) {
    ui::Window::postChildrenInit(style);
    const auto idOf = [this](std::string_view part) {
        const ui::Window* found = findByName(part);
        return found ? found->id : ui::kNoWindow;
    };
    // A child of that name that is no RDisableButton counts as missing, since setPage needs its
    // setDisabled.
    const auto buttonIdOf = [this](std::string_view part) {
        const auto* found = ui::findAs<RDisableButton>(*this, part);
        return found ? found->id : ui::kNoWindow;
    };
    pageNumberId_ = idOf("txt_page");
    nextId_ = buttonIdOf("btn_next");
    backId_ = buttonIdOf("btn_back");
}

// page_ counts from 0 while the counter shows it from 1: page_ 3 takes "help_title_3" and reads
// "4/10". The clamp to 0 to 9 lets callers pass one step too far, and a button is disabled at the
// end of the book it would leave.
void VHelpWindow::setPage(int page) {
    page_ = std::clamp(page, 0, kPages - 1);
    selectLayer(page_);
    // The title sits outside the book, so it is looked for again until it turns up.
    if (titleId_ == ui::kNoWindow) {
        if (ui::ModalWindow* modal = modalRoot()) {
            if (const ui::Window* title = modal->findByName("txt_title")) titleId_ = title->id;
        }
    }
    ui::setWindowLabel(manager.findWindow(titleId_), context.strings.format("help_title_" + std::to_string(page_)));
    ui::setWindowLabel(manager.findWindow(pageNumberId_), std::to_string(page_ + 1) + "/" + std::to_string(kPages));
    if (auto* next = ui::findAs<RDisableButton>(manager, nextId_)) next->setDisabled(page_ == kPages - 1);
    if (auto* back = ui::findAs<RDisableButton>(manager, backId_)) back->setDisabled(page_ == 0);
}

bool VHelpWindow::handleMessage(const ui::Message& message) {
    if (message.type == ui::kButtonPress) {
        if (message.name == "btn_back") setPage(page_ - 1);
        if (message.name == "btn_next") setPage(page_ + 1);
    }
    return false;
}

std::string VHelpWindow::describe() const {
    return " page=" + std::to_string(page_ + 1) + "/" + std::to_string(kPages);
}

}  // namespace kestrel::games::zephyr
