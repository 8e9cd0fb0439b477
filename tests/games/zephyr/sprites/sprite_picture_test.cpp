#include "base/files.h"
#include "sprite_fixture.h"
#include "support/base/project_paths.h"
#include "support/platform/headless_canvas.h"

namespace kestrel::games::zephyr::test {
namespace {

using kestrel::test::Rgba;

/// A base of its own, because the canvas must outlive the fixture's textures.
struct Canvas {
    kestrel::test::HeadlessCanvas canvas;
};

/// Draws a scene with the real renderer; the picture is also left as screenshots/zephyr_sprites.png.
class SpritePicture : public testing::Test, public Canvas, public SpriteFixture {
protected:
    SpritePicture() : SpriteFixture(&canvas.renderer()), scene(context) {
        using namespace kestrel::test;
        // An arrow pointing right: white shaft on the left, green head on the right.
        assets.write("arrow.png", gfx::encodePng(paintImage(40, 20, [](int x, int y) {
                         if (x < 20) return y >= 7 && y < 13 ? kOpaqueWhite : kClear;
                         return std::abs(y - 10) <= 40 - x ? kGreen : kClear;
                     })));
        assets.write("square.png", solidPng(40, 40, kOpaqueWhite));
    }

    void shoot() {
        picture = canvas.render([this](gfx::Renderer& renderer) { scene.draw(renderer, 0, 0, 1); });
        EXPECT_TRUE(replaceFile(kestrel::test::buildPath("screenshots/zephyr_sprites.png"), gfx::encodePng(picture)));
    }

    testing::AssertionResult shows(int x, int y, Rgba expected) const {
        const Rgba actual = kestrel::test::pixelAt(picture, x, y);
        if (kestrel::test::colorDistance(actual, expected) <= 3) return testing::AssertionSuccess();
        return testing::AssertionFailure() << testing::PrintToString(actual);
    }

    SpriteScene scene;
    gfx::ImageData picture;
};

TEST_F(SpritePicture, ShowsLayersMirrorsPivotRotationBlendAndTint) {
    // Two arrows: the second mirrored, so it points left.
    const auto right = sprite("right", "arrow.png", 100, 100);
    const auto left = sprite("left", "arrow.png", 100, 140);
    left->hflip = true;
    // A quarter turn about the arrow's top-left corner: it points down from (300, 100).
    const auto down = sprite("down", "arrow.png", 300, 100);
    down->hasRegPoint = true;
    down->rotation = Mat3{{0, 1, 0, -1, 0, 0, 0, 0, 1}};
    down->matrixDirty = true;
    // Red under a blue that is added on top: their overlap turns magenta.
    const auto red = sprite("red", "square.png", 500, 120);
    red->tint = {1, 0, 0, 1};
    const auto blue = sprite("blue", "square.png", 20, 20);
    blue->tint = {0, 0, 1, 1};
    blue->blend = kAdditiveBlend;
    red->addChild(blue);
    // A parent tinted toward blue by half, which its child shares; the child sits under its parent's image.
    const auto grey = sprite("grey", "square.png", 650, 120);
    const auto under = sprite("under", "square.png", 20, 20);
    under->layer = -1;
    under->tint = {0, 1, 0, 1};
    grey->addChild(under);
    const auto tint = std::make_shared<TintEffect>(gfx::Color{0, 0, 1, 1}, 0.5F, 0, 0);
    grey->addEffect(tint);
    tint->update(0);
    for (const auto& root : {right, left, down, red, grey}) scene.addSprite(root);
    shoot();

    EXPECT_TRUE(shows(110, 100, kestrel::test::kGreen));       // the head of the arrow to the right
    EXPECT_TRUE(shows(90, 100, kestrel::test::kOpaqueWhite));  // its shaft
    EXPECT_TRUE(shows(90, 140, kestrel::test::kGreen));        // the mirrored one
    EXPECT_TRUE(shows(110, 140, kestrel::test::kOpaqueWhite));
    EXPECT_TRUE(shows(290, 130, kestrel::test::kGreen));  // turned: the head below the pivot
    EXPECT_TRUE(shows(290, 105, kestrel::test::kOpaqueWhite));
    EXPECT_TRUE(shows(490, 110, kestrel::test::kRed));
    EXPECT_TRUE(shows(510, 130, (Rgba{255, 0, 255, 255})));
    EXPECT_TRUE(shows(530, 150, kestrel::test::kBlue));
    EXPECT_TRUE(shows(640, 110, (Rgba{128, 128, 255, 255})));  // the tinted parent
    EXPECT_TRUE(shows(660, 130, (Rgba{128, 128, 255, 255})));  // the parent over its child
    EXPECT_TRUE(shows(680, 150, (Rgba{0, 128, 128, 255})));    // the green child, tinted too
}

}  // namespace
}  // namespace kestrel::games::zephyr::test
