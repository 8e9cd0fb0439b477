/*
 * These tests check a software rasteriser that writes straight-alpha RGBA bytes into an image held
 * in memory. Small tables pin the rounding and clamping of blendPixel, which then serves as the
 * reference for drawCoverageMask. Pixels worked out by hand check the bilinear sampler and the
 * scaled drawing. The glyph tests follow a fractional pen position to a whole pixel with a
 * quarter-pixel phase, and then to a bitmap.
 */
#include "game/raster/pixel_raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "base/numbers.h"
#include "game/raster/glyph_raster.h"
#include "support/gfx/images.h"
#include "support/gfx/test_fonts.h"

namespace kestrel::game::orv1 {
namespace {

using test::kClear;
using test::kOpaqueWhite;
using test::kRed;
using test::pixelAt;
using test::Rgba;

struct BlendCase {
    Rgba under;
    float r, g, b, a;
    Rgba expected;
};

// Channels arrive as floats from 0 to 1 and leave as rounded bytes: 0.5 x 255 = 127.5 becomes 128.
// Over a clear pixel the red stays 255, because alpha alone carries the opacity. A channel of 2
// clamps to 255, -1 clamps to 0 and NaN counts as 0. An alpha of 0 leaves the pixel byte for byte
// as it was.
TEST(PixelRaster, BlendingMixesStraightAlpha) {
    const float nan = std::nanf("");
    const BlendCase cases[] = {
        {kClear, 1, 0, 0, 0.5F, {255, 0, 0, 128}},        {kOpaqueWhite, 0, 0, 1, 0.5F, {128, 128, 255, 255}},
        {{10, 20, 30, 40}, 1, 1, 1, 0, {10, 20, 30, 40}}, {{10, 20, 30, 40}, 0, 1, 0, 1, {0, 255, 0, 255}},
        {kClear, 2, -1, 0.5F, 1, {255, 0, 128, 255}},     {kOpaqueWhite, nan, 0, 0, 1, {0, 0, 0, 255}},
    };
    for (const BlendCase& c : cases) {
        gfx::ImageData image = test::solidImage(1, 1, c.under);
        blendPixel(image, 0, 0, c.r, c.g, c.b, c.a);
        EXPECT_EQ(pixelAt(image, 0, 0), c.expected) << c.r << " " << c.g << " " << c.b << " " << c.a;
    }
}

TEST(PixelRaster, BlendingOutsideTheImageChangesNothing) {
    gfx::ImageData image = test::solidImage(2, 2, kClear);
    // Each point misses the image by one pixel on one axis, so a bound check missing on one side
    // would write to a wrong row or outside the buffer.
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) blendPixel(image, x, y, 1, 1, 1, 1);
    gfx::ImageData empty;
    blendPixel(empty, 0, 0, 1, 1, 1, 1);
    EXPECT_EQ(image.pixels, test::solidImage(2, 2, kClear).pixels);
}

// Pixel centres lie at half coordinates. At x = 1 the red and the clear pixel weigh 0.5 each, so
// coverage is 0.5 while red stays 1; a plain average of the colours would darken the edges of
// sprites.
TEST(PixelRaster, SamplingWeighsTheNeighboursByAlpha) {
    // Opaque red beside a clear pixel.
    const gfx::ImageData image = test::paintImage(2, 1, [](int x, int) { return x == 0 ? kRed : kClear; });
    struct Case {
        float x, y;
        float r, coverage;
    };
    const Case cases[] = {
        {0.5F, 0.5F, 1, 1},     // a pixel centre
        {1.0F, 0.5F, 1, 0.5F},  // halfway to the clear pixel: its colour does not count
        {0.0F, 0.5F, 1, 0.5F},  // the edge: the missing neighbour lowers the coverage
        {1.5F, 0.5F, 0, 0},     // the clear pixel
        {-50, 1e30F, 0, 0},     // far away
    };
    for (const Case& c : cases) {
        const PixelSample s = sampleBilinear(image, c.x, c.y);
        EXPECT_FLOAT_EQ(s.r, c.r) << c.x;
        EXPECT_FLOAT_EQ(s.g, 0) << c.x;
        EXPECT_FLOAT_EQ(s.coverage, c.coverage) << c.x;
    }
    const PixelSample nowhere = sampleBilinear(image, std::nanf(""), 0.5F);
    EXPECT_EQ(nowhere.coverage, 0);
}

TEST(PixelRaster, AStretchedImageFillsItsBoxAndSoftensItsEdges) {
    const gfx::ImageData source =
        test::paintImage(2, 2, [](int x, int y) { return x == 0 && y == 0 ? kRed : kOpaqueWhite; });
    gfx::ImageData canvas = test::solidImage(4, 4, kClear);
    // The box is centred on (2, 2) and covers the canvas exactly. Canvas pixel n samples the
    // source at (n + 0.5) x 2 / 4, which gives 0.25, 0.75, 1.25 and 1.75.
    drawImageScaled(canvas, source, 2, 2, 4, 4);
    // The corner samples (0.25, 0.25) of the source, where only the red pixel lies, with weight 0.75 x 0.75.
    EXPECT_EQ(pixelAt(canvas, 0, 0), (Rgba{255, 0, 0, 143}));
    // (0.75, 0.75): red with 0.5625, white with the rest; green 0.4375 x 255 = 111.6.
    EXPECT_EQ(pixelAt(canvas, 1, 1), (Rgba{255, 112, 112, 255}));
    // (1.25, 1.25): red with 0.0625 only.
    EXPECT_EQ(pixelAt(canvas, 2, 2), (Rgba{255, 239, 239, 255}));
    // (1.75, 1.75): only the white pixel, with 0.75 x 0.75 = 0.5625 of 255, rounded to 143.
    EXPECT_EQ(pixelAt(canvas, 3, 3), (Rgba{255, 255, 255, 143}));

    const std::vector<std::uint8_t> before = canvas.pixels;
    // A width of zero or less, a centre beyond the range of int and a NaN centre must all leave
    // the canvas as it is.
    for (const auto& [cx, w] :
         {std::pair{2.0F, 0.0F}, {2.0F, -4.0F}, {1e30F, 4.0F}, {-1e30F, 4.0F}, {std::nanf(""), 4.0F}}) {
        drawImageScaled(canvas, source, cx, 2, w, 4);
    }
    EXPECT_EQ(canvas.pixels, before);
}

TEST(PixelRaster, ACoverageMaskPaintsWhereItCovers) {
    gfx::ImageData canvas = test::solidImage(4, 3, kClear);
    const gfx::text::GlyphBitmap mask{.x = 1, .y = -1, .w = 2, .h = 1, .coverage = {255, 0}};
    // The bitmap's own offset is added to the origin: x = 1 + 1 = 2 and y = -1 + 2 = 1.
    drawCoverageMask(canvas, mask, 1, 2, {0, 1, 0, 0.5F});
    EXPECT_EQ(pixelAt(canvas, 2, 1), (Rgba{0, 255, 0, 128}));
    EXPECT_EQ(pixelAt(canvas, 3, 1), kClear);
    // A bitmap shorter than its size claims draws nothing rather than read past its end.
    const gfx::text::GlyphBitmap broken{.x = 0, .y = 0, .w = 4, .h = 3, .coverage = {255}};
    drawCoverageMask(canvas, broken, 0, 0, {1, 1, 1, 1});
    EXPECT_EQ(pixelAt(canvas, 0, 0), kClear);
}

// The loop below spells out the mask drawing as one blendPixel call per covered pixel, and the
// bytes must match exactly. A faster clipping or rounding scheme in drawCoverageMask may therefore
// not change a single result.
TEST(PixelRaster, ACoverageMaskBlendsEachCoveredPixelAsBlendPixelDoes) {
    const gfx::ImageData under = test::paintImage(23, 9, [](int x, int y) {
        return Rgba{x * 11, y * 27, 90, (x * 37 + y * 13) % 256};
    });
    constexpr int kFar = std::numeric_limits<int>::max();
    std::vector<std::uint8_t> shades;
    // Mixes gaps, full coverage and partial values; i * 41 wraps at 256, so i = 8 gives 328 - 256
    // = 72.
    for (int i = 0; i < 11 * 5; ++i)
        shades.push_back(static_cast<std::uint8_t>(i % 7 == 0 ? 0 : i % 3 == 0 ? 255 : i * 41));
    const gfx::text::GlyphBitmap near{.x = -2, .y = -3, .w = 11, .h = 5, .coverage = shades};
    // Its columns from the fourth on saturate, so they all fall on one pixel.
    const gfx::text::GlyphBitmap far{.x = kFar - 3, .y = 0, .w = 11, .h = 5, .coverage = shades};
    struct Case {
        const gfx::text::GlyphBitmap& mask;
        int ox, oy;
        gfx::Color color;
    };
    // The origins put the mask fully inside, across the left, right and top edges, and wholly
    // outside. With `far`, column 0 lands on x = -1 and columns 3 to 10 all land on x = 2, which
    // is blended up to eight times in one row.
    const Case cases[] = {
        {near, 5, 5, {1, 0.5f, 0.25f, 1}},    {near, 0, 3, {0.2f, 0.9f, 0.4f, 0.6f}},
        {near, -4, 4, {0, 0, 0, 1}},          {near, 16, 6, {1, 1, 1, 0.3f}},
        {near, 20, 2, {0.5f, 0.5f, 0.5f, 1}}, {near, 7, 1, {0.1f, 0.2f, 0.3f, 0}},
        {near, kFar, 5, {1, 1, 1, 1}},        {near, -kFar, 5, {1, 1, 1, 1}},
        {near, 5, kFar, {1, 1, 1, 1}},        {far, 2 - kFar, 2, {0.7f, 0.2f, 0.9f, 0.5f}},
    };
    for (const Case& c : cases) {
        const gfx::text::GlyphBitmap& mask = c.mask;
        gfx::ImageData expected = under;
        for (int i = 0; i < mask.h; ++i) {
            for (int j = 0; j < mask.w; ++j) {
                const std::uint8_t coverage = mask.coverage[static_cast<std::size_t>(i * mask.w + j)];
                if (coverage == 0) continue;
                // The order of the two additions matters once they saturate. Column 5 of `far`
                // first saturates to kFar and then lands on 2; adding the origin first would give
                // -1 + 5 = 4.
                blendPixel(expected, saturatingAdd(saturatingAdd(mask.x, j), c.ox),
                           saturatingAdd(saturatingAdd(mask.y, i), c.oy), c.color.r, c.color.g, c.color.b,
                           static_cast<float>(coverage) * c.color.a / 255.0F);
            }
        }
        gfx::ImageData drawn = under;
        drawCoverageMask(drawn, mask, c.ox, c.oy, c.color);
        EXPECT_EQ(drawn.pixels, expected.pixels) << c.ox << " " << c.oy;
    }
}

// The position is rounded to the nearest quarter and split so that the phase stays within 0 to 3.
// -0.3 becomes -0.25, which is pixel -1 with phase 3, and 2.9 becomes 3.0, which carries into the
// next pixel with phase 0.
TEST(GlyphRaster, AGlyphSnapsToQuarterPixels) {
    struct Case {
        float x;
        int pixel, phase;
    };
    const Case cases[] = {{-0.3F, -1, 3}, {0, 0, 0}, {0.125F, 0, 1}, {2.5F, 2, 2}, {2.9F, 3, 0}, {-2.0F, -2, 0}};
    for (const Case& c : cases) {
        const GlyphPlacement placed = placeGlyph({.x = c.x, .y = 7});
        EXPECT_EQ(placed.x, c.pixel) << c.x;
        EXPECT_EQ(placed.phase, c.phase) << c.x;
        EXPECT_EQ(placed.y, 7);
    }
}

TEST(GlyphRaster, BoldAndDilationThickenTheGlyph) {
    EXPECT_FLOAT_EQ(boldDilation({.size = 40, .bold = true}), 0.5F);
    EXPECT_EQ(boldDilation({.size = 40}), 0);

    // The glyph below holds only a raw pointer to the font, so the owner has to outlive it.
    const auto font = test::blockFont();
    const gfx::text::PlacedGlyph glyph{.font = font.get(), .glyphIndex = font->glyphIndex('A'), .size = 10};
    const gfx::text::GlyphBitmap plain = rasterizePlacedGlyph(glyph, 0, 0);
    const gfx::text::GlyphBitmap thick = rasterizePlacedGlyph(glyph, 0, 1);
    const gfx::text::GlyphBitmap shifted = rasterizePlacedGlyph(glyph, 2, 0);
    EXPECT_EQ(plain.w, 4);
    EXPECT_EQ(plain.h, 6);
    // A dilation of 1 adds a pixel on either side, hence 2 to both sizes. Phase 2 shifts by half a
    // pixel, which spills into one more column.
    EXPECT_EQ(thick.w, plain.w + 2);
    EXPECT_EQ(thick.h, plain.h + 2);
    EXPECT_EQ(shifted.w, plain.w + 1);
    EXPECT_TRUE(rasterizePlacedGlyph({.size = 10}, 0, 0).empty());
}

}  // namespace
}  // namespace kestrel::game::orv1
