#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gfx/bezier_path.h"

namespace kestrel::game::orv2 {

/// One leg of a journey on the second game's map, travelled a week at a time: each week's move covers its share of
/// the path in 2000 ms of window clock, and a dot of the trail is laid every 160 ms of it.
struct TravelLeg {
    static constexpr double kWeekMs = 2000;
    static constexpr double kDotEveryMs = 160;

    /// Starts the leg over with this path; fewer than two weeks make one.
    void setPath(gfx::BezierPath newPath, int weekCount);
    /// Starts the next week's move, completing a running one at once (its dots are counted, never laid). False when
    /// no leg was started or the leg is over.
    bool beginWeek(double nowMs);
    /// Moves on to `nowMs` and appends the points of the dots that are due. Returns whether the move still runs.
    bool advance(double nowMs, std::vector<gfx::PointF>& newDots);

    gfx::BezierPath path;
    /// 0 until a leg is started.
    int weeks = 0;
    int week = 0;
    int dots = 0;
    bool moving = false;
    double startMs = 0;
    double travelledMs = 0;
    float fromT = 0;
    float toT = 0;
    float t = 0;

private:
    void completeWeek();
};

/// What changing to a vehicle sounds like: an ambience to loop (empty stops it; none leaves it), and a vehicle sound.
struct VehicleAudio {
    std::optional<std::string> ambience;
    std::string sound;
    std::string vehicle;
};

/// Some vehicles make no sound of their own, and none repeats the sound of the vehicle before it.
VehicleAudio vehicleAudio(const std::string& vehicle, const std::string& lastVehicle);

}  // namespace kestrel::game::orv2
