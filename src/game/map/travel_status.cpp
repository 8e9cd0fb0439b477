/*
 * Describes the scripts' flags and the open map's travel as text, reading the state without
 * changing it. The flags need a host and are left out without one, while the travel line is
 * written in either case.
 */
#include "game/map/travel_status.h"

#include "base/format.h"
#include "game/map/map_window.h"
#include "game/world.h"
#include "lua/lua.h"
#include "script/script_context.h"

namespace kestrel::game {
namespace {

constexpr std::string_view kStatusGlobals[] = {"gTravelActive", "gQuitActive", "gUIPaused"};
constexpr std::size_t kMaxStatusLine = 319;

// A boolean is spelled out, and a value with no string form shows the name of its type, so an
// unset flag reads nil.
std::string globalText(const script::ScriptContext& context, std::string_view name) {
    const script::LuaValue value = context.global(name);
    if (value.type() == LUA_TBOOLEAN) return value.isTrue() ? "true" : "false";
    return value.string().value_or(lua_typename(context.luaThread(), value.type()));
}

std::string travelText(const Travel& travel) {
    const std::vector<gfx::PointF>& route = travel.path().points();
    std::string text;
    // front() and back() need at least one point, so an empty route leaves out both places.
    if (!route.empty()) {
        text = format("origin (%.0f,%.0f) destination (%.0f,%.0f), ", route.front().x, route.front().y, route.back().x,
                      route.back().y);
    }
    return text + format("progress %.3f (%.0f of %.0f ms), %s, finished=%d, events %zu/%zu, trail dots %d, mode %s\n",
                         travel.progress(), travel.elapsedMs(), travel.durationMs(),
                         travel.isPaused() ? "PAUSED" : "not paused", travel.isFinished() ? 1 : 0, travel.eventsRun(),
                         travel.eventCount(), travel.dots(), travel.mode().c_str())
                      .substr(0, kMaxStatusLine);
}

}  // namespace

void describeTravelStatus(script::ScriptContext& context, std::string& out) {
    if (context.host) {
        out += "globals:";
        for (const std::string_view name : kStatusGlobals) {
            out.append(" ").append(name).append("=").append(globalText(context, name));
        }
        out += '\n';
    }
    out += "travel: ";
    if (const MapWindow* map = openMap(context)) {
        // Tells a map that has had no travel from the lack of a map. A travel that has arrived is
        // still described, with finished=1, because the map keeps it.
        out += map->travel() ? travelText(*map->travel()) : "none (a map window exists)\n";
    } else {
        out += "none (no map window)\n";
    }
}

}  // namespace kestrel::game
