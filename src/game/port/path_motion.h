#pragma once

namespace kestrel::game {

enum class Motion {
    /// The sprite is removed at the end.
    kOneWay,
    kOneWayAndStay,
    kLoop,
    kBounce,
};

/// When a sprite is where on its path. Times are in milliseconds.
struct PathTiming {
    Motion motion = Motion::kLoop;
    /// One run of the path.
    float time = 0;
    /// The rest after each run.
    float pause = 0;
    /// The rest comes before the run instead, and a bounce goes out and back within one run.
    bool cycleMode = false;

    bool hasEnded(float elapsed) const;
    /// The part of the path that lies behind the sprite, from 0 to 1, while it has not ended.
    float fractionAt(float elapsed) const;
};

}  // namespace kestrel::game
