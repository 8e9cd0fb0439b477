#include "games/orv1/window_types.h"

#include <memory>
#include <string_view>

#include "game/windows/dynamic_window.h"
#include "games/orv1/dice/dice_game.h"
#include "games/orv1/factory/factory_game.h"
#include "games/orv1/logo/logo_window.h"
#include "games/orv1/map/map_screen.h"
#include "games/orv1/players/choose_player_window.h"
#include "games/orv1/windows/credits_window.h"
#include "games/orv1/windows/finale_window.h"
#include "games/orv1/windows/frame_window.h"
#include "games/orv1/windows/hiscore_window.h"
#include "games/orv1/windows/options_dialog.h"
#include "games/orv1/windows/rollover_window.h"
#include "games/orv1/windows/simple_animation.h"
#include "script/loader.h"
#include "script/script_context.h"
#include "ui/window_manager.h"

namespace kestrel::script {
namespace {

using MakeWindow = std::unique_ptr<ui::Window> (*)(ui::WindowManager& manager, ScriptContext& context);

/// How a type gets its Lua constructor.
enum class Constructor {
    /// Defined here; without it the type gets no factory either.
    kOwn,
    /// The third game's declaration defined it.
    kInherited,
    /// Defined here unless a game type of the name is registered already; the factory is registered in any case.
    kUnlessRegistered,
};

struct WindowType {
    std::string_view name;
    MakeWindow make;
    Constructor constructor = Constructor::kOwn;
};

template <class Kind>
std::unique_ptr<ui::Window> make(ui::WindowManager& manager, ScriptContext& context) {
    return std::make_unique<Kind>(manager, context);
}

std::unique_ptr<ui::Window> makeDynamicWindow(ui::WindowManager& manager, ScriptContext& context) {
    return std::make_unique<game::DynamicWindow>(manager, context, "orv1");
}

std::unique_ptr<ui::Window> makeLogo(ui::WindowManager& manager, ScriptContext& /*context*/) {
    return std::make_unique<game::orv1::LogoWindow>(manager);
}

constexpr WindowType kWindowTypes[] = {
    {"SimpleAnimation", make<game::orv1::SimpleAnimation>},
    {"Frame", make<game::orv1::FrameWindow>},
    {"DynamicWindow", makeDynamicWindow},
    {"ChoosePlayer", make<game::orv1::ChoosePlayerWindow>},
    {"MapScreen", make<game::orv1::MapScreen>},
    {"OptionsDialog", make<game::orv1::OptionsDialog>},
    {"CreditsWindow", make<game::orv1::CreditsWindow>},
    {"FactoryGame", make<game::orv1::FactoryGame>},
    {"DiceGame", make<game::orv1::DiceGame>},
    {"Logo", makeLogo},
    {"Finale", make<game::orv1::FinaleWindow>},
    {"HiscoreWindow", make<game::orv1::HiscoreWindow>, Constructor::kInherited},
    {"Rollover", make<game::orv1::RolloverWindow>, Constructor::kUnlessRegistered},
};

/// Each gets its Lua constructor unless a game type of the name is registered. "XSellWindow" gets no factory, so a
/// table of that type becomes a placeholder.
constexpr std::string_view kPlaceholderTypes[] = {"HiscoreWindow", "XSellWindow"};

void registerType(lua_State* L, ScriptContext& context, const WindowType& type) {
    ui::WindowManager& windows = context.windows;
    switch (type.constructor) {
        case Constructor::kOwn:
            if (!addWindowType(L, context, type.name)) return;
            break;
        case Constructor::kInherited: break;
        case Constructor::kUnlessRegistered:
            if (!windows.hasGameType(type.name)) addWindowType(L, context, type.name);
            break;
    }
    windows.registerWindowType(std::string(type.name), [&context, make = type.make](ui::WindowManager& manager) {
        return make(manager, context);
    });
}

}  // namespace

void registerOrv1WindowTypes(lua_State* L, ScriptContext& context) {
    for (const WindowType& type : kWindowTypes) registerType(L, context, type);
    for (const std::string_view name : kPlaceholderTypes) {
        if (!context.windows.hasGameType(name)) addWindowType(L, context, name);
    }
}

}  // namespace kestrel::script
