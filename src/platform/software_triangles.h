#pragma once

#include <cstdint>
#include <span>

#include "gfx/geometry.h"

namespace kestrel::platform {

/// 32-bit pixels, alpha or padding in the top byte, whose rows lie `pitch` bytes apart.
template <typename Pixel>
struct PixelRows {
    Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

/// How a texel meets the pixel beneath: copied, or blended by its own alpha.
enum class TriangleBlend { kCopy, kBlend };

/// Whether `drawSoftwareTriangles` gives exactly the bytes that SDL's software renderer gives for this geometry, drawn
/// at a scale of 1 without an offset. That holds for white vertices whose texture coordinates lie within the texture,
/// for triangles no larger than a big sprite (SDL leaves parts of far larger ones undrawn where they reach beyond the
/// frame), and for triangles that have no upright or level edge, which SDL might take for half of a rectangle and copy.
bool drawsAsSoftwareTriangles(std::span<const gfx::Vertex> vertices, std::span<const int> indices, int textureWidth,
                              int textureHeight);

/// Draws textured triangles into a frame without alpha, the way SDL's software renderer does, many times faster. What
/// decides its pixels, as SDL's own output shows it: each position truncated towards zero; a pixel drawn where its
/// centre lies inside, or on an edge whose end lies above its start (the corners taken clockwise on the screen); each
/// texture coordinate times the texture's size truncated to a texel, within the box of the triangle's three texels,
/// whose far side counts as its last texel; the texel that the centre's barycentric mix of those gives, rounded down,
/// unfiltered; and each channel blended as the texel's share plus the pixel's share, each divided by 255 and
/// truncated, with the top byte left 0. `clip` is in the frame's pixels. Only geometry for which
/// `drawsAsSoftwareTriangles` holds may be given.
void drawSoftwareTriangles(PixelRows<std::uint32_t> frame, const gfx::RectI& clip,
                           PixelRows<const std::uint32_t> texture, std::span<const gfx::Vertex> vertices,
                           std::span<const int> indices, TriangleBlend blend);

/// `value / 255` for both 16-bit halves of `pair`, each at most 255 * 255.
constexpr std::uint32_t divideHalvesBy255(std::uint32_t pair) {
    constexpr std::uint32_t kOnes = 0x00010001U;
    constexpr std::uint32_t kLowBytes = 0x00FF00FFU;
    return ((pair + kOnes + ((pair >> 8) & kLowBytes)) >> 8) & kLowBytes;
}

}  // namespace kestrel::platform
