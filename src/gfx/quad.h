#pragma once

#include <array>

#include "gfx/geometry.h"

namespace kestrel::gfx {

/// Top-left, top-right, bottom-right and bottom-left, before any rotation.
using Quad = std::array<Vertex, 4>;

/// The two triangles of a quad.
inline constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 0, 2, 3};

/// The vertices behind `Renderer::drawTexture`. A source that reaches outside the texture is cut so that the rest stays
/// where it would have been. Part of a texture is inset by half a texel, so that its neighbours do not bleed in.
Quad buildTexturedQuad(const RectF& source, const RectF& destination, int textureWidth, int textureHeight,
                       const Color& color, float rotation, PointF pivot, bool flipX, bool flipY);

}  // namespace kestrel::gfx
