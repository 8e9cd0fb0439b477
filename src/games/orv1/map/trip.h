#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "games/orv1/map/timed_path.h"
#include "gfx/geometry.h"

namespace kestrel::game::orv1 {

struct TripLeg {
    TimedPath path;
    /// "boat", "train", "airship", or anything else, drawn as the boat.
    std::string vehicle = "boat";
};

enum class TripStepKind { kNothing, kDayTick, kLastDayTick, kArrival };

/// What one advance of a trip tells the game.
struct TripStep {
    TripStepKind kind = TripStepKind::kNothing;
    /// Less than a second of the last leg is left.
    bool arrivingSoon = false;
    /// The vehicle of the current leg when it differs from the last advance's; else empty.
    std::string vehicleChanged;
};

/// A journey on the map: legs travelled one after the other, a day every 2000 ms of leg time, and a trail of dots.
struct Trip {
    static constexpr std::int64_t kDayMs = 2000;
    static constexpr std::int64_t kDotMs = 200;

    /// Replaces the trip; it runs when it has a leg. The position stays until the first advance.
    void start(std::string destination, std::vector<TripLeg> newLegs, std::int64_t nowMs);
    /// Travels from the last advance to `nowMs`.
    TripStep advance(std::int64_t nowMs);
    /// Null past the last leg.
    const TripLeg* currentLeg() const { return legIndex < legs.size() ? &legs[legIndex] : nullptr; }

    std::vector<TripLeg> legs;
    std::string endName;
    std::size_t legIndex = 0;
    std::int64_t elapsedMs = 0;
    std::int64_t lastNowMs = 0;
    std::int64_t dotTimeMs = 0;
    std::string vehicle;
    /// Kept across the legs.
    std::vector<gfx::PointF> dots;
    float posX = 0;
    float posY = 0;
    double heading = 0;
    bool active = false;

private:
    void addDots(const TripLeg& leg);
};

}  // namespace kestrel::game::orv1
