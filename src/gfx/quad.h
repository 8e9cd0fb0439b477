#pragma once

#include <array>
#include <optional>
#include <span>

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

/// Whether the vertices are a quad as `buildTexturedQuad` makes it without rotation: an upright rectangle from its
/// top-left corner clockwise, of one colour, whose texture runs along its edges (mirrored or not).
bool isUprightQuad(std::span<const Vertex> vertices, std::span<const int> indices);

/// The quad of `vertices` from its top-left corner clockwise, when they are a quad that `isUprightQuad` would take but
/// for a negative width or height, which turns the order of its corners. Empty when they are no such quad.
std::optional<Quad> uprightForm(std::span<const Vertex> vertices, std::span<const int> indices);

/// Cuts an upright quad down to what overlaps `bounds`, with the texture coordinates of the new edges taken along the
/// old ones, where they may fall inside a texel. False when nothing of it overlaps them.
bool clipUprightQuad(Quad& quad, const RectF& bounds);

/// Cuts an upright quad down to what overlaps `bounds`, on whole texels, so that what is left maps the texture onto
/// the same places as the whole did: each new edge lies on a texel's edge at or beyond the bounds. False when nothing
/// of it overlaps them.
bool cutUprightQuad(Quad& quad, int textureWidth, int textureHeight, const RectF& bounds);

}  // namespace kestrel::gfx
