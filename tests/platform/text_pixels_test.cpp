/*
 * Draws laid-out text and textures onto headless canvases and compares the screenshots pixel by
 * pixel. Two tests work out the expected pixels themselves, one from fixed rectangles and one from
 * a glyph bitmap rasterized a second time. The others share a fixture that draws one scene from a
 * texture cache and a glyph atlas, then draws it again after a disturbance and demands an
 * identical picture, so the first shot must come before the disturbance.
 */
#include <gtest/gtest.h>

#include "gfx/text/draw_text.h"
#include "gfx/text/glyph_atlas.h"
#include "gfx/text/glyph_rasterizer.h"
#include "gfx/text/layout.h"
#include "gfx/texture_cache.h"
#include "support/assets/test_assets.h"
#include "support/gfx/images.h"
#include "support/gfx/test_fonts.h"
#include "support/platform/headless_canvas.h"

namespace kestrel::test {
namespace {

using namespace gfx::text;
using gfx::RectI;

/// The pixels of `area` that are not the colour expected there.
int wrongPixels(const gfx::ImageData& image, const RectI& area, const std::function<Rgba(int x, int y)>& expected) {
    // `expected` is asked in image coordinates, not relative to `area`, so a callback that reads
    // from a bitmap has to subtract the area's origin itself.
    int count = 0;
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x) count += pixelAt(image, x, y) != expected(x, y) ? 1 : 0;
    }
    return count;
}

TEST(TextPixels, AParagraphIsSharpInTheSameLogicalPlacesAtEveryScale) {
    // At size 50 a glyph is a block of 20 by 30 that advances 25, and the baseline is 37.5 below the line's top.
    const auto layout = layoutText("ab <font color=ff0000>cd</font><right>e", {blockFont(), 50}, 100, 200);
    // The text starts at 10.5, so the first baseline is at 10.5 + 37.5 = 48 and a block's top at
    // 48 - 30 = 18. Four advances of 25 already fill the width of 100, so with the space "cd"
    // wraps to the next line, 50 lower at 68.
    const std::pair<RectI, Rgba> blocks[] = {{{12, 18, 20, 30}, kOpaqueWhite},
                                             {{37, 18, 20, 30}, kOpaqueWhite},
                                             {{12, 68, 20, 30}, kRed},
                                             {{37, 68, 20, 30}, kRed},
                                             {{85, 118, 20, 30}, kOpaqueWhite}};
    for (const int scale : {1, 2}) {
        HeadlessCanvas canvas(scale);
        GlyphAtlas atlas(&canvas.renderer());
        const gfx::ImageData shot = canvas.render([&](gfx::Renderer& r) {
            drawLayout(*layout, r, atlas, {10.5F, 10.5F}, 1);
        });
        const auto expected = [&](int x, int y) {
            for (const auto& [block, color] : blocks) {
                // Integer division folds window pixels back onto logical ones: at scale 2, columns
                // 24 and 25 both become 12.
                if (block.contains(x / scale, y / scale)) return color;
            }
            return kOpaqueBlack;
        };
        EXPECT_EQ(wrongPixels(shot, {0, 0, 150 * scale, 200 * scale}, expected), 0) << scale;
    }
}

TEST(TextPixels, ACurvedGlyphReachesTheWindowUnfiltered) {
    const auto font = curvedFont();
    const auto layout = layoutText("g", {font, 40}, 100, 100);
    for (const float scale : {1.0F, 2.0F, 1.5F}) {
        HeadlessCanvas canvas(scale);
        GlyphAtlas atlas(&canvas.renderer());
        const gfx::ImageData shot = canvas.render([&](gfx::Renderer& r) { drawLayout(*layout, r, atlas, {7, 9}, 1); });

        // Horizontally the pen keeps a fraction as its phase, which the glyph is rasterized with,
        // while the baseline is rounded to a whole pixel. Both are scaled before rounding, since
        // rounding first would misplace the glyph at scale 1.5.
        const PenPosition pen = snapPen((7 + layout->lines[0].x) * scale);
        const int baseline = saturatingRound((9 + layout->lines[0].ascent) * scale);
        const GlyphBitmap glyph =
            rasterizeGlyph(*font, font->glyphIndex('g'), {.scale = font->scaleForSize(40) * scale, .phase = pen.phase});
        const RectI area{pen.pixel + glyph.x, baseline + glyph.y, glyph.w, glyph.h};
        const auto expected = [&](int x, int y) {
            // Coverage is stored row by row, `area.w` values each. White text on opaque black
            // turns coverage directly into a grey level, so any filtering on the way to the window
            // would show as a difference.
            const int grey = glyph.coverage[(y - area.y) * area.w + x - area.x];
            return Rgba{grey, grey, grey, 255};
        };
        EXPECT_EQ(wrongPixels(shot, area, expected), 0) << scale;
    }
}

class RebuiltTextures : public testing::Test {
protected:
    gfx::ImageData picture() {
        return canvas.render([&](gfx::Renderer& renderer) {
            renderer.drawTexture(loaded.get(), gfx::kWholeTexture, {0, 0, 100, 100});
            renderer.drawTexture(computed.get(), gfx::kWholeTexture, {50, 50, 100, 100});
            drawLayout(*label, renderer, atlas, {20, 20}, 1);
            betweenTexts();
            drawLayout(*label, renderer, atlas, {20.25F, 80}, 1);
        });
    }

    // Order matters: the cache and the atlas are built with this canvas's renderer, and the
    // textures come from the cache, so each must be declared after what it uses.
    HeadlessCanvas canvas;
    TestAssets assets{{"a.jpg", encodeJpeg(solidImage(4, 4, kRed))}, {"a.mask.png", solidPng(4, 4, {99, 99, 99, 255})}};
    gfx::TextureCache textures{assets.store(), &canvas.renderer()};
    GlyphAtlas atlas{&canvas.renderer()};
    std::shared_ptr<gfx::Texture> loaded = textures.loadTexture("a");
    std::shared_ptr<gfx::Texture> computed = textures.createFromPixels("$b", solidImage(4, 4, kBlue));
    std::unique_ptr<Layout> label = layoutText("Cocoa <outline color=00ff00>beans", {curvedFont(), 30}, 400, 100);
    // Does nothing by default, because picture() calls it every time and calling an empty
    // std::function throws.
    std::function<void()> betweenTexts = [] {};
};

TEST_F(RebuiltTextures, GiveTheSamePictureAfterADeviceReset) {
    const gfx::ImageData before = picture();
    // The atlas page is reached through a glyph that lies on it.
    const gfx::Texture* page = atlas.getGlyph(*blockFont(), 1, {}).texture;
    for (const gfx::Texture* texture : std::initializer_list<const gfx::Texture*>{loaded.get(), computed.get(), page}) {
        const gfx::ImageData lost = solidImage(texture->width, texture->height, kClear);
        canvas.renderer().updateTexture(texture->handle, 0, 0, lost.width, lost.height, lost.pixels.data(),
                                        lost.width * gfx::kBytesPerPixel);
    }
    // Shows that the wiped textures really matter to the picture. Without this the final
    // comparison could pass although nothing had been restored.
    ASSERT_TRUE(picture().pixels != before.pixels);

    // The label and both texture pointers from before the reset are drawn again afterwards, so
    // reloading has to revive the same Texture objects instead of handing out new ones.
    canvas.renderer().resetDeviceObjects();
    textures.reloadAll();
    atlas.reuploadAll();
    EXPECT_TRUE(picture().pixels == before.pixels);
}

TEST_F(RebuiltTextures, GiveTheSamePictureWhenTheAtlasFillsUpInTheMiddleOfAFrame) {
    const gfx::ImageData before = picture();
    // Runs after the first text is drawn and before the second. It ends only at five pages, so it
    // relies on repeated requests taking up new atlas space.
    betweenTexts = [&] {
        while (atlas.pageCount() < 5) atlas.getGlyph(*blockFont(), 1, {.scale = 13});
    };
    EXPECT_TRUE(picture().pixels == before.pixels);
    // The hook left five pages, so one was given up from the second text onwards, and the first
    // text still had to come out unharmed.
    EXPECT_EQ(atlas.pageCount(), 4U);
}

}  // namespace
}  // namespace kestrel::test
