/*
 * Assembles what the second game's scripts can reach: natives, aliases, window types and screen
 * globals. `registerOrv2Natives` hands most of the work to the registrars of the separate areas,
 * while the other two functions fill in the window type names and the screen size.
 */
#include "games/orv2/catalogue.h"
#include "games/orv2/registrars.h"
#include "games/orv2/sound_path.h"
#include "script/loader.h"
#include "script/lua_value.h"
#include "script/native.h"
#include "script/stack_access.h"
#include "ui/window_manager.h"

namespace kestrel::script {
namespace {

constexpr std::string_view kWindowTypes[] = {
    "Window",        "Frame",         "MainMenu",        "Options",   "HighScores", "Credits",   "Character",
    "DynamicWindow", "Sprite",        "AnimationWindow", "Port",      "Map",        "MapTravel", "Ledger",
    "FactoryGame",   "FactoryStatus", "DiceGame",        "BonusGame", "LogoEditor",
};

// A Lua global's name and the number it is set to.
struct ScreenGlobal {
    const char* name;
    double value;
};

constexpr ScreenGlobal kScreenGlobals[] = {
    {"gScreenWidth", 800}, {"gScreenHeight", 600}, {"gRealWidth", 800},
    {"gRealHeight", 600},  {"gRealXOffset", 0},    {"gRealYOffset", 0},
};

int openBrowser(NativeCall& call) {
    // The game runs offline: the address is read and nothing opens.
    call.string(1);
    return 0;
}

// Calls that scripts may make without any effect.
constexpr Native kQuietNatives[] = {
    {"hsqRandomSeed", doNothing}, {"hsqLuaGarbageCollect", doNothing}, {"hsqTriggerOffer", doNothing},
    {"hsqTriggerAd", doNothing},  {"OpenBrowser", openBrowser},
};

}  // namespace

void registerOrv2Natives(lua_State* L, ScriptContext& context) {
    registerUnimplementedNatives(L, context, games::orv2::nativeCatalogue());
    registerNatives(L, context, kQuietNatives);
    registerOrv2SaveNatives(L, context);
    registerOrv2WindowNatives(L, context);
    registerOrv2LedgerNatives(L, context);
    registerOrv2LogoNatives(L, context);
    registerOrv2AudioNatives(L, context);
    registerOrv2FactoryNatives(L, context);
    registerOrv2DiceNatives(L, context);
    registerOrv2BonusNatives(L, context);
    registerOrv2SceneNatives(L, context);
    // The aliases follow the registrars above, so the natives those add are already in place when
    // the second names are given.
    registerNativeAliases(L, context, games::orv2::nativeAliases());
    registerOrv2SceneWindows(context);
    registerOrv2WindowTypes(context);
    registerOrv2MenuNatives(L, context);
}

void declareOrv2WindowTypes(lua_State* L, ScriptContext& context) {
    for (const std::string_view name : kWindowTypes) addWindowType(L, context, name);
    // Window sounds go through the same path lookup as `PlaySound`, so both accept the same names.
    // The lambda captures nothing and can outlive this call.
    context.windows.soundNameHook = [](const std::string& name) { return orv2SoundPath(name); };
}

// The values are constants, so scripts read 800 by 600 with no offset, whatever the real size of
// the display.
void setOrv2ScreenGlobals(lua_State* L) {
    for (const ScreenGlobal& global : kScreenGlobals) {
        pushValue(L, global.value);
        popIntoGlobal(L, global.name);
    }
}

}  // namespace kestrel::script
