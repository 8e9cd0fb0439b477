/*
 * Builds quads from source and destination rectangles and checks their corners, colours and
 * texture coordinates. One group follows buildTexturedQuad through insetting, cutting at the
 * texture's edge, mirroring and turning; the other hands its result to isUprightQuad and
 * cutUprightQuad, which trims a quad to given bounds. Corners run clockwise from the top left, so
 * corners 0 and 2 describe an unturned quad.
 */
#include "gfx/quad.h"

#include <gtest/gtest.h>

namespace kestrel::gfx {
namespace {

constexpr int kTextureSide = 100;

void expectNear(PointF actual, PointF expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
}

// A part of the texture is sampled from half a texel inside its edges, while the whole texture, or
// an axis only one texel wide, keeps its full range. Texels outside the texture take their share
// of the destination with them: a source from -10 to 10 spread over 40 units loses its left half,
// so the quad starts at 20 and samples 0.5 to 9.5. Mirrored, the same source loses the right half
// and covers 0 to 20.
TEST(TexturedQuad, InsetsPartsAndCutsWhatLiesOutsideTheTexture) {
    struct Case {
        const char* name;
        RectF source;
        bool flipX, flipY;
        PointF topLeft, bottomRight;
        /// In texels.
        PointF firstTexel, lastTexel;
    };
    const Case cases[] = {
        {"empty source", {}, false, false, {0, 0}, {40, 20}, {0, 0}, {100, 100}},
        {"whole source, mirrored", {0, 0, 100, 100}, true, true, {0, 0}, {40, 20}, {100, 100}, {0, 0}},
        {"one texel wide", {10, 10, 1, 2}, false, false, {0, 0}, {40, 20}, {10, 10.5}, {11, 11.5}},
        {"over the left", {-10, 0, 20, 10}, false, false, {20, 0}, {40, 20}, {0.5, 0.5}, {9.5, 9.5}},
        {"over the left, mirrored", {-10, 0, 20, 10}, true, false, {0, 0}, {20, 20}, {9.5, 0.5}, {0.5, 9.5}},
        {"over the bottom, mirrored", {0, 85, 10, 20}, false, true, {0, 5}, {40, 20}, {0.5, 99.5}, {9.5, 85.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quad quad =
            buildTexturedQuad(c.source, {0, 0, 40, 20}, kTextureSide, kTextureSide, kWhite, 0, {}, c.flipX, c.flipY);
        expectNear(quad[0].position, c.topLeft);
        expectNear(quad[1].position, {c.bottomRight.x, c.topLeft.y});
        expectNear(quad[2].position, c.bottomRight);
        expectNear(quad[0].texCoord * kTextureSide, c.firstTexel);
        expectNear(quad[3].texCoord * kTextureSide, {c.firstTexel.x, c.lastTexel.y});
        expectNear(quad[2].texCoord * kTextureSide, c.lastTexel);
    }
}

TEST(TexturedQuad, CollapsesWhenTheSourceMissesTheTexture) {
    // The source ends exactly at x = 0, so touching the texture's edge does not count as overlap.
    // The 45 degree turn must leave no trace in the collapsed corners.
    const Quad quad =
        buildTexturedQuad({-30, 0, 30, 10}, {5, 6, 40, 20}, kTextureSide, kTextureSide, kWhite, 45, {}, false, false);
    for (const Vertex& vertex : quad) EXPECT_EQ(vertex, (Vertex{{5, 6}, {0, 0, 0, 0}, {}}));
}

// The pivot is relative to the uncut destination, here its corner (100, 200). The cut leaves x
// offsets 20 to 40, and with y pointing down the turn takes offset (20, 0) to (0, 20), hence (100,
// 220).
TEST(TexturedQuad, TurnsClockwiseAboutAPivotThatCuttingDoesNotMove) {
    const Quad quad = buildTexturedQuad({-10, 0, 20, 10}, {100, 200, 40, 20}, kTextureSide, kTextureSide, kWhite, 90,
                                        {0, 0}, false, false);
    expectNear(quad[0].position, {100, 220});
    expectNear(quad[1].position, {100, 240});
    expectNear(quad[2].position, {80, 240});
}

TEST(UprightQuad, IsCutToTheBoundsOnWholeTexelsAtWholePositions) {
    constexpr RectF kBounds{0, 0, 800, 600};
    struct Case {
        const char* name;
        RectF destination;
        bool flipX;
        int textureWidth, textureHeight;
        PointF topLeft, bottomRight;
        /// In texels.
        PointF firstTexel, lastTexel;
    };
    // A cut may overhang the bounds rather than split a texel: at scale 3, texel 566 lies at -1700
    // + 566 * 3 = -2. Mirrored texels count down from the right, so the left bound falls on 4096 -
    // 1500 = 2596.
    const Case cases[] = {
        {"inside", {10, 20, 100, 50}, false, 100, 50, {10, 20}, {110, 70}, {0, 0}, {100, 50}},
        {"over the right, 1:1", {0, 0, 2600, 64}, false, 2600, 64, {0, 0}, {800, 64}, {0, 0}, {800, 64}},
        {"over every side, 1:1",
         {-1500, -700, 4096, 2048},
         false,
         4096,
         2048,
         {0, 0},
         {800, 600},
         {1500, 700},
         {2300, 1300}},
        {"mirrored", {-1500, 0, 4096, 64}, true, 4096, 64, {0, 0}, {800, 64}, {2596, 0}, {1796, 64}},
        // At 1.5 the texel edges nearest the bounds may lie half way between pixels, and 1868 / 2600 times 2600 is
        // not 1868 in floats, so the cuts move on to the next texel edges that have neither fault.
        {"scaled by 1.5",
         {-2000, -1000, 3900, 3000},
         false,
         2600,
         2000,
         {-2, -1},
         {805, 602},
         {1332, 666},
         {1870, 1068}},
        {"scaled by 3", {-1700, -1000, 2400, 1800}, false, 800, 600, {-2, -1}, {700, 602}, {566, 333}, {800, 534}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quad quad =
            buildTexturedQuad({}, c.destination, c.textureWidth, c.textureHeight, kWhite, 0, {}, c.flipX, false);
        ASSERT_TRUE(isUprightQuad(quad, kQuadIndices));
        ASSERT_TRUE(cutUprightQuad(quad, c.textureWidth, c.textureHeight, kBounds));
        ASSERT_TRUE(isUprightQuad(quad, kQuadIndices));
        EXPECT_EQ(quad[0].position, c.topLeft);
        EXPECT_EQ(quad[2].position, c.bottomRight);
        // Exactly, since the renderer takes the whole texels of these products.
        const PointF size = toPointF(c.textureWidth, c.textureHeight);
        EXPECT_EQ((PointF{quad[0].texCoord.x * size.x, quad[0].texCoord.y * size.y}), c.firstTexel);
        EXPECT_EQ((PointF{quad[2].texCoord.x * size.x, quad[2].texCoord.y * size.y}), c.lastTexel);
    }
}

TEST(UprightQuad, ThatMissesTheBoundsLeavesNothing) {
    // The quad spans x from -900 to -800, wholly left of the bounds.
    Quad quad = buildTexturedQuad({}, {-900, 0, 100, 100}, 10, 10, kWhite, 0, {}, false, false);
    EXPECT_FALSE(cutUprightQuad(quad, 10, 10, {0, 0, 800, 600}));
}

TEST(UprightQuad, IsNeitherTurnedNorShadedNorOtherwiseIndexed) {
    const Quad upright = buildTexturedQuad({}, {0, 0, 10, 10}, 10, 10, kWhite, 0, {}, false, false);
    Quad shaded = upright;
    shaded[2].color = kBlack;
    const Quad turned = buildTexturedQuad({}, {0, 0, 10, 10}, 10, 10, kWhite, 30, {}, false, false);
    // These indices cover the same four corners but split them along the diagonal from 1 to 3.
    const int otherOrder[] = {0, 1, 3, 1, 2, 3};
    EXPECT_TRUE(isUprightQuad(upright, kQuadIndices));
    EXPECT_FALSE(isUprightQuad(shaded, kQuadIndices));
    EXPECT_FALSE(isUprightQuad(turned, kQuadIndices));
    EXPECT_FALSE(isUprightQuad(upright, otherOrder));
}
}  // namespace
}  // namespace kestrel::gfx
