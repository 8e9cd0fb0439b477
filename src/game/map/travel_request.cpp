/*
 * Reads a script's travel table into a route, mode changes and events, and keeps both lists in the
 * order given. Travel walks them from front to back, so an entry out of order waits for those
 * before it.
 */
#include "game/map/travel_request.h"

#include "ui/style_values.h"

namespace kestrel::game {
namespace {

std::vector<gfx::PointF> readRoute(const ui::Style& table, gfx::PointF start) {
    if (const std::unique_ptr<ui::Style> path = table.child("path")) return ui::readPoints(*path);
    const std::unique_ptr<ui::Style> dest = table.child("dest");
    const gfx::PointF end = dest ? gfx::PointF{ui::readFloat(*dest, "mapx"), ui::readFloat(*dest, "mapy")} : start;
    // Doubling both ends as control points makes the curve a straight line. Without a "dest" all
    // four points are the start, and the route has no length.
    return {start, start, end, end};
}

std::vector<TravelModeChange> readModes(const ui::Style& table) {
    std::vector<TravelModeChange> modes;
    ui::forEachListedTable(table, "type", [&](const ui::Style& change) {
        modes.push_back({ui::readFloatAt(change, 1), change.stringAt(2).value_or(std::string(kDefaultTravelMode))});
    });
    return modes;
}

std::vector<TravelEvent> readEvents(const ui::Style& table) {
    std::vector<TravelEvent> events;
    const std::unique_ptr<ui::Style> list = table.child("events");
    if (!list) return events;
    // The list counts from 1, and the first missing index ends the reading.
    for (int index = 1; const std::unique_ptr<ui::Style> event = list->childAt(index); ++index) {
        events.push_back({ui::readFloat(*event, "time"), event->function("action").value_or(script::LuaRef())});
    }
    return events;
}

}  // namespace

TravelRequest parseTravelRequest(const ui::Style& table, gfx::PointF start) {
    return {gfx::BezierPath(readRoute(table, start)), readModes(table), readEvents(table)};
}

}  // namespace kestrel::game
