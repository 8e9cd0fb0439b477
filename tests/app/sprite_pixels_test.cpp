/*
 * Draws one sprite on a headless canvas and compares the screenshot with expected colours and with
 * the sprite's own hit test. The fixture's sprite stands at (100, 100); a test gives it a texture
 * or a sheet frame, sets its pose and calls picture(). The hit test reads the same texture cache,
 * so both answers come from the same image.
 */
#include <gtest/gtest.h>

#include "gfx/sprite_sheet.h"
#include "gfx/texture_cache.h"
#include "sdk/sprite/sprite.h"
#include "support/assets/test_assets.h"
#include "support/gfx/images.h"
#include "support/platform/headless_canvas.h"

namespace kestrel::test {
namespace {

constexpr Rgba kGrey{128, 128, 128, 255};

/// A white margin of 16 pixels, then a frame of 40 by 20: red and green above, blue and a hole below.
Rgba sheetPixel(int x, int y) {
    // No test expects white, so a frame cut from the wrong part of the sheet shows up.
    if (x < 16) return kOpaqueWhite;
    if (y < 10) return x < 36 ? kRed : kGreen;
    return x < 36 ? kBlue : kClear;
}

class SpritePixels : public testing::Test {
protected:
    SpritePixels() { sprite.setPosition({100, 100}); }

    void showFrame(const gfx::SpriteFrame& frame) {
        assets.write("sheet.png", gfx::encodePng(paintImage(56, 20, sheetPixel)));
        sprite.setSheet(std::make_shared<gfx::SpriteSheet>(gfx::SpriteSheet{textures.loadTexture("sheet"), {frame}}));
    }

    gfx::ImageData picture(const gfx::RectI& clip = gfx::kCanvasRect) {
        return canvas.render([&](gfx::Renderer& renderer) {
            const gfx::ScopedClip scope(renderer, clip);
            sprite.draw(renderer, {});
        });
    }

    bool isOpaqueAt(int x, int y) {
        // Asks at the centre of the pixel. The limit of 128 still takes in the grey of the mask,
        // which is exactly 128.
        return sprite.isOpaqueAt(gfx::toPointF(x, y) + gfx::PointF{0.5F, 0.5F}, textures, 128);
    }

    /// Within one pixel of the sprite's image, however large that is drawn.
    bool isAtAnEdge(int x, int y) {
        // At scale 2 an image pixel covers two screen pixels, so the neighbours looked at are 2
        // away. A negative scale counts by its size.
        const int reach = saturate(std::abs(sprite.scale));
        for (const int dy : {-reach, 0, reach}) {
            for (const int dx : {-reach, 0, reach}) {
                if (isOpaqueAt(x + dx, y + dy) != isOpaqueAt(x, y)) return true;
            }
        }
        return false;
    }

    HeadlessCanvas canvas;
    TestAssets assets;
    gfx::TextureCache textures{assets.store(), &canvas.renderer()};
    sdk::Sprite sprite{0, ""};
};

TEST_F(SpritePixels, AJpegShowsThroughItsMask) {
    // The mask has three bands of 10 columns: full, half and nothing.
    const auto bands = [](int x, int) { return x < 10 ? kOpaqueWhite : x < 20 ? kGrey : kOpaqueBlack; };
    assets.write("a.jpg", encodeJpeg(solidImage(30, 8, {200, 100, 0, 255})));
    assets.write("a.mask.png", gfx::encodePng(paintImage(30, 8, bands)));
    sprite.texture = textures.loadTexture("a");
    sprite.topLeftAnchor = true;

    const gfx::ImageData shot = picture();
    // The image starts at x = 100. Half of (200, 100, 0) over black gives (100, 50, 0) from 110
    // on, and from 120 the mask hides it. The tolerance below allows for the loss in the JPEG.
    const std::pair<int, Rgba> columns[] = {{99, kOpaqueBlack},        {100, {200, 100, 0, 255}},
                                            {109, {200, 100, 0, 255}}, {110, {100, 50, 0, 255}},
                                            {119, {100, 50, 0, 255}},  {120, kOpaqueBlack}};
    for (const auto& [x, color] : columns) {
        EXPECT_LE(colorDistance(pixelAt(shot, x, 104), color), 3) << x;
        EXPECT_EQ(isOpaqueAt(x, 104), color != kOpaqueBlack) << x;
    }
}

TEST_F(SpritePixels, AFrameIsFlippedThenTurnedAboutItsAnchorAndClipped) {
    // The frame reaches 10 pixels past the image. A point (u, v) of it lands on (105 - v, 110 - u).
    showFrame({16, 0, 50, 20, 10, 5});
    sprite.flipX = true;
    sprite.rotation = 90;
    const gfx::ImageData shot = picture({0, 0, 800, 105});
    // The centre of pixel (103, 71) is the frame's point (38.5, 1.5), which is green. (90, 80) is
    // the hole and (100, 69) lies at u = 40.5, just past the image. (100, 105) would be red but
    // for the clip, which ends at y = 105.
    const std::tuple<int, int, Rgba> pixels[] = {
        {104, 104, kRed},         {96, 92, kRed},          {103, 71, kGreen},      {96, 88, kGreen},
        {86, 104, kBlue},         {93, 92, kBlue},         {90, 80, kOpaqueBlack}, {100, 105, kOpaqueBlack},
        {105, 100, kOpaqueBlack}, {84, 100, kOpaqueBlack}, {100, 69, kOpaqueBlack}};
    for (const auto& [x, y, color] : pixels) EXPECT_EQ(pixelAt(shot, x, y), color) << x << "," << y;
}

TEST_F(SpritePixels, HitTestAgreesWithThePictureAwayFromEdges) {
    // The software renderer moves turned corners to whole window pixels, which at scale 1 would use up the margin.
    canvas.window().resize(2 * gfx::kCanvasWidth, 2 * gfx::kCanvasHeight);
    canvas.window().pollEvents();
    showFrame({16, 0, 50, 20, 10, 5});
    // Scale, rotation and horizontal flip.
    const std::tuple<float, float, bool> poses[] = {
        {1, 0, false}, {1, 0, true}, {1, 90, true}, {-1, 30, false}, {2, -50, true}};
    for (const auto& pose : poses) {
        std::tie(sprite.scale, sprite.rotation, sprite.flipX) = pose;
        const gfx::ImageData shot = picture();
        int drawnPixels = 0;
        int disagreements = 0;
        // No corner is more than about 34 pixels from the anchor, or 67 at scale 2, so a margin of
        // 75 on each side holds every pose.
        for (int y = 25; y < 175; ++y) {
            for (int x = 25; x < 175; ++x) {
                // The window is twice the canvas size, so canvas pixel (x, y) is read at (2x, 2y).
                const auto [red, green, blue, alpha] = pixelAt(shot, 2 * x, 2 * y);
                const bool drawn = red + green + blue >= 128;
                drawnPixels += drawn ? 1 : 0;
                disagreements += drawn != isOpaqueAt(x, y) && !isAtAnEdge(x, y) ? 1 : 0;
            }
        }
        // The image has 40 * 20 = 800 pixels, of which the hole takes 200. Without this check, a
        // sprite that is neither drawn nor hit would pass with no disagreements.
        EXPECT_NEAR(static_cast<float>(drawnPixels) / (sprite.scale * sprite.scale), 600, 40) << sprite.rotation;
        EXPECT_EQ(disagreements, 0) << sprite.rotation;
    }
}

}  // namespace
}  // namespace kestrel::test
