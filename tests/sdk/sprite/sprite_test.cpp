/*
 * Draws small trees of sprites into a renderer that records its calls, and compares those calls,
 * not pixels, with worked numbers. Every test starts with a bare root and an empty renderer from
 * the fixture, and hangs its own children below that root. Most textures carry the name of their
 * sprite, so the list of drawn paths reads as the order of drawing. The other tests ask the tree
 * directly for bounds, hits, opacity and its text dump.
 */
#include "sdk/sprite/sprite.h"

#include <gtest/gtest.h>

#include "gfx/sprite_sheet.h"
#include "gfx/text/font_cache.h"
#include "gfx/text/layout.h"
#include "gfx/texture_cache.h"
#include "sdk/sprite/text_sprite.h"
#include "support/assets/test_assets.h"
#include "support/gfx/images.h"
#include "support/gfx/recording_renderer.h"
#include "support/gfx/sheet_writer.h"
#include "support/gfx/test_fonts.h"

namespace kestrel::test {
namespace {

using gfx::PointF;
using gfx::RectF;
using sdk::Sprite;
using Names = std::vector<std::string>;

/// The sprite shows a texture of its own name.
Sprite* add(Sprite& parent, int layer, const std::string& name) {
    // The parent owns the child; the returned pointer only observes it and stays good while the
    // child is in the tree.
    Sprite* child = parent.addChild(std::make_unique<Sprite>(layer, name));
    // A texture of 10 by 6 around a centred anchor gives bounds from (-5, -3) to (5, 3), on which
    // the tests below rely.
    child->texture = fakeTexture(10, 6, name);
    return child;
}

// Three frames of 20 by 10 in one row, each with its anchor at (5, 2), so the last frame begins at
// x = 40 in the sheet.
std::shared_ptr<gfx::SpriteSheet> threeFrames() {
    return std::make_shared<gfx::SpriteSheet>(
        gfx::SpriteSheet{fakeTexture(60, 10, "sheet"), frameRow(3, 20, 10, 5, 2)});
}

class Sprites : public testing::Test {
protected:
    // Clears the earlier calls first, so the result and `renderer.calls` describe a single pass.
    // Tests read details from `calls` afterwards.
    Names drawn() {
        renderer.calls.clear();
        root.draw(renderer, {});
        return renderer.drawnPaths();
    }

    RecordingRenderer renderer;
    Sprite root{0, "root"};
};

TEST_F(Sprites, DrawByLayerThenInTheOrderOfAdding) {
    root.texture = fakeTexture(1, 1, "root");
    add(root, 2, "a");
    Sprite* b = add(root, 0, "b");
    add(root, 2, "c");
    add(root, -1, "d");
    Sprite* x = add(*b, 0, "x");
    add(*b, 1, "y");
    // A negative layer goes behind the parent's own image: d at -1 comes before root. The children
    // of b are drawn with b, before its next sibling.
    EXPECT_EQ(drawn(), (Names{"d", "root", "b", "x", "y", "a", "c"}));

    // A new layer alone moves nothing; the order changes at `sortChildren`, which also sorts the
    // levels below, as y and x show. The sort is stable: b, now on layer 2 like a and c, stays
    // ahead of them.
    b->setLayer(2);
    x->setLayer(5);
    EXPECT_EQ(drawn(), (Names{"d", "root", "b", "x", "y", "a", "c"}));
    root.sortChildren();
    EXPECT_EQ(drawn(), (Names{"d", "root", "b", "y", "x", "a", "c"}));

    const std::unique_ptr<Sprite> detached = root.detachChild(b);
    EXPECT_EQ(detached->parent(), nullptr);
    EXPECT_EQ(root.detachChild(b), nullptr);
    EXPECT_EQ(drawn(), (Names{"d", "root", "a", "c"}));
}

TEST_F(Sprites, AChildAddedAfterALayerChangeGoesBehindItsEquals) {
    add(root, 0, "a");
    Sprite* b = add(root, 0, "b");
    add(root, 1, "c");
    // The list now holds layers 0, 9, 1 and is out of order. A search from the front for the first
    // higher layer would stop at b and put d before c, its elder on layer 1.
    b->setLayer(9);
    add(root, 1, "d");
    root.sortChildren();
    EXPECT_EQ(drawn(), (Names{"a", "c", "d", "b"}));
}

TEST_F(Sprites, ShowTheirFrameOrElseTheirTexture) {
    Sprite* sprite = add(root, 0, "own");
    sprite->setSheet(threeFrames());
    // A frame past the end shows the last one: 7 becomes 2, whose source begins at 2 * 20 = 40.
    sprite->frame = 7;
    EXPECT_EQ(drawn(), Names{"sheet"});
    EXPECT_EQ(renderer.calls[0].source, (RectF{40, 0, 20, 10}));
    EXPECT_EQ(sprite->bounds(), (RectF{-5, -2, 20, 10}));

    // A negative frame falls back to the sprite's own texture, even though a sheet is set.
    sprite->frame = -1;
    EXPECT_EQ(drawn(), Names{"own"});
    EXPECT_EQ(renderer.calls[0].destination, (RectF{-5, -3, 10, 6}));
    sprite->topLeftAnchor = true;
    EXPECT_EQ(sprite->bounds(), (RectF{0, 0, 10, 6}));
}

TEST_F(Sprites, InheritPlaceScaleTurnAndAlphaButNotTint) {
    root.rotation = 90;
    root.tint = {0, 0, 0, 0};
    Sprite* sprite = add(root, 0, "a");
    sprite->setSheet(threeFrames());
    sprite->setPosition({10, 0});
    sprite->scale = -1.5F;
    sprite->rotation = 5;
    sprite->alpha = 0.5F;
    sprite->tint = {1, 0, 1, 0.5F};
    sprite->flipX = true;
    // The parent state is place (100, 200), scale 2, no turn and alpha 0.5. The child's (10, 0) is
    // doubled and turned by root's 90 degrees to (0, 20), so its anchor lands on (100, 220).
    root.draw(renderer, {100, 200, 2, 0, 0.5F});

    const DrawCall& call = renderer.calls.at(0);
    EXPECT_EQ(call.destination, (RectF{100 - 45, 220 - 6, 60, 30}));
    // The scale is 2 * -1.5 = -3: its size makes 60 by 30 of the frame, and its sign adds half a
    // turn, 90 + 5 + 180 = 275. The anchor (5, 2) becomes (15, 6), and the flip mirrors it to 60 -
    // 15 = 45.
    EXPECT_EQ(call.pivot, (PointF{45, 6}));
    EXPECT_EQ(call.rotation, 275);
    // Alpha is 0.5 * 0.5 * 0.5 = 0.125. Root's zero tint would have made it 0 if tints were
    // inherited.
    EXPECT_EQ(call.color, (gfx::Color{1, 0, 1, 0.125F}));
    EXPECT_TRUE(call.flipX);
}

TEST_F(Sprites, AreHitInsideTheirScaledRectangle) {
    Sprite* sprite = add(root, 0, "a");
    sprite->scale = 2;
    // At scale 2 the rectangle runs from (-10, -6) to (10, 6). Its left and top edges belong to
    // it, its right edge does not.
    EXPECT_TRUE(sprite->hitTest({-10, -6}));
    EXPECT_FALSE(sprite->hitTest({10, 0}));
    sprite->scale = -1;
    EXPECT_FALSE(sprite->hitTest({0, 0}));
}

TEST_F(Sprites, OpacityAddsUpOverTheSubtree) {
    TestAssets assets;
    gfx::TextureCache textures(assets.store(), nullptr);
    root.texture = textures.createFromPixels("$faint", solidImage(4, 4, {0, 0, 0, 51}));
    add(root, 0, "")->tint.a = 0.5F;
    // Alpha 51 of 255 is 0.2, and the child covers half of what is left: 1 - 0.8 * 0.5 = 0.6. At x
    // = 4 root's 4 by 4 image has ended and the child's 0.5 remains.
    EXPECT_FLOAT_EQ(root.alphaAt({0, 0}, {}, textures), 0.6F);
    EXPECT_FLOAT_EQ(root.alphaAt({4, 0}, {}, textures), 0.5F);
    // 0.6 * 255 = 153 is the highest threshold that passes. A threshold of 0 passes even where
    // nothing is drawn.
    EXPECT_TRUE(root.isOpaqueAt({0, 0}, textures, 153));
    EXPECT_FALSE(root.isOpaqueAt({0, 0}, textures, 154));
    EXPECT_TRUE(root.isOpaqueAt({99, 0}, textures, 0));
    root.visible = false;
    EXPECT_EQ(root.alphaAt({0, 0}, {}, textures), 0);
}

TEST_F(Sprites, HiddenAndRemovedOnesAreOnlyInTheDump) {
    Sprite* hidden = add(root, 3, "");
    hidden->visible = false;
    hidden->setPosition({1.26F, -0.04F});
    hidden->texture = nullptr;
    add(*hidden, 0, "coin1")->texture->path = "$logo";
    Sprite* removed = add(root, 4, "coin2");
    removed->removeSprite();
    Sprite* shown = add(root, 5, "coin3");
    shown->setSheet(threeFrames());
    shown->frame = 7;

    EXPECT_EQ(drawn(), Names{"sheet"});
    EXPECT_FALSE(removed->hitTest({0, 0}));
    // Only coin3 counts: coin1 sits below a hidden sprite and coin2 is removed.
    EXPECT_EQ(root.countNamed("coin"), 1);
    EXPECT_EQ(root.countNamed("coin33"), 0);
    std::string dump;
    root.dumpTree(dump, 0);
    // Numbers are rounded to one decimal without a negative zero, so -0.04 prints as 0.0. An empty
    // name prints as a dash, and frame 7 of three as 2/3, the one that is shown.
    EXPECT_EQ(dump,
              "sprite root layer=0 pos=0.0,0.0 scale=1.0 frame=0/0 alpha=1.0 tint=1.0,1.0,1.0,1.0\n"
              "  sprite - layer=3 pos=1.3,0.0 scale=1.0 frame=0/0 alpha=1.0 tint=1.0,1.0,1.0,1.0 hidden\n"
              "    sprite coin1 layer=0 pos=0.0,0.0 scale=1.0 frame=0/1 alpha=1.0 tint=1.0,1.0,1.0,1.0 tex=$logo:10x6\n"
              "  sprite coin2 layer=4 pos=0.0,0.0 scale=1.0 frame=0/1 alpha=1.0 tint=1.0,1.0,1.0,1.0 removed\n"
              "  sprite coin3 layer=5 pos=0.0,0.0 scale=1.0 frame=2/3 alpha=1.0 tint=1.0,1.0,1.0,1.0\n");
}

TEST_F(Sprites, TextIsMovedByItsAlignmentButNotTurned) {
    gfx::text::FontCache fonts(nullptr, &renderer);
    gfx::text::FontCache::install(&fonts);
    // The glyph's image begins at (1, 4) in the text's box.
    auto layout = gfx::text::layoutText("a", {blockFont(), 25}, 200, 40);
    auto* text = root.addChild(std::make_unique<sdk::TextSprite>(0, "", std::move(layout), 0, 200, 40));
    text->setPosition({300, 100});
    text->tint.a = 0.5F;
    root.rotation = 90;
    root.scale = 2;
    // The position (300, 100) at root's scale 2 is (600, 200), which 15 leaves alone. 2 | 4 takes
    // off the full width and half the height of the doubled 400 by 80 box, giving (200, 160); 1 |
    // 8 takes off half the width and the full height. The glyph's (1, 4) is then added unscaled,
    // and root's turn moves nothing.
    const std::pair<int, PointF> cases[] = {{2 | 4, {201, 164}}, {1 | 8, {401, 124}}, {15, {601, 204}}};
    for (const auto& [align, corner] : cases) {
        text->align = align;
        drawn();
        EXPECT_EQ(renderer.calls.at(0).vertices.at(0).position, corner) << align;
        EXPECT_EQ(renderer.calls[0].vertices[0].color.a, 0.5F);
    }

    // A text without a layout draws nothing itself, but its children are still drawn.
    text->layout.reset();
    add(*text, 0, "child");
    EXPECT_EQ(drawn(), Names{"child"});
    EXPECT_EQ(renderer.calls.size(), 1U);
}

}  // namespace
}  // namespace kestrel::test
