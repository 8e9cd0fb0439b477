/*
 * Renders an object window, a sweep dial and a stretched frame with the real renderer and checks
 * single pixels of the result. The fixture first writes small painted images as assets; the test
 * then builds a scene from a Lua table and two widgets from style tables. All are drawn into one
 * picture, which is saved and then sampled at points chosen to reveal mirroring, rotation,
 * tinting, blending and stretching.
 */
#include "base/files.h"
#include "games/zephyr/scene/object_window.h"
#include "games/zephyr/widgets/dials.h"
#include "games/zephyr/widgets/frames.h"
#include "scene_fixture.h"
#include "support/base/project_paths.h"
#include "support/platform/headless_canvas.h"
#include "ui/draw_context.h"
#include "ui/map_style.h"

namespace kestrel::games::zephyr::test {
namespace {

using kestrel::test::Rgba;

/// A base of its own, because the canvas must outlive the fixture's textures.
struct Canvas {
    kestrel::test::HeadlessCanvas canvas;
};

/// An object window filled from Lua tables and a few widgets, drawn with the real renderer; the picture is left as
/// screenshots/zephyr_objects.png.
class ObjectPicture : public testing::Test, public Canvas, public SceneFixture {
protected:
    // Bases are constructed in the order they are listed, so the canvas exists by the time its
    // renderer is handed to the scene fixture.
    ObjectPicture() : SceneFixture(&canvas.renderer()) {
        using namespace kestrel::test;
        // A white shaft fills the left half and a green head the right, narrowing to the tip.
        // Being uneven from left to right, it shows whether a picture was mirrored or turned.
        assets.write("arrow.png", gfx::encodePng(paintImage(40, 20, [](int x, int y) {
                         if (x < 20) return y >= 7 && y < 13 ? kOpaqueWhite : kClear;
                         return std::abs(y - 10) <= 40 - x ? kGreen : kClear;
                     })));
        assets.write("square.png", solidPng(40, 40, kOpaqueWhite));
        assets.write("needle.png", solidPng(6, 60, kRed));
        // A blue border 10 pixels wide around a white centre of 10 by 10, matching the margins
        // given to the frame widget below.
        assets.write("frame.png", gfx::encodePng(paintImage(30, 30, [](int x, int y) {
                         return x < 10 || x >= 20 || y < 10 || y >= 20 ? kBlue : kOpaqueWhite;
                     })));
    }

    // Allows a colour distance of 3 for rounding in the renderer, and reports the actual colour on
    // failure. The picture must be rendered first.
    testing::AssertionResult shows(int x, int y, Rgba expected) const {
        const Rgba actual = kestrel::test::pixelAt(picture, x, y);
        if (kestrel::test::colorDistance(actual, expected) <= 3) return testing::AssertionSuccess();
        return testing::AssertionFailure() << testing::PrintToString(actual);
    }

    gfx::ImageData picture;
};

TEST_F(ObjectPicture, DrawsObjectsTextsAndWidgets) {
    auto window = std::make_unique<VObjectWindow>(manager, context);
    const std::string arrow = "assets = {a = {{file = 'arrow.png', anim = false}}}";
    const std::string square = "assets = {a = {{file = 'square.png', anim = false}}}";
    withChain(
        "{objects = {"
        "{name = 'right', x = 100, y = 100, " +
            arrow +
            "},"
            "{name = 'left', x = 100, y = 140, hflip = true, " +
            arrow +
            "},"
            "{name = 'down', x = 300, y = 120, rotation = {0, 0, " +
            std::to_string(std::numbers::pi / 2) + "}, " + arrow +
            "},"
            "{name = 'red', x = 500, y = 120, tint = {1, 0, 0}, " +
            square +
            ", children = {blue = {x = 20, y = 20, tint = {0, 0, 1}, blend = 2}}},"
            "{name = 'words', x = 40, y = 220, text = {t = {label = '#Quillory', w = 300, h = 60, flags = 0,"
            " font = {'fonts/block.mvec', 32, {1, 1, 0}}, outline = {{1, 0, 0}, 2}, shadow = {4, 4}}}}"
            "}}",
        [&](const StyleChain& chain) { window->postChildrenInit(*chain.primary); });

    // The needle image is 6 by 60, so 3 is half its width and 55 lies five pixels short of its
    // height.
    auto& dial =
        dynamic_cast<KSweepDial&>(build(std::make_unique<KSweepDial>(manager), ui::MapStyle{{"x", 450},
                                                                                            {"y", 300},
                                                                                            {"w", 120},
                                                                                            {"h", 120},
                                                                                            {"center_x", 60},
                                                                                            {"center_y", 60},
                                                                                            {"needle", "needle.png"},
                                                                                            {"needle_regx", 3},
                                                                                            {"needle_regy", 55},
                                                                                            {"sweep", "square.png"},
                                                                                            {"startpos", 0}}));
    dial.setValue(0.3F);
    // Margins of 10 keep the corners at their own size while the 30 by 30 image is stretched to
    // 200 by 80.
    auto& frame = dynamic_cast<KSplit9Image&>(build(
        std::make_unique<KSplit9Image>(manager),
        ui::MapStyle{{"image", "frame.png"}, {"w", 200}, {"h", 80}, {"x1", 10}, {"x2", 10}, {"y1", 10}, {"y2", 10}}));

    // The widgets are drawn by hand after the window, each with a context that carries its
    // position; the dial's repeats the x and y from its table.
    picture = canvas.render([&](gfx::Renderer& renderer) {
        window->scene().draw(renderer, 0, 0, 1);
        ui::DrawContext frameContext{&renderer, 40, 380};
        frame.draw(frameContext);
        ui::DrawContext dialContext{&renderer, 450, 300};
        dial.drawOverlay(dialContext);
    });
    // Saved before the pixel checks, so the picture is there to look at when one fails. The dial
    // and the words are seen only in it, as the checks below sample the arrows, squares and frame.
    EXPECT_TRUE(replaceFile(kestrel::test::buildPath("screenshots/zephyr_objects.png"), gfx::encodePng(picture)));

    // The 40 pixel arrow is centred on x 100 and starts at 80, so 110 is its column 30, inside the
    // head.
    EXPECT_TRUE(shows(110, 100, kestrel::test::kGreen));  // the arrow's head, to the right
    // Column 10 would be shaft; mirrored it becomes column 29, which is head.
    EXPECT_TRUE(shows(90, 140, kestrel::test::kGreen));   // mirrored
    // 15 pixels below the pivot shows what lay 15 to the right of it before the turn, column 35.
    EXPECT_TRUE(shows(300, 135, kestrel::test::kGreen));  // turned a quarter: the head below its pivot
    // The red square reaches from 480, 100 to 520, 140; its child begins at 500, 120, so this
    // corner is plain red.
    EXPECT_TRUE(shows(490, 110, kestrel::test::kRed));
    // The child's position is relative to its parent, which puts its centre at 520, 140 and this
    // point in the overlap.
    EXPECT_TRUE(shows(510, 130, (Rgba{255, 0, 255, 255})));     // blue added onto red
    // Five pixels in from the frame's origin at 40, 380, within the 10 pixel border.
    EXPECT_TRUE(shows(45, 385, kestrel::test::kBlue));          // the frame's corner keeps its colour
    // Half of 200 by 80 added to the origin, the exact middle.
    EXPECT_TRUE(shows(140, 420, kestrel::test::kOpaqueWhite));  // its stretched centre
}

}  // namespace
}  // namespace kestrel::games::zephyr::test
