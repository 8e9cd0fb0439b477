#include "gfx/quad.h"

#include <gtest/gtest.h>

namespace kestrel::gfx {
namespace {

constexpr int kTextureSide = 100;

void expectNear(PointF actual, PointF expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
}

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
    const Quad quad =
        buildTexturedQuad({-30, 0, 30, 10}, {5, 6, 40, 20}, kTextureSide, kTextureSide, kWhite, 45, {}, false, false);
    for (const Vertex& vertex : quad) EXPECT_EQ(vertex, (Vertex{{5, 6}, {0, 0, 0, 0}, {}}));
}

TEST(TexturedQuad, TurnsClockwiseAboutAPivotThatCuttingDoesNotMove) {
    const Quad quad = buildTexturedQuad({-10, 0, 20, 10}, {100, 200, 40, 20}, kTextureSide, kTextureSide, kWhite, 90,
                                        {0, 0}, false, false);
    expectNear(quad[0].position, {100, 220});
    expectNear(quad[1].position, {100, 240});
    expectNear(quad[2].position, {80, 240});
}

}  // namespace
}  // namespace kestrel::gfx
