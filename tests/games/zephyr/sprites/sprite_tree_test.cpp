/*
 * Checks sprites as a tree, mostly without a scene: child order, drawing, placement, hit searches,
 * bounds and copying. Most tests build a small tree, draw it into a recorder and compare textures
 * or vertices, while others ask for bounds or hits directly. Drawing and searching mirror each
 * other: what is drawn last is found first. The expected numbers rest on the pictures' sizes,
 * 20x10 for red.png, 8x8 for blue.png and 10x10 for half.png, placed around the sprite's position
 * unless it has a registration point.
 */
#include <cmath>

#include "sprite_fixture.h"

namespace kestrel::games::zephyr::test {
namespace {

using testing::ElementsAre;

class SpriteTree : public testing::Test, public SpriteFixture {
protected:
    std::vector<std::string> childNames(const VSprite& parent) {
        std::vector<std::string> names;
        for (const auto& child : parent.children) names.push_back(child->name);
        return names;
    }
};

TEST_F(SpriteTree, KeepsChildrenInStableLayerOrder) {
    const auto root = sprite("root");
    const auto a = sprite("a");
    const auto b = sprite("b");
    const auto c = sprite("c");
    // Set before addChild, which reads the layer to find the child's place; a child that is
    // already attached goes through setLayer, which sorts it anew.
    c->layer = -1;
    root->addChild(a);
    root->addChild(b);
    root->addChild(c);
    EXPECT_THAT(childNames(*root), ElementsAre("c", "a", "b"));
    root->addChild(a);  // moves behind its equals
    EXPECT_THAT(childNames(*root), ElementsAre("c", "b", "a"));
    b->setLayer(5);
    EXPECT_THAT(childNames(*root), ElementsAre("c", "a", "b"));

    const auto other = sprite("other");
    // Adding a child elsewhere takes it from its former parent, so a sprite never sits in both
    // lists.
    other->addChild(a);
    EXPECT_THAT(childNames(*root), ElementsAre("c", "b"));
    EXPECT_EQ(a->parent, other.get());
    EXPECT_EQ(root->findByName("b"), b.get());
    EXPECT_EQ(root->findByName("a"), nullptr);
}

TEST_F(SpriteTree, DrawsUnderLayersBeforeTheImageAndTheRestAfter) {
    const auto root = sprite("root", "red.png");
    const auto under = sprite("under", "blue.png");
    under->layer = -1;
    const auto over = sprite("over", "half.png");
    // Added in the opposite order to the drawing, so only the layers can put blue.png first.
    root->addChild(over);
    root->addChild(under);
    root->draw(recorder, {});
    EXPECT_THAT(drawnTextures(), ElementsAre("blue.png", "red.png", "half.png"));

    root->visible = false;
    root->draw(recorder, {});
    // Empty only because the earlier drawnTextures call also cleared what had been recorded.
    EXPECT_TRUE(drawnTextures().empty());
}

TEST_F(SpriteTree, PlacesTheImageAroundItsRegistrationPoint) {
    const auto root = sprite("root", "red.png", 100, 50);
    root->scaleX = 2;
    root->draw(recorder, {});
    const auto calls = takeGeometry();
    ASSERT_EQ(calls.size(), 1U);
    // 20x10 about its centre, twice as wide.
    EXPECT_EQ(calls[0].vertices[0].position, (gfx::PointF{80, 45}));
    EXPECT_EQ(calls[0].vertices[2].position, (gfx::PointF{120, 55}));
    // A depth of 0 measures the sprite's own image alone, while -1 takes in its children too.
    EXPECT_EQ(root->bounds({}, 0), (gfx::RectF{80, 45, 40, 10}));
}

TEST_F(SpriteTree, RotatesAboutAPivotStoredInItsRotation) {
    // A quarter turn about the image's top-left corner, as object loaders store it.
    const auto root = sprite("root", "red.png", 100, 100);
    root->hasRegPoint = true;
    // Points are multiplied as rows, so (x, y) becomes (-y, x): the top-right corner (20, 0) goes
    // to (0, 20), and (20, 10) goes to (-10, 20). Moved by (100, 100), the image spans x 90 to 100
    // and y 100 to 120.
    root->rotation = Mat3{{0, 1, 0, -1, 0, 0, 0, 0, 1}};
    root->matrixDirty = true;
    root->draw(recorder, {});
    const auto calls = takeGeometry();
    ASSERT_EQ(calls.size(), 1U);
    const gfx::PointF topRight = calls[0].vertices[1].position;  // (20, 0) before the turn
    EXPECT_NEAR(topRight.x, 100, 1e-4);
    EXPECT_NEAR(topRight.y, 120, 1e-4);
    EXPECT_EQ(root->bounds({}, 0), (gfx::RectF{90, 100, 10, 20}));
}

TEST_F(SpriteTree, MirrorsChildrenImagesButNotTheirPlaces) {
    const auto root = sprite("root", "red.png", 100, 100);
    const auto child = sprite("child", "blue.png", 30, 0);
    const auto unmirrored = sprite("unmirrored", "blue.png", 0, 30);
    // Its own flip and its parent's cancel out, so it is drawn unmirrored.
    unmirrored->hflip = true;
    root->addChild(child);
    root->addChild(unmirrored);
    root->hflip = true;
    root->draw(recorder, {});
    const auto calls = takeGeometry();
    ASSERT_EQ(calls.size(), 3U);
    // Vertex 0 is the left corner and vertex 1 the right one, so a larger texture x on the left
    // means a mirrored image.
    const auto mirrored = [](const DrawCall& call) {
        return call.vertices[0].texCoord.x > call.vertices[1].texCoord.x;
    };
    EXPECT_TRUE(mirrored(calls[0]));
    EXPECT_TRUE(mirrored(calls[1]));
    EXPECT_FALSE(mirrored(calls[2]));
    // The child stays to the right of its parent.
    EXPECT_EQ(calls[1].vertices[0].position, (gfx::PointF{126, 96}));
}

TEST_F(SpriteTree, DrawsAdditivelyOnlyWhereItsOwnBlendAsks) {
    const auto root = sprite("root", "red.png");
    root->blend = kAdditiveBlend;
    const auto plain = sprite("plain", "blue.png");
    const auto glowing = sprite("glowing", "half.png");
    glowing->blend = kAdditiveBlend;
    const auto other = sprite("other", "blue.png");
    // A blend value other than the additive one is drawn as normal.
    other->blend = 3;
    root->addChild(plain);
    root->addChild(glowing);
    root->addChild(other);
    root->draw(recorder, {});
    std::vector<gfx::BlendMode> blends;
    for (const DrawCall& call : takeGeometry()) blends.push_back(call.blend);
    EXPECT_THAT(blends, ElementsAre(gfx::BlendMode::Additive, gfx::BlendMode::Normal, gfx::BlendMode::Additive,
                                    gfx::BlendMode::Normal));
}

TEST_F(SpriteTree, HitsOpaquePixelsAndTheRectangleOnRequest) {
    const auto half = sprite("half", "half.png", 50, 50);  // covers 45..54, opaque from x 50
    const SpriteDrawState identity;
    // The hit test takes the state that already includes the sprite's own transform, not its
    // parent's.
    const SpriteDrawState own = half->combineState(identity);
    const struct {
        PointI point;
        int threshold;
        bool hit;
    } cases[] = {
        {{46, 50}, -1, true},  {{46, 50}, 1, false}, {{52, 50}, 1, true},
        {{55, 50}, -1, false}, {{52, 44}, 1, false}, {{52, 54}, 1, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(half->hitTestSelf(c.point, own, c.threshold), c.hit) << c.point.x << "," << c.point.y;
    }
    // Half of a full alpha of 255 is about 127, below the 200 asked for. The state was combined
    // before this change, so the tint has to be read from the sprite itself.
    half->tint.a = 0.5F;
    EXPECT_FALSE(half->hitTestSelf({52, 50}, own, 200));
    half->hflip = true;  // now the left half is opaque
    EXPECT_TRUE(half->hitTestSelf({46, 50}, half->combineState(identity), 1));
    // A sprite without width cannot be hit, not even by the rectangle test.
    half->scaleX = 0;
    half->matrixDirty = true;
    EXPECT_FALSE(half->hitTestSelf({50, 50}, half->combineState(identity), -1));
}

TEST_F(SpriteTree, FindsTheLastDrawnSpriteAndLetsLeavesStandForTheirParent) {
    SpriteScene scene(context);
    const auto root = sprite("root", "red.png", 50, 50);
    const auto front = sprite("front", "blue.png");
    const auto back = sprite("back", "blue.png");
    back->layer = -1;
    root->addChild(back);
    root->addChild(front);
    // Joining the scene gives the sprites the place where a search leaves its trace, checked
    // further down.
    scene.addSprite(root);
    EXPECT_EQ(root->findAt({50, 50}, {}, 1), front);
    EXPECT_EQ(root->findAt({42, 50}, {}, 1), root);
    front->visible = false;
    EXPECT_EQ(root->findAt({50, 50}, {}, 1), root);  // the image before the under-layer

    // The root's own image no longer takes part in searches or bounds, but its children still do.
    root->selfDrawn = false;
    EXPECT_EQ(root->findAt({50, 50}, {}, 1), back);
    // A leaf is never the result itself: a hit on it returns its parent, and the trace names that
    // parent too.
    back->leaf = true;
    scene.traceSet = false;
    EXPECT_EQ(root->findAt({50, 50}, {}, 1), root);
    EXPECT_TRUE(scene.traceSet);
    EXPECT_EQ(scene.traceName, "root");
    EXPECT_EQ(root->bounds({}, 0), (gfx::RectF{}));
    EXPECT_EQ(root->bounds({}, -1), (gfx::RectF{46, 46, 8, 8}));
}

TEST_F(SpriteTree, JoinsAFlatChildIntoItsParentsBounds) {
    // Only a box that is flat both ways is empty: a child squashed to a line still reaches out.
    const auto root = sprite("root", "blue.png", 50, 50);
    const auto line = sprite("line", "blue.png", 40, 0);
    line->scaleX = 0;
    root->addChild(line);
    // The line stands at x 50 + 40 = 90, so the joined box runs from 46 to 90, which is 44 wide.
    EXPECT_EQ(root->bounds({}, -1), (gfx::RectF{46, 46, 44, 8}));
    line->scaleY = 0;
    // The matrix was already built for the last bounds call, so the new scale has to mark it as
    // out of date.
    line->matrixDirty = true;
    EXPECT_EQ(root->bounds({}, -1), (gfx::RectF{46, 46, 8, 8}));
}

TEST_F(SpriteTree, NamesCopiesThatHaveNoNameOfTheirOwn) {
    const auto button = sprite("btn", "red.png", 3, 4);
    button->layer = 2;
    button->tint = {0.5F, 0.5F, 0.5F, 1};
    const auto first = sprite("");
    const auto second = sprite("");
    const auto named = sprite("kept");
    button->copyInto(*first);
    // A copy that keeps its own name uses up no number, so the next unnamed one is 02 and not 03.
    button->copyInto(*named);
    button->copyInto(*second);
    EXPECT_EQ(first->name, "btn(copy 01)");
    EXPECT_EQ(second->name, "btn(copy 02)");
    EXPECT_EQ(named->name, "kept");
    EXPECT_EQ(first->layer, 2);
    EXPECT_EQ(first->x, 3);
    EXPECT_EQ(first->tint, button->tint);
    EXPECT_EQ(first->image, nullptr);
}

TEST_F(SpriteTree, NeedsASharedOwnerForHitSearches) {
    // On the stack no shared pointer owns it, so the sprite cannot hand out a pointer to itself.
    VSprite loose(context, "loose");
    EXPECT_THROW(loose.findAt({0, 0}, {}, 1), std::bad_weak_ptr);
    EXPECT_THROW(loose.sendMouseEvent(MouseEvent::kPress, {}), std::bad_weak_ptr);
}

}  // namespace
}  // namespace kestrel::games::zephyr::test
