/*
 * Turns elapsed time into a fraction of a path. `fractionAt` picks the formula by mode and motion;
 * callers ask `hasEnded` first, since a one-way motion would otherwise start over like a loop.
 */
#include "game/port/path_motion.h"

#include <algorithm>
#include <cmath>

namespace kestrel::game {
namespace {

float cycleFraction(const PathTiming& timing, float elapsed) {
    const float time = timing.time;
    const float intoCycle = std::fmod(elapsed, time + timing.pause);
    const float running = intoCycle < timing.pause ? 0 : intoCycle - timing.pause;
    if (timing.motion != Motion::kBounce) return running / time;
    // With time 1000 and pause 500, a bounce at 700 ms has run for 200 and gives 0.4; at 1250 it
    // is on its way back, at 0.5.
    return (running < time / 2 ? running : time - running) * 2 / time;
}

float bounceFraction(float time, float pause, float elapsed) {
    if (pause <= 0) {
        const float runs = std::fmod(elapsed / time, 2.0F);
        return runs >= 1 ? 2 - runs : runs;
    }
    // With the same numbers a cycle lasts 3000 ms: out until 1000, rest until 1500, back until
    // 2500, rest again.
    const float intoCycle = std::fmod(elapsed, 2 * (time + pause));
    if (intoCycle < time) return intoCycle / time;
    if (intoCycle < time + pause) return 1;
    return intoCycle < 2 * time + pause ? 1 - (intoCycle - time - pause) / time : 0;
}

float loopFraction(float time, float pause, float elapsed) {
    if (pause <= 0) return std::fmod(elapsed / time, 1.0F);
    return std::min(1.0F, std::fmod(elapsed, time + pause) / time);
}

}  // namespace

bool PathTiming::hasEnded(float elapsed) const {
    return (motion == Motion::kOneWay || motion == Motion::kOneWayAndStay) && elapsed >= time;
}

float PathTiming::fractionAt(float elapsed) const {
    // The formulas divide by the time.
    if (time <= 0) return 0;
    if (cycleMode) return cycleFraction(*this, elapsed);
    return motion == Motion::kBounce ? bounceFraction(time, pause, elapsed) : loopFraction(time, pause, elapsed);
}

}  // namespace kestrel::game
