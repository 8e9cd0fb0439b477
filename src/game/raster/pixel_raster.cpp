/*
 * Blends single pixels, stretched images and glyph coverage into RGBA pictures in memory. The
 * stretched image walks the destination's pixels and looks up the source place behind each one,
 * while the coverage mask walks its own rows and finds where they land. Both clip to the
 * destination before they ask for a pixel's address, then leave the mixing of colours to the
 * `pixel` helpers. Mask rows go four pixels at a time where their columns map to consecutive
 * places, and one by one otherwise.
 */
#include "game/raster/pixel_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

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
    // The negated test also turns away a NaN size, which `w <= 0` would let through.
    if (!(w > 0.0F && h > 0.0F) || !dest.holdsRgba() || !source.holdsRgba()) return;
    const float left = cx - w * 0.5F;
    const float top = cy - h * 0.5F;
    // Bounds are taken in float before they become pixels, so a place far off the canvas draws nothing.
    const float firstColumn = std::max(0.0F, std::floor(left));
    // The end is excluded. With cx = 10 and w = 5 the edges are 7.5 and 12.5, so columns 7 to 12
    // are visited.
    const float endColumn = std::min(std::ceil(cx + w * 0.5F), static_cast<float>(dest.width));
    const float firstRow = std::max(0.0F, std::floor(top));
    const float endRow = std::min(std::ceil(cy + h * 0.5F), static_cast<float>(dest.height));
    // A NaN centre leaves a NaN end, which fails this comparison too, so no NaN reaches the casts
    // to int below.
    if (!(firstColumn < endColumn && firstRow < endRow)) return;
    // Source pixels for each destination pixel. A source 20 wide drawn at w = 10 gives 2, so with
    // `left` at 0 the centre of column 0 samples at 0.5 * 2 = 1, midway between the first two
    // source pixels.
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

namespace {

/// One row of a coverage mask from column `first` to `end` (excluded), its pixels in the destination from `firstPixel`
/// on, all of them inside.
void drawCoverageRow(std::uint8_t* firstPixel, const std::uint8_t* coverage, int first, int end,
                     const gfx::Color& color) {
    const pixel::Lanes r = pixel::Lanes{} + color.r;
    const pixel::Lanes g = pixel::Lanes{} + color.g;
    const pixel::Lanes b = pixel::Lanes{} + color.b;
    std::uint8_t* destination = firstPixel;
    int j = first;
    for (; j + pixel::kLanes <= end; j += pixel::kLanes, destination += pixel::kLanes * gfx::kBytesPerPixel) {
        std::uint32_t four;
        // Copied because `coverage + j` need not be aligned for a 32-bit read. Both this test and
        // the mask below take exactly four bytes, so they must change together with kLanes.
        std::memcpy(&four, coverage + j, sizeof four);
        if (four == 0) continue;
        const pixel::LaneMask covered{coverage[j], coverage[j + 1], coverage[j + 2], coverage[j + 3]};
        // Multiplies before it divides, like the loop for the rest, so that a pixel's alpha rounds
        // the same way in either. Coverage 128 with alpha 0.5 gives about 0.251.
        const pixel::Lanes a = __builtin_convertvector(covered, pixel::Lanes) * color.a / 255.0F;
        pixel::blendLanes(destination, r, g, b, a, covered != 0);
    }
    // The pixels that fill no whole group: from 2 to 9, the loop above takes 2 to 5 and this one 6
    // to 8.
    for (; j < end; ++j, destination += gfx::kBytesPerPixel) {
        if (coverage[j] != 0) {
            pixel::blend(destination, color.r, color.g, color.b, static_cast<float>(coverage[j]) * color.a / 255.0F);
        }
    }
}

}  // namespace

void drawCoverageMask(gfx::ImageData& dest, const gfx::text::GlyphBitmap& mask, int ox, int oy,
                      const gfx::Color& color) {
    if (mask.w <= 0 || mask.h <= 0) return;
    // Multiplied as size_t, since the product of two ints could overflow. The rows below index the
    // buffer without another check, so a short one draws nothing.
    if (mask.coverage.size() < static_cast<std::size_t>(mask.w) * static_cast<std::size_t>(mask.h)) return;
    if (!dest.holdsRgba()) return;
    // Where no column's place saturates, a row's places follow one another and the part inside is one run.
    const std::int64_t left = std::int64_t{mask.x} + ox;
    const std::int64_t lastColumn = mask.w - 1;
    // The first sum, mask.x plus a column, can only overflow upwards because columns are not
    // negative. Adding `ox` can leave the range at either end, so both the first and the last
    // place are tested.
    const bool plain = std::int64_t{mask.x} + lastColumn <= std::numeric_limits<int>::max() &&
                       left >= std::numeric_limits<int>::min() && left + lastColumn <= std::numeric_limits<int>::max();
    // The run of mask columns that land inside. With left = -3, a mask 10 wide and a destination 5
    // wide, it is columns 3 to 7, at x 0 to 4. A mask wholly to one side gives an empty run.
    const auto first = static_cast<int>(std::clamp<std::int64_t>(-left, 0, mask.w));
    const auto end = static_cast<int>(std::clamp<std::int64_t>(dest.width - left, 0, mask.w));
    const std::uint8_t* coverage = mask.coverage.data();
    for (int i = 0; i < mask.h; ++i, coverage += mask.w) {
        const int y = saturatingAdd(saturatingAdd(mask.y, i), oy);
        if (y < 0 || y >= dest.height) continue;
        if (plain) {
            if (first < end) {
                drawCoverageRow(pixel::at(dest, static_cast<int>(left + first), y), coverage, first, end, color);
            }
            continue;
        }
        // Saturated columns can share a place: with mask.x at the largest int and `ox` at its
        // negative, every column lands on x = 0. Each is therefore placed, clipped and blended by
        // itself, in column order.
        for (int j = 0; j < mask.w; ++j) {
            const std::uint8_t c = coverage[j];
            const int x = saturatingAdd(saturatingAdd(mask.x, j), ox);
            if (c == 0 || x < 0 || x >= dest.width) continue;
            pixel::blend(pixel::at(dest, x, y), color.r, color.g, color.b, static_cast<float>(c) * color.a / 255.0F);
        }
    }
}

}  // namespace kestrel::game::orv1
