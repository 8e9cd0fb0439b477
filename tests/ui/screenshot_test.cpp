/*
 * Draws whole user-interface scenes on a headless canvas and checks chosen pixels of the result. A
 * test writes its images into the assets, builds windows through the manager, and may then move
 * the clock or the pointer. Next it calls shoot, which renders the scene and keeps the picture
 * that shows and countPixels read, so checks have to come after it. The expected positions follow
 * from the window rectangles, so a changed layout number must be carried through to the checks.
 */
#include <cmath>

#include "base/files.h"
#include "support/base/project_paths.h"
#include "support/gfx/sheet_writer.h"
#include "support/gfx/test_fonts.h"
#include "support/platform/headless_canvas.h"
#include "ui/transition.h"
#include "ui_test.h"

namespace kestrel::ui {
namespace {

using test::kBlue;
using test::kGreen;
using test::kOpaqueBlack;
using test::kOpaqueWhite;
using test::kRed;
using test::Rgba;

/// A base of its own, because the canvas must outlive the fixture's textures.
struct Canvas {
    test::HeadlessCanvas canvas;
};

/// Each picture is also left in the build folder, as screenshots/ui_NAME.png.
class Screenshots : public testing::Test, public Canvas, public test::UiFixture {
protected:
    // Bases are constructed in the order they are listed, so the canvas already exists when its
    // renderer is handed to UiFixture, and it is destroyed after UiFixture.
    Screenshots() : UiFixture(&canvas.renderer()) { assets.write("sans.mvec", test::fontFile()); }

    void shoot(const std::string& name) {
        picture_ = canvas.render([this](gfx::Renderer& renderer) { manager.draw(renderer); });
        EXPECT_TRUE(replaceFile(test::buildPath("screenshots/ui_" + name + ".png"), gfx::encodePng(picture_)));
    }

    testing::AssertionResult shows(int x, int y, Rgba expected) const {
        const Rgba actual = test::pixelAt(picture_, x, y);
        // A distance of up to 3 leaves room for rounding in blended colours; countPixels, by
        // contrast, wants exact equality.
        if (test::colorDistance(actual, expected) <= 3) return testing::AssertionSuccess();
        return testing::AssertionFailure() << testing::PrintToString(actual);
    }

    int countPixels(const gfx::RectI& area, Rgba color) const {
        int count = 0;
        for (int y = area.y; y < area.bottom(); ++y) {
            for (int x = area.x; x < area.right(); ++x) count += test::pixelAt(picture_, x, y) == color;
        }
        return count;
    }

    void paint(const std::string& name, int width, int height, const std::function<Rgba(int, int)>& colorAt) {
        assets.write(name + ".png", gfx::encodePng(test::paintImage(width, height, colorAt)));
    }

    void paintDisc(const std::string& name, int size, Rgba color) {
        const double radius = size / 2.0;
        paint(name, size, size, [=](int x, int y) {
            // Distances are taken from pixel centres. With size 80 the radius is 40, and pixel (0,
            // 0) lies about 55.9 from the middle, so it stays clear.
            return std::hypot(x + 0.5 - radius, y + 0.5 - radius) < radius ? color : test::kClear;
        });
    }

    /// Red corners, blue sides, a green top and bottom and a white crest, all outside the panel.
    void writeBorder() {
        paint("border", 90, 10, [](int x, int) {
            return x < 40 ? kRed : x < 60 ? kBlue : x < 80 ? kGreen : kOpaqueWhite;
        });
        // An anchor is the point of a frame that is laid on its spot on the panel, so (10, 10)
        // puts the first corner wholly above and left of it. The order must match the strip: four
        // corners, left, right, top, bottom, crest. The crest's 15 lifts it five rows higher than
        // the top pieces.
        constexpr gfx::PointI kAnchors[] = {{10, 10}, {0, 10}, {10, 0}, {0, 0}, {10, 0},
                                            {0, 0},   {0, 10}, {0, 0},  {5, 15}};
        std::vector<gfx::SpriteFrame> frames = test::frameRow(9, 10, 10);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            frames[i].regx = kAnchors[i].x;
            frames[i].regy = kAnchors[i].y;
        }
        assets.write("border.xml", test::writeAnimXml({.image = "border.png", .frames = frames}));
    }

    static MapStyle text(const gfx::RectI& rect, const char* label, const MapStyle& more = {}) {
        return with(at(rect, {{"font.1", "sans.mvec"}, {"font.2", "20"}, {"label", label}}), more);
    }

    static MapStyle filled(const gfx::RectI& rect, Numbers color) { return at(rect, {{"color", std::move(color)}}); }

private:
    gfx::ImageData picture_;
};

TEST_F(Screenshots, ShowOrderClippingAndAlpha) {
    add("Rectangle", filled({0, 0, kMax, kMax}, {1, 1, 1, 1}));
    manager.pushModal("dialog");
    add("Rectangle", filled({0, 0, kMax, kMax}, {0, 0, 0, 0.5}));
    add("Rectangle", filled({kCenter, kCenter, 400, 300}, {0, 0, 1, 1}), [&] {
        add("Rectangle", filled({20, 20, 200, 100}, {1, 0, 0, 1}));
        add("Rectangle", filled({120, 70, 200, 100}, {0, 1, 0, 0.5}));
        // Just 50 by 50 pixels of this square lie inside the parent, and the exact count of green
        // below fails if the rest is not clipped.
        add("Rectangle", filled({kMax - 50, kMax - 50, 200, 200}, {0, 1, 0, 1}));
        // A negative y counts from the parent's bottom edge: 450 - 100 puts the line at 350.
        add("Text", text({20, -100, 600, 30}, "#This line is cut off where its parent ends, and no sooner"));
    }).alpha = 0.5F;
    shoot("dialog");

    EXPECT_TRUE(shows(199, 150, {128, 128, 128, 255}));
    // The background is white under half black, so 128. The panel's alpha of 0.5 halves that to 64
    // and adds 127.5 in blue, about 191.
    EXPECT_TRUE(shows(200, 150, {64, 64, 191, 255}));
    // Full red here means that the parent's alpha is not passed on to its children.
    EXPECT_TRUE(shows(230, 180, kRed));
    EXPECT_TRUE(shows(330, 230, {128, 128, 0, 255}));
    EXPECT_EQ(countPixels(gfx::kCanvasRect, kGreen), 50 * 50);
    EXPECT_GT(countPixels({220, 350, 380, 30}, kOpaqueWhite), 100);
    EXPECT_EQ(countPixels({600, 350, 200, 30}, kOpaqueWhite), 0);
}

TEST_F(Screenshots, ShowImagesAndTheLooksOfButtons) {
    paint("flag", 80, 60, [](int x, int y) { return x < 40 && y < 30 ? kRed : kOpaqueWhite; });
    add("Bitmap", {{"image", "flag"}, {"x", 20}, {"y", 20}});
    add("Bitmap", {{"image", "flag"}, {"x", 120}, {"y", 20}, {"hflip", true}, {"vflip", true}, {"scale", 1.5}});
    // The 80 by 60 image is centred in its window, hence at (280, 35). The tint turns white into
    // green but not the red quarter, which leaves three quarters of the pixels.
    add("BitmapTint", at({260, 20, 120, 90}, {{"image", "flag"}, {"tint", Numbers{0, 1, 0}}}));

    // The images are the plain, switched-on and hovered looks, in that order: below, the hovered
    // button is expected blue and those that are on green.
    const Strings looks{"red", "green", "blue"};
    const Rgba colors[] = {kRed, kGreen, kBlue};
    for (int i = 0; i < 3; ++i) paintDisc(looks[i], 80, colors[i]);
    const MapStyle buttons[] = {
        {}, {}, {{"type", 1}, {"on", true}}, {{"type", 2}, {"on", true}, {"beginGroup", true}}, {{"type", 2}}};
    const char* const labels[] = {"#Push", "#Hover", "#On", "#One", "#Two"};
    for (int i = 0; i < 5; ++i) {
        add("Button", with({{"x", 20 + 100 * i}, {"y", 150}, {"graphics", looks}}, buttons[i]), [&] {
            add("Text", text({0, 0, kMax, kMax}, labels[i], {{"flags", 5}}));
        });
    }
    // Switching on the fifth button switches off the fourth in the same group, so that one is red
    // again. The pointer must end on the second to give it the hover look.
    test::click(manager, 460, 190);
    test::moveMouse(manager, 160, 190);
    shoot("buttons");

    EXPECT_TRUE(shows(25, 25, kRed));
    EXPECT_TRUE(shows(235, 105, kRed));
    EXPECT_EQ(countPixels({280, 35, 80, 60}, kGreen), 80 * 60 * 3 / 4);
    const Rgba expected[] = {kRed, kBlue, kGreen, kRed, kGreen};
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(shows(60 + 100 * i, 160, expected[i])) << labels[i];
}

TEST_F(Screenshots, ShowTextsEditsAndSliders) {
    add("Text", text({20, 20, 300, 70},
                     "#A <b>text</b> that wraps, centred, with <font color='ff0000ff'>markup</font>.", {{"flags", 1}}));
    // The rectangle starts with no size and clips its children, so white text can be found only if
    // "fit" has made it grow.
    add("Rectangle", with(filled({400, 20, 0, 0}, {0, 0, 1}), {{"fit", true}}),
        [&] { add("TightText", text({}, "#Tight")); });
    add("TextEdit", text({20, 120, 200, 24}, "secret", {{"password", true}}));
    add("TextEdit", text({20, 160, 200, 24}, "Name", {{"clearinitial", true}, {"utf8", true}}));
    test::click(manager, 30, 170);
    test::typeText(manager, "Zoë");

    // The rail's left half is red and its right half blue; a cap's outer end is green.
    const auto rail = [](int x, int) { return x < 6 ? kRed : kBlue; };
    paint("rail", 12, 4, rail);
    paint("top", 12, 20, [&](int x, int y) { return y < 10 ? kGreen : rail(x, y); });
    paint("bottom", 12, 20, [&](int x, int y) { return y < 10 ? rail(x, y) : kGreen; });
    paintDisc("knob", 24, kOpaqueWhite);
    const MapStyle images{{"railtop", "top"}, {"railmid", "rail"}, {"railbot", "bottom"}, {"sliderimage", "knob"}};
    add("OptionsWindow", at({0, 220, 800, 300}), [&] {
        add("Slider", with(at({20, 0, 300, 24}, images), {{"name", "sfxslider"}}));
        add("Slider", with(at({400, 0, 24, 200}, images), {{"value", 0.5}}));
    });
    frame(500);
    shoot("inputs");

    EXPECT_GT(countPixels({20, 20, 300, 70}, kRed), 20);
    EXPECT_GT(countPixels({400, 20, 60, 20}, kOpaqueWhite), 20);
    // The horizontal rail is the upright one turned a quarter, with its red half on top. It is 12
    // thick around y 232, so rows 228 and 235 fall on either side of the middle.
    EXPECT_TRUE(shows(22, 232, kGreen));
    EXPECT_TRUE(shows(317, 232, kGreen));
    EXPECT_TRUE(shows(100, 228, kRed));
    EXPECT_TRUE(shows(100, 235, kBlue));
    // The slider has no value in its style and gets 0.75 from the options window. The 24-pixel
    // knob can travel 300 - 24 = 276, and 0.75 of that is 207; 12 more leads to its centre.
    EXPECT_TRUE(shows(20 + 207 + 12, 232, kOpaqueWhite));
    EXPECT_TRUE(shows(408, 260, kRed));
    EXPECT_TRUE(shows(412, 320, kOpaqueWhite));
}

TEST_F(Screenshots, ShowAPanelAPopupAndCredits) {
    writeBorder();
    const MapStyle border{{"frame", "border"}};
    add("HSQWindow", with(filled({40, 40, 305, 405}, {0.25, 0.25, 0.25, 1}), border), [&] {
        manager.optionalTextLookup = [](const std::string&) {
            return "Gone by now\n\n\n[Cast]\nAnn Lee|Cook\nBo Park|Captain\n\n[Thanks]\nEverybody who played";
        };
        add("CreditsWindow", at({0, 0, kMax, kMax}, {{"font", "sans.mvec"},
                                                     {"fontsize", 20},
                                                     {"columnwidth", 135},
                                                     {"columngap", 10},
                                                     {"time", 10000},
                                                     {"headercolor", Numbers{1, 0, 0}}}));
    });
    // The rollover's "contents" names this action, which builds the popup. It holds `border` by
    // reference, so it must not run once the test body has returned.
    sink.actions["tip"] = [&] {
        add("Window", at({0, 0, 200, 80}), [&] {
            add("HSQWindow", with(filled({15, 15, 170, 50}, {0, 0, 0.5, 1}), border), [&] {
                add("Text", text({0, 0, kMax, kMax}, "#A popup", {{"flags", 5}}));
            });
        });
    };
    add("Rollover", at({700, 100, 50, 50}, {{"contents", "tip"}}));
    test::moveMouse(manager, 710, 110);
    draw();
    frame(400);
    shoot("panels");

    EXPECT_TRUE(shows(35, 35, kRed));
    EXPECT_TRUE(shows(350, 450, kRed));
    EXPECT_TRUE(shows(35, 200, kBlue));
    EXPECT_TRUE(shows(100, 450, kGreen));
    EXPECT_TRUE(shows(192, 28, kOpaqueWhite));
    EXPECT_TRUE(shows(356, 35, kOpaqueBlack));
    // The band lies inside the panel, so the red corners of the border are not counted, just the
    // heading.
    EXPECT_GT(countPixels({40, 55, 305, 25}, kRed), 20);
    EXPECT_TRUE(shows(596 + 20, 142 + 20, {0, 0, 128, 255}));
}

TEST_F(Screenshots, ShowEveryTransitionAQuarterOfTheWay) {
    using Kind = Transition::Kind;
    paintDisc("disc", 80, kOpaqueWhite);
    int x = 20;
    for (const Kind kind : {Kind::kFadeIn, Kind::kFadeOut, Kind::kMove, Kind::kPath, Kind::kZoom}) {
        // The path's control points are unevenly spaced over a length of 800. At constant speed a
        // quarter of the time is 200 pixels, which puts the disc's middle at y 260. The curve's
        // plain parameter 0.25 would give about 153, and the pixel checked below would be black.
        const gfx::PointF top = gfx::toPointF(x, 20);
        const gfx::PointF down{0, 100};
        manager.addTransition({.kind = kind,
                               .windowId = add("Bitmap", {{"image", "disc"}, {"x", x}, {"y", 20}}).id,
                               .durationMs = 1000,
                               .startX = x,
                               .startY = 20,
                               .endX = x,
                               .endY = 420,
                               .path = gfx::BezierPath({top, top + down * 2, top + down * 4, top + down * 8})});
        x += 100;
    }
    frame(250);
    shoot("transitions");

    EXPECT_TRUE(shows(60, 60, {64, 64, 64, 255}));
    EXPECT_TRUE(shows(160, 60, {191, 191, 191, 255}));
    EXPECT_TRUE(shows(260, 160, kOpaqueWhite));
    EXPECT_TRUE(shows(360, 260, kOpaqueWhite));
    // A quarter of 80 is 20, so the zoomed disc fills (420, 20) to (440, 40). It grows from its
    // upper left corner, and the middle of the full size is still black.
    EXPECT_TRUE(shows(430, 30, kOpaqueWhite));
    EXPECT_TRUE(shows(460, 60, kOpaqueBlack));
}

}  // namespace
}  // namespace kestrel::ui
