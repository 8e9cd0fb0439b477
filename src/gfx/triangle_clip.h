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

}  // namespace kestrel::gfx
