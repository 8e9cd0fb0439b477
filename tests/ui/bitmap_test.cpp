/*
 * Checks bitmaps and coloured rectangles through their rects, their dump texts and the draw calls
 * that reach the recorder. Expected numbers follow from one 101x51 image, whose odd sides show how
 * halves are rounded, and from multiplied opacities. The last tests send clicks through stacked
 * windows and let parents shrink around their children.
 */
#include "ui/widgets/bitmap_window.h"
#include "ui/widgets/text_window.h"
#include "ui_test.h"

namespace kestrel::ui {
namespace {

class Bitmaps : public UiTest {
protected:
    Bitmaps() { writeImage("image.png", 101, 51); }
};

using Rectangles = UiTest;

// Half of 101x51 is 50.5x25.5, which rounds up to 51x26; the 7x8 of the style is ignored.
TEST_F(Bitmaps, TakeTheScaledSizeOfTheirImageWhateverTheStyleAsks) {
    auto& bitmap = add<BitmapWindow>("Bitmap", at({5, 6, 7, 8}, {{"image", "image"}, {"scale", 0.5}, {"hflip", true}}));
    EXPECT_EQ(bitmap.dumpLine(), R"(Bitmap "" id=2 rect=5,6,51,26 image="image")");

    bitmap.alpha = 0.5F;
    bitmap.setTint({1, 0, 0, 0.5F});
    const DrawCall call = draw().at(0);
    EXPECT_EQ(str(call.destination), "5,6,51,26");
    EXPECT_EQ(str(call.color), "1,0,0,0.25");
    EXPECT_TRUE(call.flipX && !call.flipY);

    // The scale of 0.5 still holds for the new texture, so 20x10 becomes 10x5.
    bitmap.setTexture(test::fakeTexture(20, 10));
    EXPECT_EQ(str(bitmap.rect), "5,6,10,5");
}

TEST_F(Bitmaps, KeepTheirSizeWhenAnImageIsMissing) {
    auto& bitmap = add<BitmapWindow>("Bitmap", {{"image", "image"}});
    bitmap.setImage("absent", 2);
    EXPECT_EQ(bitmap.dumpLine(), R"x(Bitmap "" id=2 rect=0,0,101,51 image="absent" (not loaded))x");
    EXPECT_FALSE(bitmap.isLoaded());
    EXPECT_TRUE(draw().empty());
}

// In the first case the rect's centre is 10 + 100 = 110, and half the image to the left of it is
// 59.5. A height of 0 gives the window the image's size. In the last, dx is scaled as well: 10 +
// 10 * 2 = 30 is the centre, and 30 - 101 = -71.
TEST_F(Bitmaps, ATintedOneIsCentredOnAPointAndAlwaysOpaque) {
    const struct {
        MapStyle style;
        const char* rect;
        const char* destination;
    } cases[] = {
        {{{"w", 200}, {"h", 100}}, "10,0,200,100", "59.5,24.5,101,51"},
        {{{"w", 200}, {"h", 0}}, "10,0,101,51", "10,0,101,51"},
        {{{"dx", 10}, {"scale", 2}}, "10,0,202,102", "-71,0,202,102"},
    };
    for (const auto& c : cases) {
        Window& tinted =
            add("BitmapTint", with({{"image", "image"}, {"x", 10}, {"tint", Numbers{0.5, 0, 1, 0}}}, c.style));
        tinted.setAlphaTree(0.5F);
        EXPECT_EQ(str(tinted.rect), c.rect);
        EXPECT_EQ(str(draw().back().destination), c.destination);
        // Neither the tint's own alpha of 0 nor the tree's 0.5 gets through.
        EXPECT_EQ(str(draw().back().color), "0.5,0,1,1");
        EXPECT_EQ(tinted.describe(), R"( image="image" tint=0.50,0.00,1.00)");
    }
}

TEST_F(Rectangles, MultiplyTheirOpacityWithTheWindowsAlpha) {
    const MapStyle red = at({1, 2, 3, 4}, {{"color", Numbers{1, 0, 0, 0.5}}});
    add("Rectangle", red).alpha = 0.5F;
    // The style's alpha takes the place of the colour's 0.5, whereas the window's alpha above
    // multiplies it to 0.25.
    add("Rectangle", with(red, {{"alpha", 1}}));
    add("Rectangle", with(red, {{"invisible", true}}));
    const std::vector<DrawCall>& calls = draw();
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(str(calls[0].destination), "1,2,3,4");
    EXPECT_EQ(str(calls[0].color), "1,0,0,0.25");
    EXPECT_EQ(str(calls[1].color), "1,0,0,1");
}

TEST_F(Rectangles, AndPanelsStopTheMouseOnlyWhenTheySwallowIt) {
    probe("behind", {0, 0, 100, 100});
    for (const auto& [type, swallow] : {std::pair{"Rectangle", "swallow"}, {"HSQWindow", "swallowmouse"}}) {
        add(type, at({0, 0, 100, 100}));
        Window& swallowing = add(type, at({0, 0, 50, 100}, {{swallow, true}}));
        test::click(manager, 10, 10);
        EXPECT_EQ(take(events), Lines{}) << type;
        test::click(manager, 60, 10);
        EXPECT_EQ(take(events).size(), 3U) << type;
        // If it stayed, the rectangle could still take the click at 10,10 in the second round and
        // hide a panel that fails to.
        manager.destroyWindow(&swallowing);
    }
}

TEST_F(Rectangles, ShrinkThemselvesAndTheirParentAroundTheirChildren) {
    int textWidth = 0;
    const Window& parent = add("Window", at({0, 0, 400, 400}), [&] {
        add("Rectangle", at({0, 0, 300, 300}, {{"name", "box"}, {"shrink", true}}), [&] {
            textWidth =
                add<TextWindow>("Text", blockText(at({10, 5, 200, 200}, {{"name", "text"}, {"label", "#abcd"}})))
                    .textBounds()
                    .w;
            // With an align, -4 is a plain offset that sticks out on the left, so the box grows by
            // 4 and its width runs from there to the text's right edge.
            add("Window", at({-4, 0, 1, 1}, {{"align", 0}}));
        });
    });
    EXPECT_NEAR(textWidth, 20, 3);
    EXPECT_EQ(str(named("text").rect), format("10,5,%d,10", textWidth + 5));
    EXPECT_EQ(str(named("box").rect), format("0,0,%d,20", 4 + 10 + textWidth + 5));
    EXPECT_EQ(str(parent.rect), str(named("box").rect));
}

}  // namespace
}  // namespace kestrel::ui
