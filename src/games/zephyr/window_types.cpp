#include "games/zephyr/window_types.h"

#include <string_view>

#include "games/zephyr/screens/hiscore_window.h"
#include "games/zephyr/sprites/sprite_window.h"
#include "script/loader.h"
#include "script/script_context.h"
#include "ui/window_manager.h"

namespace kestrel::script {
namespace {

/// In the order the scripts' constructors are made: the spin-off's own in byte order, then three of the engine's.
constexpr std::string_view kDeclaredTypes[] = {
    "BLayeredWindow", "Bitmap",         "HiscoreWindow",  "KDial",          "KSplit9Image",   "KSweepDial",
    "RActiveTextLayer", "RAdapt",       "RBounceWindow",  "RDisableButton", "RScrollable",    "RShrinkText",
    "RSpriteLayer",   "RTextEditDisable", "RTimer",       "RWindow",        "ShopWindow",     "TChoosePlayer",
    "TCredits",       "TMainMenu",      "TOptions",       "TSlider",        "Text",           "TextEdit",
    "VChooseAchievements", "VHelpWindow", "VObjectWindow", "VPlotWindow",   "VPrelevelWindow", "VQuestWindow",
    "VRegister",      "VRewardNotify",  "VRewardsWindow", "VShopHud",       "VSpriteWindow",  "VTintWindow",
    "VUpgradeList",   "VUpgradeTab",    "VWorldMap",      "Window",         "Button",         "Slider",
};

}  // namespace

void registerZephyrWindowTypes(lua_State* L, ScriptContext& context) {
    for (const std::string_view name : kDeclaredTypes) addWindowType(L, context, name);
    ui::WindowManager& windows = context.windows;
    // The spin-off's slider is the engine's.
    windows.registerWindowType("TSlider", [](ui::WindowManager& manager) { return manager.createWindow("Slider"); });
    windows.registerWindowType("HiscoreWindow", [&context](ui::WindowManager& manager) {
        return std::make_unique<games::zephyr::HiscoreWindow>(manager, context);
    });
    windows.registerWindowType("VSpriteWindow", [&context](ui::WindowManager& manager) {
        return std::make_unique<games::zephyr::VSpriteWindow>(manager, context);
    });
}

}  // namespace kestrel::script
