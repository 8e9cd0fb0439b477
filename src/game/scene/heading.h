#pragma once

#include "gfx/geometry.h"

/// A heading is in degrees, clockwise from straight up. Each of these rounds in its own way, which decides the frame
/// that is shown on the border between two.
namespace kestrel::game {

/// Of a unit direction.
double headingOf(gfx::PointF direction);

/// Of a sheet whose frames show a thing turning clockwise from straight up, the one nearest to a unit direction.
int frameForHeading(gfx::PointF direction, int frames);

/// Whether a vehicle whose picture faces left must be flipped to go in this unit direction. Straight up counts.
bool headingNeedsMirror(gfx::PointF direction);

/// The heading from `origin` to `target`, with 360 for straight up. A target on the origin gives 180.
float aimAngle(gfx::PointF target, gfx::PointF origin);

}  // namespace kestrel::game
