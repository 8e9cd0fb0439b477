/*
 * Draws the built-in test scenes on a headless canvas and probes single pixels for their colours.
 * The probes are given in canvas coordinates, and expectPixels() turns them into window pixels, so
 * one list serves windows of different sizes. The images and the font come from files that the
 * fixture puts into its own asset tree.
 */
#include "app/test_scenes.h"

#include <gtest/gtest.h>

#include "gfx/text/font_cache.h"
#include "gfx/texture_cache.h"
#include "support/assets/test_assets.h"
#include "support/gfx/images.h"
#include "support/gfx/test_fonts.h"
#include "support/platform/headless_canvas.h"

namespace kestrel::test {
namespace {

constexpr Rgba kBackground{24, 24, 40, 255};
// The background plus (100, 50, 0), channel by channel.
constexpr Rgba kAddedBrown{124, 74, 40, 255};

struct Probe {
    int x;
    int y;
    Rgba color;
};

class TestScenes : public testing::Test {
protected:
    void expectPixels(const std::function<void(gfx::Renderer&)>& draw, std::initializer_list<Probe> probes) {
        const gfx::ImageData shot = canvas.render(draw);
        // In a window of 1800 by 1200 the scale is 2 and the picture is 1600 wide, which leaves
        // 100 at each side. The probe (102, 410) is then read at (304, 820).
        const gfx::PointF origin = canvas.renderer().presentationOrigin();
        const float scale = canvas.renderer().outputScale();
        for (const auto& [x, y, color] : probes) {
            const gfx::PointF at = origin + gfx::toPointF(x, y) * scale;
            EXPECT_LE(colorDistance(pixelAt(shot, saturate(at.x), saturate(at.y)), color), 2) << x << "," << y;
        }
    }

    HeadlessCanvas canvas;
    TestAssets assets{
        {"image/checker.png", gfx::encodePng(paintImage(64, 64, [](int x, int) { return x < 32 ? kRed : kClear; }))},
        {"image/quads.png", solidPng(2, 2, kBlue)},
        {"image/white.png", solidPng(2, 2)},
        {"fonts/default.mvec", blockFontFile()}};
    // Uses the store and the renderer above, so it has to be declared after them and is destroyed
    // before them.
    gfx::TextureCache textures{assets.store(), &canvas.renderer()};
};

TEST_F(TestScenes, TexturedQuadsKeepTheirPlacesInAScaledAndLetterboxedWindow) {
    const app::TestSceneTextures loaded = app::loadTestSceneTextures(textures);
    for (const auto& [width, height] : {std::pair(800, 600), std::pair(1800, 1200)}) {
        canvas.window().resize(width, height);
        // The new size counts only once the window's events have been handled.
        canvas.window().pollEvents();
        // Both heights are multiples of 600, so the division is exact: 1 and 2.
        ASSERT_EQ(canvas.renderer().outputScale(), height / 600);
        // (370, 420) is half white over the background: (24 + 255) / 2 gives 139 and (40 + 255) /
        // 2 gives 147.
        expectPixels([&](gfx::Renderer& renderer) { app::drawTestScene(renderer, loaded); },
                     {{102, 410, kRed},
                      {140, 410, kBackground},
                      {102, 490, kBackground},
                      {134, 490, kRed},
                      {162, 490, kRed},
                      {166, 490, kBackground},
                      {230, 430, kBlue},
                      {320, 420, {255, 128, 0, 255}},
                      {370, 420, {139, 139, 147, 255}},
                      {520, 470, kAddedBrown}});
    }
}

TEST_F(TestScenes, OneMissingTextureLeavesOutAllTexturedQuadsAndNothingElse) {
    app::TestSceneTextures loaded = app::loadTestSceneTextures(textures);
    // The other textures stay loaded, yet the checker at (102, 410), red in the test above, must
    // be gone too.
    loaded.quads = nullptr;
    // Neighbouring probes pin the edges to the pixel, such as x = 0 against x = 1, or y = 419
    // against y = 420. (370, 470) is half black over the background, which halves it to (12, 12,
    // 20).
    expectPixels([&](gfx::Renderer& renderer) { app::drawTestScene(renderer, loaded); },
                 {{102, 410, kBackground},
                  {0, 300, kBackground},
                  {1, 300, kOpaqueWhite},
                  {789, 589, {240, 220, 40, 255}},
                  {320, 470, kAddedBrown},
                  {370, 470, {12, 12, 20, 255}},
                  {470, 470, kAddedBrown},
                  {619, 439, {255, 0, 255, 255}},
                  {620, 420, kGreen},
                  {620, 419, kBackground},
                  {640, 420, kBackground}});
}

TEST_F(TestScenes, TextStandsInItsBoxes) {
    gfx::text::FontCache fonts(&assets.store(), &canvas.renderer());
    gfx::text::FontCache::install(&fonts);
    const app::TextTestScene scene(fonts);
    // The title's first block starts at x = 317, and the label's at 321 inside a black ring of 2.
    expectPixels([&](gfx::Renderer& renderer) { scene.draw(renderer); }, {{316, 80, kOpaqueBlack},
                                                                          {317, 80, {255, 219, 89, 255}},
                                                                          {318, 190, {166, 5, 5, 255}},
                                                                          {319, 190, kOpaqueBlack},
                                                                          {321, 190, kOpaqueWhite},
                                                                          {105, 380, kOpaqueWhite}});
}

}  // namespace
}  // namespace kestrel::test
