/*
 * Checks the drawing of a logo down to single pixels: colour conversion, background, turned
 * graphic, and text with its shadow. composeLogo takes a LogoSpec and the assets that supply
 * pictures and fonts, and returns the finished image. Assets from a LogoImages may keep layers and
 * glyphs between calls, so several tests draw the same design with and without such stores and
 * demand equal bytes. The turned graphic is compared in the same strict way with a slow routine
 * that works one pixel at a time.
 */
#include "games/orv2/logo_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/raster/pixel_raster.h"
#include "gfx/text/layout.h"
#include "support/gfx/images.h"
#include "support/gfx/test_fonts.h"
#include "support/ui/ui_fixture.h"

namespace kestrel::game::orv2 {
namespace {

using test::pixelAt;
using test::Rgba;

TEST(LogoColours, TurnHueSaturationAndValueIntoBytes) {
    struct Case {
        int h, s, v;
        Rgb rgb;
    };
    // Values outside 0 to 1000 are clamped, so -40, 2000, 5000 is plain red. Hue 333 lies just
    // short of pure green, which leaves 0.002 * 255 = 0.5 of red, rounded to 1. For 750, 500, 1000
    // the lowest channel is 127.5, rounded to 128, and red lies halfway up to 255 at 191.
    const Case cases[] = {{0, 1000, 1000, {255, 0, 0}},     {1000, 1000, 1000, {255, 0, 0}},
                          {333, 1000, 1000, {1, 255, 0}},   {500, 1000, 1000, {0, 255, 255}},
                          {500, 0, 500, {128, 128, 128}},   {-40, 2000, 5000, {255, 0, 0}},
                          {750, 500, 1000, {191, 128, 255}}};
    for (const Case& c : cases) EXPECT_EQ(hsvToRgb(c.h, c.s, c.v), c.rgb) << c.h << " " << c.s << " " << c.v;
    // A name without a slash gets the logo folder in front, even when it is empty. A name with a
    // folder of its own is used as it stands.
    EXPECT_EQ(logoImageName("bg4"), "logo/bg4");
    EXPECT_EQ(logoImageName(""), "logo/");
    EXPECT_EQ(logoImageName("item/cocoa"), "item/cocoa");
}

struct LogoPictures : test::UiFixture, testing::Test {
    LogoPictures() {
        assets.write("logo/bg4.png", test::solidPng(35, 20, test::kRed));
        assets.write("logo/logo10.png", test::solidPng(10, 10, test::kBlue));
        assets.write("logo/bar.png", test::solidPng(40, 10, test::kGreen));
        assets.write("fonts/baldur.mvec", test::blockFontFile());
    }
    gfx::ImageData compose(const LogoSpec& spec) { return composeLogo(spec, images.assets(&fonts)); }

    // This member is built before the constructor's body writes the pictures, so it has to look
    // them up when they are asked for. The texture cache belongs to a base class and therefore
    // already exists.
    LogoImages images{&textures};
};

TEST_F(LogoPictures, StretchTheBackgroundAndCentreTheGraphicInTheFreeSpace) {
    const gfx::ImageData logo = compose(LogoSpec{});
    ASSERT_EQ(logo.width, kLogoWidth);
    ASSERT_EQ(logo.height, kLogoHeight);
    EXPECT_EQ(pixelAt(logo, 20, 20), test::kRed);
    EXPECT_EQ(pixelAt(logo, 330, 180), test::kRed);
    // A place of 500 thousandths centres the graphic at 175, 100. The points 3 pixels to either
    // side are inside the 10 pixel picture, while x = 168 is already background.
    EXPECT_EQ(pixelAt(logo, 172, 97), test::kBlue);
    EXPECT_EQ(pixelAt(logo, 178, 103), test::kBlue);
    EXPECT_EQ(pixelAt(logo, 168, 100), test::kRed);

    LogoSpec large;
    large.graphic = "logo/bar";
    large.graphicScale = 1000;
    // Places are shares of the free space, not of the whole width: 350 - 40 leaves 310, so the bar
    // covers columns 310 to 349 and does not run off the edge.
    large.graphicX = 1000;
    large.background = "missing";
    EXPECT_EQ(pixelAt(compose(large), 330, 95), test::kGreen);
    large.graphicAlpha = 0;
    EXPECT_EQ(pixelAt(compose(large), 330, 95), test::kClear);
    EXPECT_EQ(images.image("logo/missing"), nullptr);
}

TEST_F(LogoPictures, TurnTheGraphicClockwiseAboutItsCentre) {
    LogoSpec spec;
    spec.background = "none";
    spec.graphic = "logo/bar";
    // 250 thousandths are a quarter turn, so the 40 by 10 bar stands upright from y = 80 to 120.
    // The point 190, 100 would be green if the bar still lay flat.
    spec.graphicRotation = 250;
    const gfx::ImageData logo = compose(spec);
    EXPECT_EQ(pixelAt(logo, 175, 115), test::kGreen);
    EXPECT_EQ(pixelAt(logo, 175, 85), test::kGreen);
    EXPECT_EQ(pixelAt(logo, 190, 100), test::kClear);

    gfx::ImageData canvas = test::solidImage(4, 4, test::kClear);
    // This square's bounding box reaches over the canvas, but its turned corner does not, so
    // nothing may be drawn. The quads after it have no width, lie far outside, or hold a value
    // that is not a number. Each must leave the canvas as it was.
    drawImageTransformed(canvas, *images.image("logo/bar"), {-1e30f, -1e30f, 1e30f, 1e30f, 45, 1});
    drawImageTransformed(canvas, *images.image("logo/bar"), {0, 0, 0, 4, 0, 1});
    drawImageTransformed(canvas, *images.image("logo/bar"), {1e30f, 1e30f, 1, 1, 0, 1});
    drawImageTransformed(canvas, *images.image("logo/bar"), {std::nanf(""), 0, 4, 4, 0, 1});
    EXPECT_EQ(canvas.pixels, test::solidImage(4, 4, test::kClear).pixels);
}

/// Each place of the pixel box mapped back into the picture and blended one at a time, with the first game's routines.
void drawPlaceByPlace(gfx::ImageData& dest, const gfx::ImageData& source, const LogoQuad& quad) {
    if (quad.width <= 0 || quad.height <= 0 || quad.alpha <= 0) return;
    // Turns degrees into radians: 90 gives about 1.5708.
    const float radians = quad.angle * 0.017453292f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float hw = quad.width / 2;
    const float hh = quad.height / 2;
    const float cx = quad.x + hw;
    const float cy = quad.y + hh;
    // Half the width and height of the upright box around the turned picture. A 40 by 10 picture
    // at 90 degrees gives 5 and 20.
    const float ex = std::abs(c) * hw + std::abs(s) * hh;
    const float ey = std::abs(s) * hw + std::abs(c) * hh;
    // Clamping comes before the cast, because casting a float that does not fit an int is
    // undefined in C++.
    const auto bound = [](float value, int limit) { return static_cast<int>(std::clamp(value, 0.0f, float(limit))); };
    const float sx = static_cast<float>(source.width) / quad.width;
    const float sy = static_cast<float>(source.height) / quad.height;
    // One more place on each side leaves room for partly covered edges and for rounding in the
    // sine and cosine.
    for (int y = bound(std::floor(cy - ey) - 1, dest.height); y < bound(std::ceil(cy + ey) + 1, dest.height); ++y) {
        for (int x = bound(std::floor(cx - ex) - 1, dest.width); x < bound(std::ceil(cx + ex) + 1, dest.width); ++x) {
            // The half moves from the pixel's corner to its centre, which is the point that is
            // sampled.
            const float dx = static_cast<float>(x) + 0.5f - cx;
            const float dy = static_cast<float>(y) + 0.5f - cy;
            // Turns the offset back by the angle, then scales it to source pixels. At 90 degrees a
            // place 10 below the centre reads 10 to the right of the picture's centre, so the
            // right side ends up at the bottom: a clockwise turn, as y grows downwards.
            const orv1::PixelSample sample =
                orv1::sampleBilinear(source, (dx * c + dy * s + hw) * sx, (dy * c - dx * s + hh) * sy);
            orv1::blendPixel(dest, x, y, sample.r, sample.g, sample.b, sample.coverage * quad.alpha);
        }
    }
}

TEST(LogoGraphic, DrawsEachPlaceAsThePixelRoutinesDo) {
    // Alphas of every kind, over a canvas that is partly clear, so that each arm of the blend is taken.
    const gfx::ImageData pictures[] = {
        test::paintImage(
            37, 23,
            [](int x, int y) {
                return Rgba{x * 7 % 256, y * 11 % 256, x * y * 3 % 256, x % 5 == 0 ? 0 : (x * 13 + y * 17) % 256};
            }),
        test::solidImage(120, 120, test::kRed),
        // Opaque columns beside translucent ones: some lanes of four cover wholly and their neighbours do not.
        test::paintImage(29, 31,
                         [](int x, int y) {
                             return Rgba{x * 9, y * 8, (x + y) * 4, x % 3 == 2 ? 140 : 255};
                         }),
        test::solidImage(1, 1, {10, 200, 30, 128}),
        test::solidImage(64, 2, {250, 250, 10, 255}),
    };
    const gfx::ImageData under = test::paintImage(53, 41, [](int x, int y) {
        return Rgba{x * 4, y * 6, 100, (x * 9 + y * 5) % 256};
    });
    // Angles stand in pairs, exact and slightly off, such as 90 and 90.01, so that a shortcut for
    // straight turns can't be taken for a nearly straight one. Other quads are smaller than a
    // pixel, hang over an edge, or cover the whole canvas.
    const LogoQuad quads[] = {
        {3.25f, 2.5f, 40, 30, 0, 1},
        {3.25f, 2.5f, 40, 30, 1e-4f, 1},
        {-7.5f, 4, 60.5f, 20, 89.99f, 1},
        {10, 10, 30, 20, 90, 0.37f},
        {10, 10, 30, 20, 90.01f, 1},
        {5, -3, 44.4f, 25, 179.999f, 1},
        {5, -3, 44.4f, 25, 180, 0.999f},
        {20, 15, 35, 12, 270, 1},
        {20, 15, 35, 12, 270.5f, 0.5f},
        {30, 25, 40, 40, 45, 1},
        {-20, -20, 300, 250, 33, 1},
        {1, 1, 0.1f, 0.1f, 0, 1},
        {26.3f, 20.7f, 0.7f, 2.2f, 10, 1},
        {-1000, 5, 2000, 6, 1e6f, 1},
        {49.5f, 38.5f, 17, 9, 12, 1},
        {-15.9f, 30.1f, 25, 25, 300, 0.8f},
        {0, 0, 53, 41, 0, 1},
        {0.5f, 0.5f, 52, 40, 360, 1},
    };
    for (std::size_t p = 0; p < std::size(pictures); ++p) {
        for (std::size_t q = 0; q < std::size(quads); ++q) {
            // Both routines start from their own copy of the same canvas. The bytes must match
            // exactly for each of the 5 * 18 pairs, so a faster drawing may not round differently
            // anywhere.
            gfx::ImageData expected = under;
            drawPlaceByPlace(expected, pictures[p], quads[q]);
            gfx::ImageData drawn = under;
            drawImageTransformed(drawn, pictures[p], quads[q]);
            ASSERT_EQ(drawn.pixels, expected.pixels) << "picture " << p << ", quad " << q;
        }
    }
}

TEST_F(LogoPictures, PlaceTheTextInTheFreeSpaceAndKeepThePlayersMarkupOut) {
    LogoSpec spec;
    spec.text = "A<b>B";
    spec.textX = 0;
    const LogoText left = layoutLogoText(spec, &fonts);
    EXPECT_EQ(left.bounds.x, 0);
    // The "<b>" typed by the player must stay ordinary characters; were it read as markup, the
    // last letter would be bold.
    for (const auto& glyph : left.layout->placedGlyphs({left.offsetX, left.offsetY})) EXPECT_FALSE(glyph.bold);
    spec.textX = 1000;
    const LogoText right = layoutLogoText(spec, &fonts);
    // Like the graphic, the text moves within the free space: 0 puts its left edge at 0, and 1000
    // puts its right edge on the logo's.
    EXPECT_EQ(right.bounds.x + right.bounds.w, kLogoWidth);
    EXPECT_EQ(right.bounds.w, left.bounds.w);
    spec.text.clear();
    EXPECT_TRUE(layoutLogoText(spec, &fonts).layout->lines.empty());
}

TEST_F(LogoPictures, DrawAShadowOneDownAndRightOfThePlainText) {
    LogoSpec spec;
    spec.background = "none";
    spec.graphic = "logo/none";
    spec.text = "I";
    // With no outline and white text, black pixels can come from the shadow alone.
    spec.outline = 0;
    spec.textSaturation = 0;
    spec.textValue = 1000;
    spec.textSize = 10;
    const LogoText text = layoutLogoText(spec, &fonts);
    const auto glyphs = text.layout->placedGlyphs({text.offsetX, text.offsetY});
    ASSERT_EQ(glyphs.size(), 1u);
    // The block glyph is 4 pixels wide and 6 high, standing on the baseline at the pen.
    const int left = static_cast<int>(std::ceil(glyphs[0].x));
    const int baseline = glyphs[0].y;
    const gfx::ImageData logo = compose(spec);
    EXPECT_EQ(pixelAt(logo, left + 1, baseline - 3), test::kOpaqueWhite);
    // The glyph fills the rows from baseline - 6 to baseline - 1, and the shadow lies one row
    // lower and one column to the right. The baseline row therefore shows the shadow alone, and
    // left + 5 is just past its last column.
    EXPECT_EQ(pixelAt(logo, left + 3, baseline), test::kOpaqueBlack);
    EXPECT_EQ(pixelAt(logo, left + 5, baseline + 1), test::kClear);
    EXPECT_EQ(pixelAt(logo, left + 1, baseline - 7), test::kClear);
}

TEST_F(LogoPictures, DrawTheSameTextFromKeptGlyphs) {
    LogoSpec spec;
    spec.text = "Keep it";
    spec.bold = 1;
    const LogoText text = layoutLogoText(spec, &fonts);
    gfx::ImageData fresh = test::solidImage(kLogoWidth, kLogoHeight, test::kClear);
    drawLogoText(fresh, text, {0, 0, 0, 1});
    LogoGlyphs kept;
    // The first round fills the store and the second draws from it; both must equal the drawing
    // made without one.
    for (int round = 0; round < 2; ++round) {
        gfx::ImageData again = test::solidImage(kLogoWidth, kLogoHeight, test::kClear);
        drawLogoText(again, text, {0, 0, 0, 1}, &kept);
        EXPECT_EQ(again.pixels, fresh.pixels) << round;
    }
}

TEST_F(LogoPictures, KeptLayersGiveTheBytesOfAFreshComposition) {
    assets.write("logo/bg5.png", gfx::encodePng(test::paintImage(50, 30, [](int x, int y) {
                     return Rgba{x * 5, y * 8, (x * y) % 256, (x + y) * 3 % 256};
                 })));
    // A drag changes one field at a time; each step must show the new field and nothing kept from the last design.
    std::vector<LogoSpec> designs(1);
    designs[0].text = "Keep";
    // Each design is a copy of the one before with one change, so the changes add up. Going back
    // to bg4 and then to a missing background shows whether an older layer is wrongly used again.
    const auto then = [&](auto change) {
        designs.push_back(designs.back());
        change(designs.back());
    };
    then([](LogoSpec& d) { d.graphicRotation = 130; });
    then([](LogoSpec& d) { d.background = "bg5"; });
    then([](LogoSpec& d) { d.textX = 100; });
    then([](LogoSpec& d) { d.text = "Kept"; });
    then([](LogoSpec& d) { d.bold = 1; });
    then([](LogoSpec& d) { d.textHue = 100; });
    then([](LogoSpec& d) { d.background = "bg4"; });
    then([](LogoSpec& d) { d.background = "missing"; });
    then([](LogoSpec& d) { d.font = 3; });
    // One store serves the whole sequence, whereas the assets made in the loop are given just a
    // picture lookup and the fonts, and so compose from nothing each time.
    LogoImages kept(&textures);
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const LogoAssets fresh{[this](const std::string& name) { return images.image(name); }, &fonts};
        EXPECT_EQ(composeLogo(designs[i], kept.assets(&fonts)).pixels, composeLogo(designs[i], fresh).pixels) << i;
    }
}

TEST_F(LogoPictures, KeptTextDrawingsLeaveOutOnlyWhatALaterOneCovers) {
    // Curved glyphs have edges of partial coverage, which a later drawing does not cover wholly.
    assets.write("fonts/bolton.mvec", test::fontFile(test::Typeface::kSerif));
    struct Case {
        int outline, bold, italic, textAlpha;
    };
    // At an alpha of 1000 a later drawing can hide an earlier one completely. At 999 or 600 the
    // earlier one still shows through, so leaving it out would change the bytes.
    const Case cases[] = {{1, 1, 0, 1000}, {1, 0, 1, 1000}, {0, 0, 0, 1000}, {1, 1, 1, 600}, {0, 1, 0, 999}};
    LogoImages kept(&textures);
    for (const Case& c : cases) {
        LogoSpec spec;
        spec.font = 1;
        spec.text = "Cocoa Wy";
        spec.textSize = 60;
        spec.outline = c.outline;
        spec.bold = c.bold;
        spec.italic = c.italic;
        spec.textAlpha = c.textAlpha;
        const LogoAssets fresh{[this](const std::string& name) { return images.image(name); }, &fonts};
        const gfx::ImageData expected = composeLogo(spec, fresh);
        // The store is shared by all the cases, so the first round also shows that glyphs kept for
        // another style are not used. The second round repeats the design with its own glyphs
        // kept.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(composeLogo(spec, kept.assets(&fonts)).pixels, expected.pixels)
                << c.outline << c.bold << c.italic;
        }
    }
}

}  // namespace
}  // namespace kestrel::game::orv2
