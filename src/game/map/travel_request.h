#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gfx/bezier_path.h"
#include "lua/lua_ref.h"

namespace kestrel::ui {
class Style;
}

namespace kestrel::game {

inline constexpr std::string_view kDefaultTravelMode = "travel_air";

struct TravelModeChange {
    /// The progress, from 0 to 1, at which the vehicle changes.
    float at = 0;
    std::string mode{kDefaultTravelMode};
};

struct TravelEvent {
    /// Milliseconds of travel.
    float time = 0;
    /// May be empty.
    script::LuaRef action;
};

/// A journey as the scripts describe it. It lasts as long as its latest event.
struct TravelRequest {
    gfx::BezierPath path;
    std::vector<TravelModeChange> modes;
    std::vector<TravelEvent> events;
};

/// A table without a "path" goes straight from `start` to its "dest".
TravelRequest parseTravelRequest(const ui::Style& table, gfx::PointF start);

}  // namespace kestrel::game
