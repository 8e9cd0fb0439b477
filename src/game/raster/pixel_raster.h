#pragma once

#include "gfx/geometry.h"
#include "gfx/image.h"

namespace kestrel::gfx::text {
struct GlyphBitmap;
}

/// Painting on pictures held in memory, for the signs that the first and second games compose before they upload
/// them. The arithmetic is single precision in a fixed order, so both games get the same bytes from the same design.
/// Every routine ignores what falls outside the destination, and an image without its pixels.
namespace kestrel::game::orv1 {

/// A colour of 0 to 1 and how much of the sampled place the source covers, 0 to 1.
struct PixelSample {
    float r = 0;
    float g = 0;
    float b = 0;
    float coverage = 0;
};

/// Lays straight-alpha colour `a` over the pixel (x, y).
void blendPixel(gfx::ImageData& image, int x, int y, float r, float g, float b, float a);

/// The image at (x, y) in pixel units, pixel centres at .5, weighed by alpha between the four pixels around it.
/// Pixels beyond the edge count as absent, which lowers the coverage there.
PixelSample sampleBilinear(const gfx::ImageData& image, float x, float y);

/// `source` stretched to `w` by `h` with its centre on (cx, cy).
void drawImageScaled(gfx::ImageData& dest, const gfx::ImageData& source, float cx, float cy, float w, float h);

/// A glyph's coverage in `color`, its bitmap's own offset moved by (ox, oy).
void drawCoverageMask(gfx::ImageData& dest, const gfx::text::GlyphBitmap& mask, int ox, int oy,
                      const gfx::Color& color);

}  // namespace kestrel::game::orv1
