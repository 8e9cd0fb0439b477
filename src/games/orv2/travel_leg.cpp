/*
 * Moves a journey along its path one week at a time and picks the sounds that go with its vehicle.
 * setPath resets the state, beginWeek opens one week's stretch of t, and advance is then called
 * with the clock until it returns false. travelledMs ties the trail to the move: it grows with the
 * week's progress, and the number of dots is worked out from it.
 */
#include "games/orv2/travel_leg.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/numbers.h"

namespace kestrel::game::orv2 {
namespace {

struct VehicleAmbience {
    std::string_view vehicle;
    std::string_view ambience;
};

constexpr VehicleAmbience kAmbiences[] = {
    {"train", "sfx/saloon_loop.ogg"}, {"ship", "sfx/seaside_loop.ogg"},
    {"raft", "sfx/seaside_loop.ogg"}, {"airplane", ""},
    {"hiker", "sfx/farm_loop.ogg"},   {"camel", "sfx/farm_loop.ogg"},
    {"canoe", "sfx/remote_loop.ogg"},
};

constexpr std::string_view kSilentVehicles[] = {"raft", "hiker", "camel", "canoe"};

}  // namespace

void TravelLeg::setPath(gfx::BezierPath newPath, int weekCount) {
    path = std::move(newPath);
    weeks = std::max(weekCount, 1);
    week = 0;
    dots = 0;
    travelledMs = 0;
    fromT = toT = t = 0;
    moving = false;
}

void TravelLeg::completeWeek() {
    ++week;
    moving = false;
    t = toT;
    travelledMs = week * kWeekMs;
}

bool TravelLeg::beginWeek(double nowMs) {
    if (weeks < 1) return false;
    if (moving) {
        completeWeek();
        // If week 1 is cut short, travelledMs jumps to 2000 and dots to floor(12.5) = 12, so
        // advance won't lay the skipped ones later.
        if (path.length() > 0) dots = std::max(dots, saturate(std::floor(travelledMs / kDotEveryMs)));
    }
    if (week >= weeks) return false;
    moving = true;
    fromT = static_cast<float>(week) / static_cast<float>(weeks);
    toT = static_cast<float>(week + 1) / static_cast<float>(weeks);
    t = fromT;
    startMs = nowMs;
    travelledMs = week * kWeekMs;
    return true;
}

bool TravelLeg::advance(double nowMs, std::vector<gfx::PointF>& newDots) {
    if (!moving) return false;
    const double f = std::clamp((nowMs - startMs) / kWeekMs, 0.0, 1.0);
    if (f >= 1) {
        completeWeek();
    } else {
        t = fromT + (toT - fromT) * static_cast<float>(f);
        travelledMs = (week + f) * kWeekMs;
    }
    if (path.length() > 0) {
        const double total = weeks * kWeekMs;
        const int target = saturate(std::floor(travelledMs / kDotEveryMs));
        // A late call catches up: with 2 dots laid and 800 ms travelled, dots 3, 4 and 5 are added
        // at once.
        while (dots < target) {
            ++dots;
            newDots.push_back(path.pointAt(static_cast<float>(kDotEveryMs * dots / total)));
        }
    }
    return moving;
}

VehicleAudio vehicleAudio(const std::string& vehicle, const std::string& lastVehicle) {
    VehicleAudio audio;
    audio.vehicle = vehicle;
    // An airplane's empty ambience is still set, whereas an unlisted vehicle leaves the optional
    // without a value.
    for (const VehicleAmbience& entry : kAmbiences) {
        if (entry.vehicle == vehicle) audio.ambience = std::string(entry.ambience);
    }
    if (vehicle != lastVehicle && std::ranges::find(kSilentVehicles, vehicle) == std::end(kSilentVehicles)) {
        audio.sound = vehicle;
    }
    return audio;
}

}  // namespace kestrel::game::orv2
