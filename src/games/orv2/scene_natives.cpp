/*
 * Connects the scripts to the map, the travel window and the port, and registers the factories
 * that create these windows. The natives look their window up afresh on every call instead of
 * keeping a pointer, so a script may call them when none is open; they then do nothing or log a
 * line. The colour mask belongs to the world, which lets ResetColorMap and the map window work on
 * the same one.
 */
#include <cmath>
#include <numbers>

#include "base/numbers.h"
#include "games/orv2/map.h"
#include "games/orv2/map_travel.h"
#include "games/orv2/orv2_world.h"
#include "games/orv2/port.h"
#include "games/orv2/registrars.h"
#include "script/lua_style.h"
#include "script/native.h"
#include "ui/window_manager.h"

// The natives of the second game's scenes: the map and its travel, the ports' sprites and fireworks.
namespace kestrel::script {
namespace {

using game::orv2::MapTravel;
using game::orv2::Port;

// The scripts give angles in degrees, the standard functions take radians: hsqSin(90) is 1.
double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

int sine(NativeCall& call) {
    return call.results(std::sin(radians(call.number(1))));
}

int cosine(NativeCall& call) {
    return call.results(std::cos(radians(call.number(1))));
}

int addSprite(NativeCall& call) {
    ScriptContext& context = call.context();
    if (call.table(1).isNil()) return 0;
    // Asks for the port under construction, not the open one, because a port's scene takes sprites
    // only while it is being built.
    if (Port* port = Port::building(context.windows)) {
        port->addSprite(LuaStyle(call.lua(), 1, &context.lua, LuaStyle::Fallback::kNone));
    } else {
        // Logged under a key, so a script that adds many sprites outside a port leaves a single
        // line.
        context.logOnce("hsqAddSprite-outside", "[native-warning] hsqAddSprite outside a Port");
    }
    return 0;
}

int stopPulsing(NativeCall& call) {
    if (Port* port = Port::current(call.context().windows)) port->hideBuildingLabels();
    return 0;
}

int startFireworks(NativeCall& call) {
    // Unlike addSprite this also finds a port that is already built; the port then answers with
    // its own warning.
    if (Port* port = Port::current(call.context().windows)) {
        port->startFireworks();
    } else {
        call.context().reportUnimplemented("StartFireworks", "StartFireworks (no Port is open)");
    }
    return 0;
}

int resetColorMap(NativeCall& call) {
    if (auto* world = game::orv2::orv2World(call.context())) world->colorMask.reset();
    return 0;
}

// Keeps the script's order of points. Entries that are no tables are skipped, and a missing
// coordinate counts as 0.
std::vector<gfx::PointF> controlPoints(const ui::Style& leg) {
    std::vector<gfx::PointF> points;
    for (int i = 1; i <= leg.size(); ++i) {
        if (const auto point = leg.childAt(i)) {
            points.push_back({static_cast<float>(point->numberAt(1).value_or(0)),
                              static_cast<float>(point->numberAt(2).value_or(0))});
        }
    }
    return points;
}

int initiateTravel(NativeCall& call) {
    ScriptContext& context = call.context();
    // A nil leg is ignored without a log line, before any window is looked up.
    if (call.table(1).isNil()) return 0;
    MapTravel* travel = MapTravel::current(context.windows);
    if (!travel) {
        context.log.log("[native-warning] InitiateTravel: there is no MapTravel");
        return 0;
    }
    const LuaStyle leg(call.lua(), 1, &context.lua, LuaStyle::Fallback::kNone);
    // The points are copied out of the Lua table here. A leg without "weeks" takes one week, and
    // one without "type" passes an empty string.
    travel->startLeg(controlPoints(leg), saturate(leg.number("weeks").value_or(1)), leg.string("type").value_or(""));
    return 0;
}

int travelOneWeek(NativeCall& call) {
    const std::string vehicle = call.string(1);
    ScriptContext& context = call.context();
    if (MapTravel* travel = MapTravel::current(context.windows)) {
        travel->travelOneWeek(vehicle);
    } else {
        context.logOnce("TravelOneWeek-no-map", "[native-warning] TravelOneWeek: there is no MapTravel");
    }
    return 0;
}

int stillTravelling(NativeCall& call) {
    const MapTravel* travel = MapTravel::current(call.context().windows);
    // Without a travel window the answer is false, so a script that polls for the end of a journey
    // does not wait on a window that is gone.
    return call.results(travel && travel->travelling());
}

constexpr Native kSceneNatives[] = {
    {"hsqAddSprite", addSprite},
    {"hsqSin", sine},
    {"hsqCos", cosine},
    {"StopPulsing", stopPulsing},
    {"StartFireworks", startFireworks},
    {"ResetColorMap", resetColorMap},
    {"InitiateTravel", initiateTravel},
    {"TravelOneWeek", travelOneWeek},
    {"StillTravelling", stillTravelling},
};

}  // namespace

void registerOrv2SceneNatives(lua_State* L, ScriptContext& context) {
    registerNatives(L, context, kSceneNatives);
}

// The factories capture the context by reference, so it must outlive their registration. They
// fetch the world when a window is created, not here, so a world that is set up after this call is
// still found.
void registerOrv2SceneWindows(ScriptContext& context) {
    ui::WindowManager& windows = context.windows;
    windows.registerWindowType("Port", [&context](ui::WindowManager& manager) {
        return std::make_unique<Port>(manager, context.random, context.log, context.worldAs<game::World>());
    });
    windows.registerWindowType("Map", [&context](ui::WindowManager& manager) {
        auto* world = game::orv2::orv2World(context);
        // Points into the world's own mask, so the world must stay alive while the map uses it;
        // null when there is no world.
        return std::make_unique<game::orv2::Map>(manager, world ? &world->colorMask : nullptr);
    });
    windows.registerWindowType(
        "MapTravel", [&context](ui::WindowManager& manager) { return std::make_unique<MapTravel>(manager, context); });
}

}  // namespace kestrel::script
