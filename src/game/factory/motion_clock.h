#pragma once

#include <cmath>

#include "base/numbers.h"

namespace kestrel::game {

/// The length of one step of a factory.
inline constexpr int kFactoryStepMs = 10;

/// The time of one moving part: it can be held, and run faster or slower.
struct MotionClock {
    double speed = 1;
    bool paused = true;
    /// In milliseconds, scaled by the speed.
    double position = 0;
    double previousPosition = 0;
    int rawMs = 0;
    int lastRawMs = 0;

    /// Back to the start, and paused.
    void init(double newSpeed) { *this = {.speed = newSpeed}; }

    /// False while paused. The time reaches `position` with the next `update`.
    bool advance(int ms) {
        if (!paused) rawMs = saturatingAdd(rawMs, ms);
        return !paused;
    }

    void update() {
        previousPosition = position;
        position += (rawMs - lastRawMs) * speed;
        lastRawMs = rawMs;
    }

    /// Updates, and gives the fraction of a period that has passed since the last update.
    double step(double periodMs) {
        update();
        return periodMs > 0 ? (position - previousPosition) / periodMs : 0;
    }

    /// How far the clock is into its current period, from 0 up to 1.
    double phase(double periodMs) const { return periodMs > 0 ? fractionalPart(position / periodMs) : 0; }

    /// Both drop the time since the last update.
    void resume() {
        lastRawMs = rawMs;
        paused = false;
    }
    void setSpeed(double newSpeed) {
        lastRawMs = rawMs;
        speed = newSpeed;
    }

    static double fractionalPart(double value) { return value - std::floor(value); }
};

}  // namespace kestrel::game
