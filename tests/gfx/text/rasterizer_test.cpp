/*
 * Checks the path from a glyph's outline to its coverage bitmap: flattening curves into polygons,
 * filling them, and the whole-glyph call that adds scale, aspect and outline. Small shapes have
 * coverage worked out by hand. A large set of glyphs and odd or random polygons must give the same
 * bytes as a plain reference sweep. A separate rasterizer, stb_truetype, is compared on average
 * only, since its pixels may differ slightly. The last test covers how a pen position splits into
 * a pixel and a phase.
 */
#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <cmath>
#include <numbers>
#include <numeric>
#include <random>

#include "gfx/text/font_compiler.h"
#include "gfx/text/glyph_rasterizer.h"
#include "support/gfx/reference_coverage.h"
#include "support/gfx/test_fonts.h"

namespace kestrel::test {
namespace {

using namespace gfx::text;
using gfx::PointF;
using gfx::RectI;

// Passing left greater than right reverses the direction of the outline, which the test of the
// fill rule relies on.
std::vector<PointF> rectangle(float left, float top, float right, float bottom) {
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

RectI placeOf(const GlyphBitmap& bitmap) {
    return {bitmap.x, bitmap.y, bitmap.w, bitmap.h};
}

// Bitmaps cover just their own box, so a pixel outside it counts as 0. This lets two bitmaps with
// different boxes be compared pixel by pixel.
int coverageAt(const GlyphBitmap& bitmap, int x, int y) {
    return placeOf(bitmap).contains(x, y) ? bitmap.coverage[(y - bitmap.y) * bitmap.w + x - bitmap.x] : 0;
}

TEST(Coverage, IsExactAcrossAndSampledFourTimesDown) {
    // The top edge lies on the first sample, which counts, and the bottom edge on the third, which does not.
    const GlyphBitmap bitmap = rasterizeCoverage({rectangle(-0.5F, 1.125F, 1.25F, 2.625F)}, kMaxGlyphSize);
    EXPECT_EQ(placeOf(bitmap), (RectI{-1, 1, 3, 2}));
    // The three columns are covered by a half, fully and by a quarter: 128, 255, 64. In the second
    // row two of the four samples hit, which halves the values to 64, 128, 32.
    EXPECT_EQ(bitmap.coverage, (Bytes{128, 255, 64, 64, 128, 32}));
}

TEST(Coverage, FollowsTheNonZeroRule) {
    // The inner square turns the same way, so the winding is 2 and stays filled. In the next line
    // it turns the other way and the sum is 0, a hole.
    EXPECT_EQ(coverageAt(rasterizeCoverage({rectangle(0, 0, 3, 3), rectangle(1, 1, 2, 2)}, 8), 1, 1), 255);
    EXPECT_EQ(coverageAt(rasterizeCoverage({rectangle(0, 0, 3, 3), rectangle(2, 1, 1, 2)}, 8), 1, 1), 0);
}

TEST(Coverage, IsEmptyForShapesWithoutAUsableSize) {
    EXPECT_FALSE(rasterizeCoverage({rectangle(0, 0, 8, 8)}, 8).empty());
    // A width of exactly 8 is allowed, while 8.5 touches a ninth column. The huge, infinite and
    // NaN values have to be refused before they are turned into integers, because converting a
    // float that does not fit is undefined.
    for (const float right : {0.0F, 8.5F, 3e9F, -1e30F, INFINITY, NAN}) {
        EXPECT_TRUE(rasterizeCoverage({rectangle(0, 0, right, 8)}, 8).empty()) << right;
    }
    EXPECT_TRUE(rasterizeCoverage({}, 8).empty());
}

/// Fills `polygons` with the fast sweep and the plain one and demands the same bitmap.
void expectTheBytesOfThePlainSweep(const Polygons& polygons, int largestSize, const std::string& what) {
    const GlyphBitmap fast = rasterizeCoverage(polygons, largestSize);
    const GlyphBitmap plain = referenceCoverage(polygons, largestSize);
    EXPECT_EQ(placeOf(fast), placeOf(plain)) << what;
    // Compared inside EXPECT_TRUE, so that a mismatch prints the name of the shape and not two
    // long byte arrays.
    EXPECT_TRUE(fast.coverage == plain.coverage) << what;
}

TEST(Coverage, GivesTheBytesOfThePlainSweepForTheSamplesGlyphs) {
    // The sizes and styles that the samples' screens use, with output scales of a stretched window.
    constexpr float kSizes[] = {9, 11, 12, 14, 16, 18, 20, 22, 24, 28, 32, 48};
    constexpr float kAspects[] = {1, 0.75F, 1.5F};
    std::size_t inked = 0;
    for (const Typeface face : {Typeface::kSerif, Typeface::kSans, Typeface::kSerifBold}) {
        const auto font = curvedFont(face);
        for (const float size : kSizes) {
            for (int code = '!'; code <= 0xFF; ++code) {
                const int glyph = font->glyphIndex(code);
                // Spreads the styles over the glyphs instead of trying each combination. '!' is
                // 33, so at size 9 the variant is 42: aspect 1, upright, phase 0.5. The mix
                // repeats after 12 codes.
                const int variant = code + static_cast<int>(size);
                const float scale = font->scaleForSize(size);
                const float aspect = kAspects[variant % std::size(kAspects)];
                // The aspect and the fit factor stretch the height alone; the width uses the plain
                // scale.
                const Polygons polygons =
                    flattenOutline(font->glyphOutline(glyph), scale, scale * aspect * font->fitFactor(glyph),
                                   variant / 3 % 2 == 1, static_cast<float>(variant % 4) / 4);
                const std::string what = std::to_string(code) + " at " + std::to_string(size);
                expectTheBytesOfThePlainSweep(polygons, kMaxGlyphSize, what);
                // Bold thickening, then a text outline of one and of two pixels.
                const float thickening = size * kBoldThickening + static_cast<float>(variant % 3);
                expectTheBytesOfThePlainSweep(strokeRing(polygons, thickening), kMaxGlyphSize, what + " outlined");
                inked += rasterizeCoverage(polygons, kMaxGlyphSize).empty() ? 0 : 1;
            }
        }
    }
    // The loops visit 3 * 12 * 223 = 8028 glyphs. Two empty bitmaps would also be equal, so this
    // makes sure that most comparisons had ink in them.
    EXPECT_GT(inked, 5000U);
}

TEST(Coverage, GivesTheBytesOfThePlainSweepForOddOutlines) {
    // Far out, at 4e8, neighbouring floats are 32 apart, so that triangle is just two steps wide.
    // The sample heights are the odd eighths, 0.125, 0.375 and so on, which is where one shape has
    // its corners.
    const std::pair<const char*, Polygons> cases[] = {
        {"a bow tie", {{{0, 0}, {10, 8}, {10, 0}, {0, 8}}}},
        {"a pentagram", {{{5, 0}, {8.1F, 9.5F}, {0, 3.6F}, {10, 3.6F}, {1.9F, 9.5F}}}},
        {"a spiral that crosses itself", {{{0, 0}, {12, 0}, {12, 12}, {2, 12}, {2, 2}, {10, 2}, {10, 10}, {-3, 6}}}},
        {"a line", {{{0, 0}, {7, 5}, {3.5F, 2.5F}}}},
        {"a repeated point", {{{1, 1}, {1, 1}, {1, 1}}}},
        {"a flat strip", {{{0, 2}, {9, 2}, {4, 2}}}},
        {"a sliver", {{{0, 0}, {20, 0.01F}, {0, 0.02F}}}},
        {"tiny", {{{0.5F, 0.5F}, {0.501F, 0.5F}, {0.501F, 0.501F}}}},
        {"tiny far out", {{{-4e8F, 3e8F}, {-4e8F + 64, 3e8F}, {-4e8F, 3e8F + 64}}}},
        {"huge", {{{-500, -500}, {1500, -480}, {-300, 1500}}}},
        {"edges on the sample heights", {{{0.25F, 0.125F}, {4.75F, 0.375F}, {3, 2.625F}, {0.25F, 2.875F}}}},
        {"opposite turns cancelling", {{{0, 0}, {8, 0}, {8, 8}, {0, 8}}, {{0, 0}, {0, 8}, {8, 8}, {8, 0}}}},
        {"stacked turns",
         {{{0, 0}, {8, 0}, {8, 8}, {0, 8}}, {{2, 2}, {6, 2}, {6, 6}, {2, 6}}, {{4, 0}, {5, 9}, {3, 9}}}},
        {"vertical and shared edges", {{{2, 0}, {2, 6}, {0, 6}, {0, 0}}, {{2, 0}, {4, 0}, {4, 6}, {2, 6}}}},
        {"wider than the limit", {{{0, 0}, {1100, 0}, {1100, 4}}}},
    };
    // The limit has to exceed the 2000 pixels of the huge triangle, or the bitmaps would be empty
    // and the comparison would show nothing.
    for (const auto& [what, polygons] : cases) expectTheBytesOfThePlainSweep(polygons, 2048, what);

    // More edges than a fill keeps room for, then a small shape filled with the room given back.
    std::vector<PointF> circle(20000);
    for (std::size_t i = 0; i < circle.size(); ++i) {
        const double angle = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(circle.size());
        circle[i] = {static_cast<float>(40 + 30 * std::cos(angle)), static_cast<float>(40 + 30 * std::sin(angle))};
    }
    expectTheBytesOfThePlainSweep({circle}, kMaxGlyphSize, "a circle of many points");
    // Has to follow the circle directly, since it checks what the large fill leaves behind for the
    // next one.
    expectTheBytesOfThePlainSweep({rectangle(0.3F, 0.3F, 2.6F, 1.9F)}, kMaxGlyphSize, "a box after the circle");

    // Random shapes, half of them on a grid of quarters, where many crossings tie.
    std::mt19937 random(23);
    std::uniform_real_distribution<float> coordinate(-20, 20);
    for (int shape = 0; shape < 400; ++shape) {
        Polygons polygons(1 + shape % 3);
        for (std::vector<PointF>& polygon : polygons) {
            polygon.resize(3 + random() % 10);
            for (PointF& point : polygon) {
                // Braces evaluate from left to right, so x is drawn before y. As arguments of a
                // function call the order would be open.
                point = {coordinate(random), coordinate(random)};
                if (shape % 2 == 0) point = {std::round(point.x * 4) / 4, std::round(point.y * 4) / 4};
            }
        }
        expectTheBytesOfThePlainSweep(polygons, kMaxGlyphSize, "random shape " + std::to_string(shape));
    }
}

TEST(Flattening, GivesThreeChordsForACurveAndLeansItalicsRight) {
    // The second contour has two points and encloses nothing, so it yields no polygon.
    const std::vector<Contour> contours{{{0, 0}, {{true, 9, -27, 18, 0}}}, {{0, 0}, {{.x = 1, .y = 1}}}};
    const Polygons polygons = flattenOutline(contours, 2, 0.5F, true, 0.25F);
    // The curve is cut at thirds. After scaling, the control point is (18, -13.5) and the end (36,
    // 0), so the first cut is at x = 12, y = 4/9 * -13.5 = -6. That is 12 units high, and a third
    // of it at the horizontal scale of 2 leans x by 8. The phase adds 0.25: 12 + 8 + 0.25 = 20.25.
    const PointF expected[] = {{0.25F, 0}, {20.25F, -6}, {32.25F, -6}, {36.25F, 0}};
    ASSERT_EQ(polygons.size(), 1U);
    ASSERT_EQ(polygons[0].size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_NEAR(polygons[0][i].x, expected[i].x, 1e-4);
        EXPECT_NEAR(polygons[0][i].y, expected[i].y, 1e-4);
    }
}

TEST(GlyphImage, OutlineThickensItWithoutGaps) {
    const auto font = blockFont();
    const GlyphBitmap bitmap =
        rasterizeGlyph(*font, font->glyphIndex('A'), {.scale = 0.25F, .aspect = 2, .outline = 2});
    // The box without its outline is 10 by 30 and stands on the baseline. An outline of 2 adds
    // that much on every side, which makes 14 by 34 from (-2, -32). The next check demands full
    // coverage, so no seam may show between the ring and the fill.
    EXPECT_EQ(placeOf(bitmap), (RectI{-2, -32, 14, 34}));
    EXPECT_EQ(bitmap.coverage, Bytes(bitmap.coverage.size(), 255));
}

TEST(GlyphImage, IsSqueezedIntoItsLine) {
    const Contour tall{{0, 0}, {{.x = 0, .y = -150}, {.x = 8, .y = -150}, {.x = 8, .y = 0}}};
    // The 'W' sets the extent of the line, 60 up and 20 down. The second glyph rises 150 units and
    // comes out 75 high, while its width of 8 stays as it is.
    const auto font =
        parseFont(compileFont({{.code = 'W', .hasBounds = true, .ymin = -60, .ymax = 20}, {0xC5, 8, {tall}}}), "a");
    EXPECT_EQ(placeOf(rasterizeGlyph(*font, 1, {})), (RectI{0, -75, 8, 75}));
}

GlyphBitmap referenceBitmap(const stbtt_fontinfo& font, int code, float pixelsPerEm) {
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, pixelsPerEm);
    GlyphBitmap bitmap;
    unsigned char* pixels =
        stbtt_GetCodepointBitmap(&font, scale, scale, code, &bitmap.w, &bitmap.h, &bitmap.x, &bitmap.y);
    // The pixels belong to stb_truetype and are copied before they are freed. The null argument
    // matches the default allocator.
    bitmap.coverage.assign(pixels, pixels + static_cast<std::ptrdiff_t>(bitmap.w) * bitmap.h);
    stbtt_FreeBitmap(pixels, nullptr);
    return bitmap;
}

TEST(GlyphImage, AgreesOnAverageWithAnotherRasterizer) {
    // Must outlive the stbtt_fontinfo, which points into these bytes and does not copy them.
    const Bytes trueType = trueTypeFile(Typeface::kSerif);
    stbtt_fontinfo reference;
    ASSERT_TRUE(stbtt_InitFont(&reference, trueType.data(), 0));
    const auto font = parseFont(convertTrueType(trueType), "serif");

    for (const float pixelsPerEm : {14.0F, 32.0F, 64.0F}) {
        double ourInk = 0;
        double theirInk = 0;
        double difference = 0;
        double pixels = 0;
        for (int code = '!'; code <= '~'; ++code) {
            // Dividing by the units per em gives both rasterizers the same size of em.
            const GlyphBitmap ours = rasterizeGlyph(*font, font->glyphIndex(code), {pixelsPerEm / kUnitsPerEm});
            const GlyphBitmap theirs = referenceBitmap(reference, code, pixelsPerEm);
            ourInk = std::accumulate(ours.coverage.begin(), ours.coverage.end(), ourInk);
            theirInk = std::accumulate(theirs.coverage.begin(), theirs.coverage.end(), theirInk);
            for (int y = theirs.y; y < theirs.y + theirs.h; ++y) {
                // Walks the reference's box, so ink of ours outside it does not count in the
                // difference. The ink totals cover whole bitmaps and would still show it.
                for (int x = theirs.x; x < theirs.x + theirs.w; ++x, ++pixels) {
                    difference += std::abs(coverageAt(ours, x, y) - coverageAt(theirs, x, y));
                }
            }
        }
        EXPECT_NEAR(ourInk / theirInk, 1, 0.03) << pixelsPerEm;
        // The mean difference is taken per pixel, on a scale of 0 to 255.
        EXPECT_LT(difference / pixels, 6) << pixelsPerEm;
    }
}

TEST(Pen, SnapsToQuartersAndFloorsNegativePixels) {
    // 2.3 is 9.2 quarters, rounded to 9: pixel 2, phase 1. 2.875 is 11.5 quarters and rounds up to
    // 12, the next pixel. -0.25 belongs to pixel -1 with phase 3, because -1 + 3/4 = -0.25;
    // dividing towards zero would give pixel 0 and a negative phase.
    const std::tuple<double, int, int> cases[] = {{2.3, 2, 1}, {2.875, 3, 0}, {-0.25, -1, 3}, {-1, -1, 0}};
    for (const auto& [x, pixel, phase] : cases) {
        EXPECT_EQ(std::pair(snapPen(x).pixel, snapPen(x).phase), std::pair(pixel, phase)) << x;
    }
}

}  // namespace
}  // namespace kestrel::test
