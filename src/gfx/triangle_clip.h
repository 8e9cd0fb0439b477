#pragma once

#include <span>
#include <vector>

#include "gfx/geometry.h"

namespace kestrel::gfx {

struct Mesh {
    std::vector<Vertex> vertices;
    /// Three for each triangle.
    std::vector<int> indices;
};

/// What lies inside `bounds` of the triangles that `indices` names, with colours and texture coordinates interpolated
/// along the cuts. A triangle with a corner that is infinite or not a number is left out.
Mesh clipTriangles(std::span<const Vertex> vertices, std::span<const int> indices, const RectF& bounds);

/// Whether the vertex lies in the surroundings of the canvas, a few canvases wide, that SDL's software renderer draws
/// into without harm: it scales a whole picture before it clips it, and its integers overflow far beyond.
bool isNearCanvas(const Vertex& vertex);

/// Geometry that reaches beyond the surroundings of the canvas, cut down to what may show of it in `target`, a part of
/// the canvas. Nothing when no finite vertex of it comes into the target. A textured quad that stays upright (mirrored
/// or not, its width or height negative or not) stays one quad: it is cut on the edges of its texels, so that it keeps
/// its pixels, and where even those lie far off, because a texel is stretched over more than the surroundings, inside
/// the texel at the target's edge; across an axis on which it shows one texel alone, its place is cut to the target.
/// Anything else is cut into triangles inside the canvas. `textureSize` is 0 by 0 for untextured geometry.
Mesh cutToTarget(std::span<const Vertex> vertices, std::span<const int> indices, PointI textureSize,
                 const RectF& target);

}  // namespace kestrel::gfx
