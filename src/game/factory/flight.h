#pragma once

#include <vector>

#include "gfx/geometry.h"

namespace kestrel::sdk {
class Sprite;
}

namespace kestrel::game {

class Ingredient;

/// How far a shot gets in one period of its clock.
inline constexpr float kShotRangePx = 1000;

/// An ingredient's flight along a straight line.
struct Flight {
    Ingredient* sprite = nullptr;
    gfx::PointF start;
    gfx::PointF delta;
    /// When positive, the flight keeps the pace of `kShotRangePx` for each unit of progress. Otherwise it takes one
    /// unit.
    double lengthPx = 0;
    /// Flies on past `delta`.
    bool unbounded = false;
    double progress = 0;

    /// Moves the sprite, and gives the share of `delta` that lies behind it: exactly 1 once a bounded flight is over.
    double advance(double step);
};

/// Empties the list and destroys its sprites, which are children of `parent`.
void discardFlights(std::vector<Flight>& flights, sdk::Sprite& parent);

/// At most 1, and exactly 1 when no more than the rounding of many small steps is missing.
double capProgress(double progress);

/// The vector of that length from `origin` toward `target`; straight up when they are the same point.
gfx::PointF shotVector(gfx::PointF target, gfx::PointF origin, float length);

/// Whether the segment from `a` to `b` comes within `radius` of `point`.
bool segmentWithin(gfx::PointF a, gfx::PointF b, gfx::PointF point, float radius);

}  // namespace kestrel::game
