/*
 * Connects the main games' shared world, windows and natives to the script layer. The class has no
 * state of its own: its methods work on the context, Lua state or window manager passed in, and
 * most forward to one registration function. Order matters in one place, since `createWorld` must
 * fill the context before `registerEngineWindows` takes the world from it. Derived games inherit
 * whatever they do not override, and use `detectByFile` for recognition.
 */
#include "games/main_game_module.h"

#include "assets/asset_store.h"
#include "game/content/content_natives.h"
#include "game/factory/factory_natives.h"
#include "game/map/map_window.h"
#include "game/map/travel_natives.h"
#include "game/map/travel_status.h"
#include "game/minigames/minigame_natives.h"
#include "game/natives/registrars.h"
#include "game/world.h"
#include "games/orv3/catalogue.h"
#include "script/loader.h"
#include "script/native.h"
#include "script/script_context.h"

namespace kestrel::games {
namespace {

// These are names alone, with no constructor attached; `declareWindowTypes` passes them on one by
// one. They are string literals, so the views stay valid for the life of the program.
constexpr std::string_view kDeclaredWindowTypes[] = {
    "Window",           "Text",          "Bitmap",        "Button",        "Slider",         "TextEdit",
    "Rollover",         "BitmapTint",    "Rectangle",     "HSQWindow",     "CharWindow",     "TightText",
    "ChocolateFactory", "CoffeeFactory", "CratesGame",    "CreditsWindow", "CurveEditor",    "DookieDropper",
    "FireworksWindow",  "MapWindow",     "PortWindow",    "RecipeCreator", "RecipeDesigner", "SignEditor",
    "SlotMachine",      "OptionsWindow", "HiscoreWindow", "LedgerWindow",
};

}  // namespace

void MainGameModule::createWorld(script::ScriptContext& context) const {
    // The context owns the world, while the world keeps a reference back to that same context.
    // Assigning here gives up a world that the context held before.
    context.world = std::make_unique<game::World>(context);
}

void MainGameModule::registerEngineWindows(ui::WindowManager& windows, script::ScriptContext& context,
                                           const sdk::SpriteScriptEnv& env) const {
    // The map window type receives the world pointer as it is at this moment, so a world created
    // or replaced later would not reach it.
    game::registerMapWindow(windows, {env, context.worldAs<game::World>()});
}

void MainGameModule::registerUnimplementedNatives(lua_State* L, script::ScriptContext& context) const {
    // The qualifier is needed in this and the similar methods below: a bare name would find the
    // member function, which hides the free one. The catalogue is the third game's, also for a
    // derived game that does not override this.
    script::registerUnimplementedNatives(L, context, orv3::nativeCatalogue());
}

void MainGameModule::registerDateNatives(lua_State* L, script::ScriptContext& context) const {
    script::registerDateNatives(L, context);
}

void MainGameModule::registerContentNatives(lua_State* L, script::ScriptContext& context) const {
    script::registerContentNatives(L, context);
}

void MainGameModule::registerNatives(lua_State* L, script::ScriptContext& context) const {
    script::registerPortNatives(L, context);
    script::registerGameNatives(L, context);
    script::registerTravelNatives(L, context);
    script::registerCratesNatives(L, context);
    script::registerRecipeNatives(L, context);
    script::registerFactoryNatives(L, context);
    game::registerStubNatives(L, context);
    game::registerParticleNatives(L, context);
}

void MainGameModule::declareWindowTypes(lua_State* L, script::ScriptContext& context) const {
    for (const std::string_view name : kDeclaredWindowTypes) script::addWindowType(L, context, name);
}

void MainGameModule::describeStatus(script::ScriptContext& context, std::string& out) const {
    game::describeTravelStatus(context, out);
}

bool MainGameModule::detectByFile(const assets::AssetStore& assets, std::string_view game, std::string_view ownFile,
                                  std::string& reason) {
    // Both tests must pass, and the store is not asked about the file when the setting names
    // another game. `reason` is written only on success, so a failed probe leaves the caller's
    // text alone.
    if (game != "orvanti" || !assets.exists(ownFile)) return false;
    reason = "settings.xml game=orvanti, " + std::string(ownFile);
    return true;
}

}  // namespace kestrel::games
