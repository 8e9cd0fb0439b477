/*
 * An image is cut into nine pieces so that a box can grow while its corners keep their size.
 * buildNinePatch() is tested on plain numbers first. The later tests load a tiled object through
 * box(), which also finishes it, and check drawing, hits, bounds, reloading and copying. What they
 * share is the margins x1, x2, y1 and y2 and the box size w and h.
 */
#include "games/zephyr/scene/tiled_object.h"

#include <algorithm>

#include "scene_fixture.h"

namespace kestrel::games::zephyr::test {
namespace {

class TiledBoxes : public testing::Test, public SceneFixture {
protected:
    // The image is written before a test can load a box that shows it. At 30 by 30, margins of 10
    // cut it into equal pieces.
    TiledBoxes() { assets.write("box.png", kestrel::test::solidPng(30, 30, kestrel::test::kRed)); }

    std::shared_ptr<TiledObject> box(const std::string& table) {
        std::shared_ptr<TiledObject> made = makeTiledObject(context, {}, {});
        withChain(table, [&](const StyleChain& chain) { made->loadFromTable(chain); });
        made->finishLoad();
        return made;
    }

    static constexpr const char* kAssets = "assets = {background = {{file = 'box.png', anim = false}}}";
};

TEST_F(TiledBoxes, CutTheImageIntoCornersEdgesAndCentre) {
    // The arguments are the image size, the box size, and the left, right, top and bottom margins.
    // The middle of 10 must fill 100 - 20 = 80 across and 50 - 20 = 30 down, hence the scales 8
    // and 3.
    const auto pieces = buildNinePatch(30, 30, 100, 50, 10, 10, 10, 10);
    struct Expected {
        // The source corner is in image pixels and the centre in box coordinates. A right-hand
        // corner 10 wide is centred at 100 - 5 = 95.
        float srcX, srcY, centerX, centerY, scaleX, scaleY;
    };
    // Corners, top and bottom edges, left and right edges, centre.
    const Expected expected[] = {{0, 0, 5, 5, 1, 1},     {20, 0, 95, 5, 1, 1},   {0, 20, 5, 45, 1, 1},
                                 {20, 20, 95, 45, 1, 1}, {10, 0, 50, 5, 8, 1},   {10, 20, 50, 45, 8, 1},
                                 {0, 10, 5, 25, 1, 3},   {20, 10, 95, 25, 1, 3}, {10, 10, 50, 25, 8, 3}};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(pieces[i].srcX, expected[i].srcX);
        EXPECT_FLOAT_EQ(pieces[i].srcY, expected[i].srcY);
        EXPECT_FLOAT_EQ(pieces[i].srcW, 10);
        EXPECT_FLOAT_EQ(pieces[i].srcH, 10);
        EXPECT_FLOAT_EQ(pieces[i].centerX, expected[i].centerX);
        EXPECT_FLOAT_EQ(pieces[i].centerY, expected[i].centerY);
        EXPECT_FLOAT_EQ(pieces[i].scaleX, expected[i].scaleX);
        EXPECT_FLOAT_EQ(pieces[i].scaleY, expected[i].scaleY);
        EXPECT_TRUE(pieces[i].drawn);
    }
}

TEST_F(TiledBoxes, LeaveOutTheMiddleWhenTheMarginsFillTheImage) {
    // Margins of 10 and 20 use up the image width of 30, so the top edge, the bottom edge and the
    // centre have no source left to stretch. They are not drawn, and their scale stays 1 instead
    // of coming from a division by zero.
    const auto pieces = buildNinePatch(30, 30, 100, 50, 10, 20, 10, 10);
    for (const std::size_t middle : {4U, 5U, 8U}) {
        EXPECT_FALSE(pieces[middle].drawn) << middle;
        EXPECT_FLOAT_EQ(pieces[middle].scaleX, 1) << middle;
    }
    // The side edges need just the middle height, which is still 10, so they remain.
    EXPECT_TRUE(pieces[6].drawn);
    EXPECT_FLOAT_EQ(pieces[1].srcW, 20);
}

TEST_F(TiledBoxes, DrawNineQuadsThatCoverTheBox) {
    const auto made =
        box(std::string("{x = 5, y = 7, x1 = 10, x2 = 10, y1 = 10, y2 = 10, w = 100, h = 50, ") + kAssets + "}");
    made->draw(recorder, {});
    const auto calls = takeGeometry();
    ASSERT_EQ(calls.size(), 9u);
    float left = 1e9F, top = 1e9F, right = -1e9F, bottom = -1e9F;
    for (const auto& call : calls) {
        for (const gfx::Vertex& vertex : call.vertices) {
            left = std::min(left, vertex.position.x);
            top = std::min(top, vertex.position.y);
            right = std::max(right, vertex.position.x);
            bottom = std::max(bottom, vertex.position.y);
        }
    }
    // The box starts at its position (5, 7) and ends 100 further right and 50 further down.
    EXPECT_FLOAT_EQ(left, 5);
    EXPECT_FLOAT_EQ(top, 7);
    EXPECT_FLOAT_EQ(right, 105);
    EXPECT_FLOAT_EQ(bottom, 57);

    // hitTestSelf() expects a state that already includes the object's own placement, so
    // combineState() is called first. The left and top edges belong to the box.
    EXPECT_TRUE(made->hitTestSelf({5, 7}, made->combineState({}), 0));
    EXPECT_FALSE(made->hitTestSelf({105, 30}, made->combineState({}), 0)) << "the right edge is outside";
}

TEST_F(TiledBoxes, DrawNothingAndTakeNoHitWithoutASize) {
    // One side of 0 is enough to make the box empty, whatever the other side is.
    const auto made = box(std::string("{w = 0, h = 50, ") + kAssets + "}");
    made->draw(recorder, {});
    EXPECT_TRUE(takeGeometry().empty());
    EXPECT_FALSE(made->hitTestSelf({0, 0}, made->combineState({}), 0));
    EXPECT_TRUE(made->localBounds(made->combineState({})).empty());
}

TEST_F(TiledBoxes, ResetMarginsOnAReloadAndCopyTheirBox) {
    const auto made = box("{x1 = 4, w = 20, h = 10, style = {y2 = 3}}");
    EXPECT_EQ(made->x1, 4);
    EXPECT_EQ(made->y2, 3) << "read from the style too";
    // Margins missing from the new table go back to 0 instead of keeping the values of the first
    // load.
    withChain("{w = 20, h = 10}", [&](const StyleChain& chain) { made->loadFromTable(chain); });
    EXPECT_EQ(made->x1, 0);
    EXPECT_EQ(made->y2, 0);

    // This margin is set on the field and is in no table, so the copy can only have it from the
    // object itself.
    made->x2 = 6;
    const auto copy = makeTiledObject(context, {}, {});
    made->copyInto(*copy);
    EXPECT_EQ(copy->x2, 6);
    EXPECT_EQ(copy->w, 20);
    EXPECT_EQ(copy->h, 10);
}

}  // namespace
}  // namespace kestrel::games::zephyr::test
