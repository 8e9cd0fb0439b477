#include "game/raster/pixel_raster.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "game/raster/pixel_ops.h"
#include "gfx/text/glyph_rasterizer.h"

namespace kestrel::game::orv1 {
namespace {

bool inside(const gfx::ImageData& image, int x, int y) {
    return image.holdsRgba() && x >= 0 && y >= 0 && x < image.width && y < image.height;
}

}  // namespace

void blendPixel(gfx::ImageData& image, int x, int y, float r, float g, float b, float a) {
    if (inside(image, x, y)) pixel::blend(pixel::at(image, x, y), r, g, b, a);
}

PixelSample sampleBilinear(const gfx::ImageData& image, float x, float y) {
    if (!image.holdsRgba()) return {};
    const pixel::Sample sum = pixel::sample(image, x, y);
    return {sum.color[0], sum.color[1], sum.color[2], sum.coverage};
}

void drawImageScaled(gfx::ImageData& dest, const gfx::ImageData& source, float cx, float cy, float w, float h) {
    if (!(w > 0.0F && h > 0.0F) || !dest.holdsRgba() || !source.holdsRgba()) return;
    const float left = cx - w * 0.5F;
    const float top = cy - h * 0.5F;
    // Bounds are taken in float before they become pixels, so a place far off the canvas draws nothing.
    const float firstColumn = std::max(0.0F, std::floor(left));
    const float endColumn = std::min(std::ceil(cx + w * 0.5F), static_cast<float>(dest.width));
    const float firstRow = std::max(0.0F, std::floor(top));
    const float endRow = std::min(std::ceil(cy + h * 0.5F), static_cast<float>(dest.height));
    if (!(firstColumn < endColumn && firstRow < endRow)) return;
    const float sx = static_cast<float>(source.width) / w;
    const float sy = static_cast<float>(source.height) / h;
    const int columns = static_cast<int>(endColumn);
    const int rows = static_cast<int>(endRow);
    for (int i = static_cast<int>(firstRow); i < rows; ++i) {
        for (int j = static_cast<int>(firstColumn); j < columns; ++j) {
            const pixel::Sample s = pixel::sample(source, (static_cast<float>(j) + 0.5F - left) * sx,
                                                  (static_cast<float>(i) + 0.5F - top) * sy);
            pixel::blend(pixel::at(dest, j, i), s.color, s.coverage);
        }
    }
}

void drawCoverageMask(gfx::ImageData& dest, const gfx::text::GlyphBitmap& mask, int ox, int oy,
                      const gfx::Color& color) {
    if (mask.w <= 0 || mask.h <= 0) return;
    if (mask.coverage.size() < static_cast<std::size_t>(mask.w) * static_cast<std::size_t>(mask.h)) return;
    if (!dest.holdsRgba()) return;
    const std::uint8_t* coverage = mask.coverage.data();
    for (int i = 0; i < mask.h; ++i) {
        const int y = saturatingAdd(saturatingAdd(mask.y, i), oy);
        if (y < 0 || y >= dest.height) {
            coverage += mask.w;
            continue;
        }
        for (int j = 0; j < mask.w; ++j) {
            const std::uint8_t c = *coverage++;
            const int x = saturatingAdd(saturatingAdd(mask.x, j), ox);
            if (c == 0 || x < 0 || x >= dest.width) continue;
            pixel::blend(pixel::at(dest, x, y), color.r, color.g, color.b, static_cast<float>(c) * color.a / 255.0F);
        }
    }
}

}  // namespace kestrel::game::orv1
