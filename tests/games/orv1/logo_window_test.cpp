/*
 * Checks how a sign is composed of a background, a graphic and text, both as a window and as plain
 * pixels. The window tests build a LogoWindow from a style and look at its texture, its errors and
 * its draw call. The pixel tests make a canvas, run composeLogo on it and read the result.
 * Settings count in units of a sign 350 wide, so a canvas of 175 is at half scale.
 */
#include "games/orv1/logo/logo_window.h"

#include <gtest/gtest.h>

#include "gfx/texture.h"
#include "support/gfx/images.h"
#include "support/ui/ui_fixture.h"

namespace kestrel::test {
namespace {

using game::orv1::LogoSettings;
using game::orv1::LogoWindow;

// Starts inside out, so that the first pixel found sets all four sides. An image without ink
// leaves `right` and `bottom` at -1.
struct InkBox {
    int left = 1 << 20;
    int top = 1 << 20;
    int right = -1;
    int bottom = -1;
};

InkBox inkOf(const gfx::ImageData& image) {
    InkBox box;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Element 3 is the alpha, so even a faint pixel counts as ink.
            if (pixelAt(image, x, y)[3] == 0) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

class Orv1Logo : public UiFixture, public testing::Test {
protected:
    Orv1Logo() {
        assets.write("logo/bg1.png", solidPng(35, 20, kRed));
        assets.write("logo/logo1.png", solidPng(10, 10, kBlue));
    }

    /// A width given here is the window's before its style is read, which leaves a width alone.
    LogoWindow& makeLogo(const ui::MapStyle& style, int width = 0) {
        auto logo = std::make_unique<LogoWindow>(manager);
        logo->rect.w = width;
        return dynamic_cast<LogoWindow&>(build(std::move(logo), style));
    }

    /// A sign with only a shadow to see: the text itself is clear.
    gfx::ImageData shadowOnly(int width, int unitsPerPixel) {
        LogoSettings settings;
        settings.text = "A";
        settings.font = kBlockFont;
        settings.flags = 0;
        // Multiplying by the units per pixel cancels the scale of the canvas. At width 175 and 2
        // units, a size of 20 comes out as 10 pixels, the same as a size of 10 at width 350.
        settings.fontSize = 10 * unitsPerPixel;
        settings.textX = settings.textY = 10 * unitsPerPixel;
        settings.textW = 100 * unitsPerPixel;
        settings.textH = 50 * unitsPerPixel;
        settings.fontColor = {1, 1, 1, 0};
        settings.dropColor = {1, 0, 0, 1};
        gfx::ImageData canvas = game::orv1::makeLogoCanvas(width);
        game::orv1::composeLogo(settings, {.fonts = &fonts}, canvas);
        return canvas;
    }
};

TEST_F(Orv1Logo, TheSignFillsItsCanvasAndHasATextureOfItsOwn) {
    LogoWindow& logo = makeLogo({{"w", 350}, {"h", 200}, {"gx", 20}, {"gy", 30}});
    ASSERT_NE(logo.texture(), nullptr);
    EXPECT_EQ(logo.texture()->width, 350);
    EXPECT_EQ(logo.texture()->height, 200);
    const auto texture = textures.findCreated("$logo-" + std::to_string(logo.id));
    EXPECT_EQ(texture, logo.texture());
    // The style names no pictures, so logo/bg1 and logo/logo1 are the defaults.
    EXPECT_EQ(logo.describe(), R"( bg=logo/bg1 graphic=logo/logo1 scale=1.0000 pos=20,30 text="")");

    const auto& calls = draw();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].destination, (gfx::RectF{0, 0, 350, 200}));
}

TEST_F(Orv1Logo, TheGraphicSitsAtItsPlaceOnTheBackground) {
    gfx::ImageData background = solidImage(35, 20, kRed);
    gfx::ImageData graphic = solidImage(10, 10, kBlue);
    LogoSettings settings;
    settings.gx = 20;
    settings.gy = 30;
    gfx::ImageData canvas = game::orv1::makeLogoCanvas(175);
    ASSERT_EQ(canvas.width, 175);
    ASSERT_EQ(canvas.height, 100);
    game::orv1::composeLogo(settings, {&background, &graphic, nullptr}, canvas);
    // At half scale the graphic covers (10, 15) to (15, 20).
    EXPECT_EQ(pixelAt(canvas, 5, 5), kRed);
    EXPECT_EQ(pixelAt(canvas, 12, 17), kBlue);
    // Columns 9 and 15 are the first ones outside the graphic, so a shift by one pixel either way
    // fails here.
    EXPECT_EQ(pixelAt(canvas, 9, 17), kRed);
    EXPECT_EQ(pixelAt(canvas, 15, 17), kRed);
}

TEST_F(Orv1Logo, ALargeSignCastsADeeperShadow) {
    // The same glyph at the same place: three passes at scale 1, two at scale 0.5.
    const InkBox deep = inkOf(shadowOnly(350, 1));
    const InkBox shallow = inkOf(shadowOnly(175, 2));
    ASSERT_GE(shallow.right, 0);
    EXPECT_EQ(deep.left, shallow.left);
    EXPECT_EQ(deep.top, shallow.top);
    // Each further pass falls one pixel to the right and down. The third pass therefore moves the
    // right and bottom sides by one, while the left and top sides keep the place the first pass
    // gave them.
    EXPECT_EQ(deep.right, shallow.right + 1);
    EXPECT_EQ(deep.bottom, shallow.bottom + 1);
}

TEST_F(Orv1Logo, HugeTextSettingsStillComposeTheSign) {
    // 4096 is the largest width that is composed, about 11.7 times the 350 of scale 1, which makes
    // the text settings larger still. At 1e12 they are already far beyond a 32-bit integer.
    const LogoWindow& logo = makeLogo(
        {{"w", 4096}, {"text", "A"}, {"font", kBlockFont}, {"fontSize", 1e12}, {"textW", 1e12}, {"textX", -1e12}});
    ASSERT_NE(logo.texture(), nullptr);
    EXPECT_EQ(logo.texture()->width, 4096);
}

TEST_F(Orv1Logo, AWidthOutOfRangeComposesNothing) {
    // The style is empty, so the width set on the window beforehand is the one that gets checked.
    // Each of the two adds one error.
    for (const int width : {-10, LogoWindow::kMaxWidth + 1}) EXPECT_EQ(makeLogo({}, width).texture(), nullptr) << width;
    ASSERT_EQ(errors.size(), 2U);
    EXPECT_EQ(errors[0], "[logo] a sign -10 pixels wide is not composed (0 to 4096)");
    // Zero lies inside the permitted range: there is no texture, but no error is added either.
    EXPECT_EQ(makeLogo({{"w", 0}}).texture(), nullptr);
    EXPECT_EQ(errors.size(), 2U);
}

}  // namespace
}  // namespace kestrel::test
