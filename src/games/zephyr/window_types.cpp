/*
 * Makes window class names usable from the scripts and tells the window manager how to build them.
 * Registration first declares the whole name list to the Lua state, then stores one factory for
 * each name with a class of its own; the windows are built later, when a factory runs. One helper
 * serves classes built from the manager alone, the other those that also need the script context.
 * A new class needs its name in both the list and the registrations, spelt alike, and the compiler
 * does not check this.
 */
#include "games/zephyr/window_types.h"

#include <string_view>

#include "games/zephyr/scene/object_window.h"
#include "games/zephyr/screens/achievement_chooser.h"
#include "games/zephyr/screens/hiscore_window.h"
#include "games/zephyr/screens/menu_screens.h"
#include "games/zephyr/screens/player_chooser.h"
#include "games/zephyr/screens/plot_window.h"
#include "games/zephyr/screens/prelevel_window.h"
#include "games/zephyr/screens/reward_notify.h"
#include "games/zephyr/screens/rewards_window.h"
#include "games/zephyr/screens/upgrade_list.h"
#include "games/zephyr/screens/world_map.h"
#include "games/zephyr/shop/quest_window.h"
#include "games/zephyr/shop/shop_window.h"
#include "games/zephyr/sprites/sprite_window.h"
#include "games/zephyr/widgets/dials.h"
#include "games/zephyr/widgets/disable_button.h"
#include "games/zephyr/widgets/frames.h"
#include "games/zephyr/widgets/panels.h"
#include "games/zephyr/widgets/text_edit_disable.h"
#include "games/zephyr/widgets/text_widgets.h"
#include "games/zephyr/widgets/tint_window.h"
#include "script/loader.h"
#include "script/script_context.h"
#include "ui/placeholder_window.h"
#include "ui/window_manager.h"

namespace kestrel::script {
namespace {

/// In the order the scripts' constructors are made: the spin-off's own in byte order, then three of the engine's.
constexpr std::string_view kDeclaredTypes[] = {
    "BLayeredWindow",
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
    "Slider",
};

// For classes whose constructor takes the manager alone. The class and the name are given
// separately, so a mismatched pair still compiles and builds the wrong window under that name.
template <class Window>
void registerPlainWindow(ui::WindowManager& windows, std::string_view name) {
    // The name is copied into a std::string because a string_view does not own its characters. The
    // lambda captures nothing, so this factory has no lifetime to watch.
    windows.registerWindowType(std::string(name),
                               [](ui::WindowManager& manager) { return std::make_unique<Window>(manager); });
}

/// The spin-off's window classes that take the script context.
template <class Window>
void registerContextWindow(ui::WindowManager& windows, std::string_view name, ScriptContext& context) {
    // The context is captured by reference and must stay alive for as long as the manager can run
    // this factory. The manager itself comes in as an argument at each call.
    windows.registerWindowType(std::string(name), [&context](ui::WindowManager& manager) {
        return std::make_unique<Window>(manager, context);
    });
}

}  // namespace

void registerZephyrWindowTypes(lua_State* L, ScriptContext& context) {
    // Covers more names than the factories below: Bitmap, RAdapt, RSpriteLayer, Text, TextEdit,
    // Window, Button and Slider are declared here but get no registration in this function.
    for (const std::string_view name : kDeclaredTypes) addWindowType(L, context, name);
    // The TSlider factory asks for "Slider" when a window is made, not during registration, so the
    // order of the two does not matter here.
    ui::WindowManager& windows = context.windows;
    // The spin-off's slider is the engine's.
    windows.registerWindowType("TSlider", [](ui::WindowManager& manager) { return manager.createWindow("Slider"); });
    // Factories go by name, so a derived panel such as RBounceWindow needs its own entry; deriving
    // from RWindow does not give it one.
    registerPlainWindow<games::zephyr::RWindow>(windows, "RWindow");
    registerPlainWindow<games::zephyr::RActiveTextLayer>(windows, "RActiveTextLayer");
    registerPlainWindow<games::zephyr::RBounceWindow>(windows, "RBounceWindow");
    registerPlainWindow<games::zephyr::RScrollable>(windows, "RScrollable");
    registerPlainWindow<games::zephyr::VTintWindow>(windows, "VTintWindow");
    registerPlainWindow<games::zephyr::KDial>(windows, "KDial");
    registerPlainWindow<games::zephyr::KSweepDial>(windows, "KSweepDial");
    registerPlainWindow<games::zephyr::RTimer>(windows, "RTimer");
    registerPlainWindow<games::zephyr::RShrinkText>(windows, "RShrinkText");
    registerPlainWindow<games::zephyr::KSplit9Image>(windows, "KSplit9Image");
    registerPlainWindow<games::zephyr::BLayeredWindow>(windows, "BLayeredWindow");
    // Swapping the two helpers is normally caught by the compiler, as make_unique needs a
    // constructor that matches the arguments.
    registerContextWindow<games::zephyr::VWorldMap>(windows, "VWorldMap", context);
    registerPlainWindow<games::zephyr::RDisableButton>(windows, "RDisableButton");
    registerContextWindow<games::zephyr::VPrelevelWindow>(windows, "VPrelevelWindow", context);
    registerContextWindow<games::zephyr::VUpgradeList>(windows, "VUpgradeList", context);
    registerContextWindow<games::zephyr::VUpgradeTab>(windows, "VUpgradeTab", context);
    registerContextWindow<games::zephyr::ShopWindow>(windows, "ShopWindow", context);
    registerContextWindow<games::zephyr::VShopHud>(windows, "VShopHud", context);
    registerContextWindow<games::zephyr::VSpriteWindow>(windows, "VSpriteWindow", context);
    registerContextWindow<games::zephyr::VObjectWindow>(windows, "VObjectWindow", context);
    registerContextWindow<games::zephyr::VRegister>(windows, "VRegister", context);
    registerContextWindow<games::zephyr::HiscoreWindow>(windows, "HiscoreWindow", context);
    registerContextWindow<games::zephyr::VRewardNotify>(windows, "VRewardNotify", context);
    // Works together with RDisableButton above: the edit finds its button by a dynamic_cast to
    // that class, so if the name "RDisableButton" built some other button, the edit would control
    // nothing.
    registerPlainWindow<games::zephyr::RTextEditDisable>(windows, "RTextEditDisable");
    registerContextWindow<games::zephyr::TChoosePlayer>(windows, "TChoosePlayer", context);
    registerContextWindow<games::zephyr::TMainMenu>(windows, "TMainMenu", context);
    registerContextWindow<games::zephyr::TOptions>(windows, "TOptions", context);
    registerContextWindow<games::zephyr::TCredits>(windows, "TCredits", context);
    registerContextWindow<games::zephyr::VHelpWindow>(windows, "VHelpWindow", context);
    registerContextWindow<games::zephyr::VQuestWindow>(windows, "VQuestWindow", context);
    registerContextWindow<games::zephyr::VPlotWindow>(windows, "VPlotWindow", context);
    registerContextWindow<games::zephyr::VChooseAchievements>(windows, "VChooseAchievements", context);
    registerContextWindow<games::zephyr::VRewardsWindow>(windows, "VRewardsWindow", context);
}

}  // namespace kestrel::script
