#pragma once

#include <cstddef>
#include <vector>

#include "base/bytes.h"
#include "gfx/geometry.h"

/// Glyph outlines, in font units: x grows to the right, y downwards, and the baseline is y = 0.
namespace kestrel::gfx::text {

/// A straight segment to (x, y), or a quadratic one with the control point (cx, cy).
struct PathPoint {
    bool curve = false;
    float cx = 0;
    float cy = 0;
    float x = 0;
    float y = 0;
};

/// Closed: after its last point it returns to `start`.
struct Contour {
    PointF start;
    std::vector<PathPoint> points;
};

/// Runs the outline program at `offset` and appends what it draws. False when the data ends before the program does.
bool decodeOutline(ByteView data, std::size_t offset, std::vector<Contour>& contours);

}  // namespace kestrel::gfx::text
