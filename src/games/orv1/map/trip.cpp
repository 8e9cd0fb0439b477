/*
 * Advances a journey by clock time and tells what happened on the way. start resets the progress
 * and takes the legs; advance adds the time since the last call, lays the dots that are due, moves
 * on through finished legs and then places the vehicle on the current one. A step carries one kind
 * of event, so an arrival waits for an advance in which no day ends.
 */
#include "games/orv1/map/trip.h"

#include <algorithm>

#include "base/numbers.h"

namespace kestrel::game::orv1 {

void Trip::start(std::string destination, std::vector<TripLeg> newLegs, std::int64_t nowMs) {
    legIndex = 0;
    elapsedMs = 0;
    dotTimeMs = 0;
    vehicle.clear();
    dots.clear();
    endName = std::move(destination);
    legs = std::move(newLegs);
    lastNowMs = nowMs;
    active = !legs.empty();
}

void Trip::addDots(const TripLeg& leg) {
    // A late tick lays all the dots it passed, and the cap at the duration keeps them on this leg:
    // one of 500 ms gets dots at 200 and 400.
    while (std::min<std::int64_t>(leg.path.durationMs(), elapsedMs) >= dotTimeMs + kDotMs) {
        dotTimeMs += kDotMs;
        const PathPoint dot = leg.path.positionAt(dotTimeMs);
        dots.push_back({narrowToFloat(dot.x), narrowToFloat(dot.y)});
    }
}

TripStep Trip::advance(std::int64_t nowMs) {
    TripStep step;
    if (!active) return step;
    const std::int64_t old = elapsedMs;
    elapsedMs = old + nowMs - lastNowMs;
    lastNowMs = nowMs;
    // Taken before the loop below lowers elapsedMs. Going from 1990 to 2052 gives 1 - 0 = 1 day.
    const std::int64_t crossed = elapsedMs / kDayMs - old / kDayMs;

    addDots(legs[legIndex]);
    while (elapsedMs >= legs[legIndex].path.durationMs() && legIndex + 1 < legs.size()) {
        elapsedMs -= legs[legIndex].path.durationMs();
        ++legIndex;
        dotTimeMs = 0;
        addDots(legs[legIndex]);
    }
    const TripLeg& leg = legs[legIndex];
    const std::int64_t duration = leg.path.durationMs();
    const bool ended = elapsedMs >= duration;

    const PathPoint position = leg.path.positionAt(elapsedMs);
    posX = narrowToFloat(position.x);
    posY = narrowToFloat(position.y);
    heading = leg.path.headingAt(elapsedMs);

    step.arrivingSoon = legIndex + 1 == legs.size() && elapsedMs <= duration && duration - elapsedMs < 1000;
    if (leg.vehicle != vehicle) {
        vehicle = leg.vehicle;
        step.vehicleChanged = leg.vehicle;
    }
    // The day tick goes before the arrival and leaves the trip active. With ticks of 62 ms, a
    // single leg of 2000 ms sends kLastDayTick at 2046 and kArrival at 2108.
    if (crossed >= 1) {
        step.kind = ended ? TripStepKind::kLastDayTick : TripStepKind::kDayTick;
    } else if (ended) {
        active = false;
        step.kind = TripStepKind::kArrival;
    }
    return step;
}

}  // namespace kestrel::game::orv1
