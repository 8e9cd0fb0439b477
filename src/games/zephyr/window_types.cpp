#include "games/zephyr/window_types.h"

#include <string_view>

#include "games/zephyr/scene/object_window.h"
#include "games/zephyr/screens/hiscore_window.h"
#include "games/zephyr/screens/prelevel_window.h"
#include "games/zephyr/screens/reward_notify.h"
#include "games/zephyr/screens/upgrade_list.h"
#include "games/zephyr/screens/world_map.h"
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

template <class Window>
void registerPlainWindow(ui::WindowManager& windows, std::string_view name) {
    windows.registerWindowType(std::string(name),
                               [](ui::WindowManager& manager) { return std::make_unique<Window>(manager); });
}

/// The spin-off's window classes that take the script context.
template <class Window>
void registerContextWindow(ui::WindowManager& windows, std::string_view name, ScriptContext& context) {
    windows.registerWindowType(std::string(name), [&context](ui::WindowManager& manager) {
        return std::make_unique<Window>(manager, context);
    });
}

/// A class still to come: a plain window that reports its type name, so that scripts and dumps already see it.
void registerPlaceholder(ui::WindowManager& windows, std::string_view name) {
    windows.registerWindowType(std::string(name), [type = std::string(name)](ui::WindowManager& manager) {
        return std::make_unique<ui::PlaceholderWindow>(manager, type);
    });
}

}  // namespace

void registerZephyrWindowTypes(lua_State* L, ScriptContext& context) {
    for (const std::string_view name : kDeclaredTypes) addWindowType(L, context, name);
    ui::WindowManager& windows = context.windows;
    // The spin-off's slider is the engine's.
    windows.registerWindowType("TSlider", [](ui::WindowManager& manager) { return manager.createWindow("Slider"); });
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
    registerPlainWindow<games::zephyr::RTextEditDisable>(windows, "RTextEditDisable");
    registerPlaceholder(windows, "TChoosePlayer");
    registerPlaceholder(windows, "TCredits");
    registerPlaceholder(windows, "TMainMenu");
    registerPlaceholder(windows, "TOptions");
    registerPlaceholder(windows, "VChooseAchievements");
    registerPlaceholder(windows, "VHelpWindow");
    registerPlaceholder(windows, "VPlotWindow");
    registerPlaceholder(windows, "VQuestWindow");
    registerPlaceholder(windows, "VRewardsWindow");
}

}  // namespace kestrel::script
