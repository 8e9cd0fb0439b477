#include "game/raster/pixel_raster.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "gfx/text/glyph_rasterizer.h"

namespace kestrel::game::orv1 {
namespace {

std::uint8_t* pixelAt(gfx::ImageData& image, int x, int y) {
    const auto index =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x);
    return image.pixels.data() + index * gfx::kBytesPerPixel;
}

const std::uint8_t* pixelAt(const gfx::ImageData& image, int x, int y) {
    return pixelAt(const_cast<gfx::ImageData&>(image), x, y);
}

/// A channel of 0 to 1 as a byte, halves rounded up. NaN stays NaN through the clamp and is stored as 0.
std::uint8_t toByte(float value) {
    const float clamped = std::clamp(value, 0.0F, 1.0F);
    if (std::isnan(clamped)) return 0;
    // The same as lroundf for these values, since the fraction of a float below 256 is exact, but without a call.
    const float scaled = clamped * 255.0F;
    const int whole = static_cast<int>(scaled);
    return static_cast<std::uint8_t>(whole + (scaled - static_cast<float>(whole) >= 0.5F ? 1 : 0));
}

/// `std::floor` for a value that an int holds, without the call.
int floorInRange(float value) {
    const int truncated = static_cast<int>(value);
    return static_cast<float>(truncated) > value ? truncated - 1 : truncated;
}

bool inside(const gfx::ImageData& image, int x, int y) {
    return image.holdsRgba() && x >= 0 && y >= 0 && x < image.width && y < image.height;
}

}  // namespace

void blendPixel(gfx::ImageData& image, int x, int y, float r, float g, float b, float a) {
    if (!inside(image, x, y) || a <= 0.0F) return;
    std::uint8_t* const pixel = pixelAt(image, x, y);
    const float destAlpha = static_cast<float>(pixel[3]) / 255.0F;
    const float inverse = 1.0F - a;
    const float outAlpha = destAlpha * inverse + a;
    if (outAlpha <= 0.0F) return;
    const float source[3] = {r, g, b};
    for (int channel = 0; channel < 3; ++channel) {
        const float under = static_cast<float>(pixel[channel]) / 255.0F * destAlpha * inverse;
        pixel[channel] = toByte((under + source[channel] * a) / outAlpha);
    }
    pixel[3] = toByte(outAlpha);
}

PixelSample sampleBilinear(const gfx::ImageData& image, float x, float y) {
    PixelSample sum;
    if (!image.holdsRgba()) return sum;
    const float fx = x - 0.5F;
    const float fy = y - 0.5F;
    // A place far beyond the image has no neighbours; this also keeps the conversions below in range. (A floor above
    // -2 and below the size is a place from -1 on and below the size.)
    if (!(fx >= -1.0F && fy >= -1.0F && fx < static_cast<float>(image.width) &&
          fy < static_cast<float>(image.height))) {
        return sum;
    }
    const int x0 = floorInRange(fx);
    const int y0 = floorInRange(fy);
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const float rowWeights[2] = {1.0F - ty, ty};
    const float columnWeights[2] = {1.0F - tx, tx};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const int px = x0 + column;
            const int py = y0 + row;
            // A neighbour of no weight adds nothing; on pixel centres three of the four have none.
            if (rowWeights[row] * columnWeights[column] == 0.0F || !inside(image, px, py)) continue;
            const std::uint8_t* const pixel = pixelAt(image, px, py);
            const float weight = static_cast<float>(pixel[3]) / 255.0F * (rowWeights[row] * columnWeights[column]);
            sum.coverage += weight;
            sum.r += static_cast<float>(pixel[0]) * weight / 255.0F;
            sum.g += static_cast<float>(pixel[1]) * weight / 255.0F;
            sum.b += static_cast<float>(pixel[2]) * weight / 255.0F;
        }
    }
    if (sum.coverage > 0.0F) {
        sum.r /= sum.coverage;
        sum.g /= sum.coverage;
        sum.b /= sum.coverage;
    } else {
        sum = {};
    }
    return sum;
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
            const PixelSample s = sampleBilinear(source, (static_cast<float>(j) + 0.5F - left) * sx,
                                                 (static_cast<float>(i) + 0.5F - top) * sy);
            blendPixel(dest, j, i, s.r, s.g, s.b, s.coverage);
        }
    }
}

void drawCoverageMask(gfx::ImageData& dest, const gfx::text::GlyphBitmap& mask, int ox, int oy,
                      const gfx::Color& color) {
    if (mask.w <= 0 || mask.h <= 0) return;
    if (mask.coverage.size() < static_cast<std::size_t>(mask.w) * static_cast<std::size_t>(mask.h)) return;
    const std::uint8_t* coverage = mask.coverage.data();
    for (int i = 0; i < mask.h; ++i) {
        for (int j = 0; j < mask.w; ++j) {
            const std::uint8_t c = *coverage++;
            if (c == 0) continue;
            blendPixel(dest, saturatingAdd(saturatingAdd(mask.x, j), ox), saturatingAdd(saturatingAdd(mask.y, i), oy),
                       color.r, color.g, color.b, static_cast<float>(c) * color.a / 255.0F);
        }
    }
}

}  // namespace kestrel::game::orv1
