#include "gfx/triangle_clip.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gfx/quad.h"

namespace kestrel::gfx {
namespace {

/// The frame of a panel: a sheet of 48 by 48, and the panel's rectangle, which its clip lets be drawn into.
constexpr PointI kSheetSize{48, 48};
constexpr RectF kPanel{200, 80, 400, 440};

/// The texel that an upright quad maps the point to, from its first and third corners.
PointF texelAt(const Quad& quad, PointF point) {
    const auto along = [&](float PointF::*axis, int size) {
        const float share = (point.*axis - quad[0].position.*axis) / (quad[2].position.*axis - quad[0].position.*axis);
        return std::lerp(quad[0].texCoord.*axis, quad[2].texCoord.*axis, share) * static_cast<float>(size);
    };
    return {along(&PointF::x, kSheetSize.x), along(&PointF::y, kSheetSize.y)};
}

bool covers(const Quad& quad, PointF point) {
    const auto within = [&](float PointF::*axis) {
        const float from = quad[0].position.*axis;
        const float to = quad[2].position.*axis;
        return point.*axis >= std::min(from, to) && point.*axis <= std::max(from, to);
    };
    return within(&PointF::x) && within(&PointF::y);
}

Quad framePiece(RectF source, RectF destination) {
    return buildTexturedQuad(source, destination, kSheetSize.x, kSheetSize.y, kWhite, 0, {}, false, false);
}

// A damaged sheet gives pieces of a panel's frame sizes such as -65536 or the least int. What reaches the renderer of
// them is one rectangle near the canvas that shows each pixel of the target from the texel that the whole showed there.
TEST(FarGeometry, StaysOneQuadThatShowsWhatTheWholeShowedInTheTarget) {
    struct Case {
        const char* name;
        Quad whole;
        /// It shows one texel across each axis, so it needs no more room than the target.
        bool fitsTarget = false;
    };
    const Case cases[] = {
        {"a side of height -65536", framePiece({0, 16, 12, 16}, {200, 300, 12, -65536})},
        {"a top of width -2147483648", framePiece({16, 0, 16, 12}, {400, 80, -2147483648.0F, 12})},
        {"a corner of -65536 by -65536", framePiece({0, 0, 12, 12}, {580, 500, -65536, -65536})},
        {"a texel stretched over 16666 pixels", framePiece({0, 16, 12, 16}, {-100000, 100, 200000, 12})},
        {"a mirrored texel over 16666 pixels",
         buildTexturedQuad({0, 16, 12, 16}, {-90000, 300, 200000, -30000}, kSheetSize.x, kSheetSize.y, kWhite, 0, {},
                           true, false)},
        // Each texel over more than 1,300 pixels, which ends near the canvas and would be copied whole.
        {"the whole sheet over a height of -65536", framePiece({}, {300, 300, -65536, -65536}), true},
    };
    for (const auto& [name, whole, fitsTarget] : cases) {
        SCOPED_TRACE(name);
        const Mesh cut = cutToTarget(whole, kQuadIndices, kSheetSize, kPanel);
        ASSERT_EQ(cut.vertices.size(), 4U);
        ASSERT_EQ(cut.indices, std::vector<int>(kQuadIndices.begin(), kQuadIndices.end()));
        ASSERT_TRUE(isUprightQuad(cut.vertices, cut.indices));
        EXPECT_TRUE(std::ranges::all_of(cut.vertices, isNearCanvas));
        Quad quad;
        std::ranges::copy(cut.vertices, quad.begin());
        int compared = 0;
        for (float y = kPanel.y + 0.5F; y < kPanel.y + kPanel.h; y += 7) {
            for (float x = kPanel.x + 0.5F; x < kPanel.x + kPanel.w; x += 7) {
                if (!covers(whole, {x, y})) continue;
                ASSERT_TRUE(covers(quad, {x, y})) << x << "," << y;
                const PointF expected = texelAt(whole, {x, y});
                const PointF actual = texelAt(quad, {x, y});
                ASSERT_EQ(std::floor(actual.x), std::floor(expected.x)) << x << "," << y;
                ASSERT_EQ(std::floor(actual.y), std::floor(expected.y)) << x << "," << y;
                ++compared;
            }
        }
        EXPECT_GT(compared, 20);
        if (fitsTarget) {
            for (const Vertex& vertex : cut.vertices) {
                EXPECT_TRUE(vertex.position.x >= kPanel.x && vertex.position.x <= kPanel.x + kPanel.w &&
                            vertex.position.y >= kPanel.y && vertex.position.y <= kPanel.y + kPanel.h)
                    << vertex.position.x << "," << vertex.position.y;
            }
        }
    }
}

TEST(FarGeometry, ThatMissesTheTargetOrIsNoNumberLeavesNothing) {
    const Quad turned = buildTexturedQuad({}, {-5000, 700, 40, 65536}, 48, 48, kWhite, 10, {}, false, false);
    const std::pair<const char*, Quad> cases[] = {
        // On the canvas, beside the panel.
        {"left of the target", framePiece({0, 16, 12, 16}, {100, 300, 12, -65536})},
        {"above it", framePiece({16, 0, 16, 12}, {400, 30, -2147483648.0F, 12})},
        {"turned beside it", turned},
        {"not a number", framePiece({}, {NAN, 100, 1e9F, 10})},
    };
    for (const auto& [name, whole] : cases) {
        EXPECT_TRUE(cutToTarget(whole, kQuadIndices, kSheetSize, kPanel).vertices.empty()) << name;
    }
}

// What is neither textured nor upright is cut into triangles inside the canvas.
TEST(FarGeometry, ThatIsTurnedOrUntexturedIsCutIntoTrianglesOnTheCanvas) {
    const Quad turned = buildTexturedQuad({}, {300, 100, 40, 65536}, 48, 48, kWhite, 10, {}, false, false);
    for (const auto& [quad, size] :
         {std::pair{turned, kSheetSize}, std::pair{framePiece({}, {300, 100, 9e6F, 50}), PointI{}}}) {
        const Mesh cut = cutToTarget(quad, kQuadIndices, size, kPanel);
        ASSERT_FALSE(cut.indices.empty());
        EXPECT_EQ(cut.indices.size() % 3, 0U);
        for (const Vertex& vertex : cut.vertices) {
            EXPECT_TRUE(vertex.position.x >= 0 && vertex.position.x <= kCanvasWidth && vertex.position.y >= 0 &&
                        vertex.position.y <= kCanvasHeight);
        }
    }
}

}  // namespace
}  // namespace kestrel::gfx
