/*
 * Lets scripts start, pause and resume the travel on the open map, which each call looks up
 * afresh. Nothing is returned to the script: InitiateTravel logs a missing map or a refused
 * travel, while the other two do nothing when there is no map.
 */
#include "game/map/travel_natives.h"

#include "game/map/map_window.h"
#include "game/world.h"
#include "script/native.h"
#include "ui/window_manager.h"

namespace kestrel::script {
namespace {

int initiateTravel(NativeCall& call) {
    ScriptContext& context = call.context();
    const LuaValue table = call.table(1);
    game::MapWindow* map = game::openMap(context);
    if (!map) {
        context.log.log("[map] InitiateTravel: there is no map window");
        return 0;
    }
    table.withStyle([&](const ui::Style& style) {
        // A travel to a "dest" starts at the marker of the player's port, or at (0, 0) when the
        // map has none.
        game::TravelRequest request =
            game::parseTravelRequest(style, map->currentPortPosition().value_or(gfx::PointF()));
        if (!map->initiateTravel(std::move(request), context.windows.clockMs)) {
            context.log.log("[map] InitiateTravel ignored: a travel already exists on this map");
        }
    });
    return 0;
}

int pauseTravel(NativeCall& call) {
    if (game::MapWindow* map = game::openMap(call.context())) map->pauseTravel();
    return 0;
}

int resumeTravel(NativeCall& call) {
    // The same clock as InitiateTravel passes, so that the times can be compared.
    if (game::MapWindow* map = game::openMap(call.context())) map->resumeTravel(call.context().windows.clockMs);
    return 0;
}

constexpr Native kTravelNatives[] = {
    {"InitiateTravel", initiateTravel}, {"PauseTravel", pauseTravel}, {"ResumeTravel", resumeTravel}};

}  // namespace

void registerTravelNatives(lua_State* L, ScriptContext& context) {
    registerNatives(L, context, kTravelNatives);
}

}  // namespace kestrel::script
