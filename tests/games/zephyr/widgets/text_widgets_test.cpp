/*
 * Checks how small widgets work out what they show: a timer its label from the time that passed, a
 * text its font size from its box, an image frame its nine slices from four insets, and a layered
 * panel its first layer. Each widget is built from a style, then driven through frame(),
 * setLabel() or draw(), and read back from its fields, describe() or the recorded draw calls.
 */
#include "games/zephyr/widgets/text_widgets.h"
#include "games/zephyr/widgets/frames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/gfx/images.h"
#include "support/ui/ui_fixture.h"
#include "ui/map_style.h"

namespace kestrel::games::zephyr::test {
namespace {

using kestrel::test::DrawCall;
using ui::MapStyle;

class Widgets : public testing::Test, public kestrel::test::UiFixture {
protected:
    template <class Widget>
    Widget& widget(const MapStyle& style) {
        // The cast to a reference throws when the built window is of another type, so a wrong
        // widget ends the test here.
        return dynamic_cast<Widget&>(build(std::make_unique<Widget>(manager), style));
    }
};

TEST_F(Widgets, CountTimeDownWithoutGoingBelowZero) {
    manager.pushModal("hud");
    auto& timer = widget<RTimer>({{"w", 100}, {"h", 20}, {"isincrementing", false}, {"starttime", 90000}});
    EXPECT_EQ(timer.label(), "1:30");
    frame(16);
    // Each frame lets 1000 ms pass, so 60 of them take the 90 seconds down to 30. The 40 that
    // follow would reach -10, and the label has to stop at 0:00.
    for (int i = 0; i < 60; ++i) frame(1000);
    EXPECT_EQ(timer.label(), "0:30");
    for (int i = 0; i < 40; ++i) frame(1000);
    EXPECT_EQ(timer.label(), "0:00");
    EXPECT_THAT(timer.describe(), testing::HasSubstr(" running down"));
}

TEST_F(Widgets, LeaveOutTheTimeWhileStopped) {
    manager.pushModal("hud");
    auto& timer = widget<RTimer>({{"w", 100}, {"h", 20}});
    frame(16);
    for (int i = 0; i < 10; ++i) frame(1000);
    timer.running = false;
    for (int i = 0; i < 5; ++i) frame(1000);
    // Moving lastTick up to the present leaves the five stopped seconds out. 10 and 65 running
    // seconds make 75, shown as 1:15; with the pause counted it would be 1:20.
    timer.lastTick = timer.currentTime();
    timer.running = true;
    for (int i = 0; i < 65; ++i) frame(1000);
    EXPECT_EQ(timer.label(), "1:15");
}

TEST_F(Widgets, ShrinkTextUntilItFits) {
    // The second font number is the largest size to try. Zero turns the fitting off, so current
    // stays 0 and a new label leaves the font size alone.
    auto& fixed = widget<RShrinkText>({{"w", 40}, {"h", 20}, {"font", MapStyle::Numbers{0, 0}}});
    fixed.setLabel("a rather long text");
    EXPECT_EQ(fixed.current, 0);
    const float before = fixed.textStyle().size;
    fixed.setLabel("another long text");
    EXPECT_EQ(fixed.textStyle().size, before) << "largest 0 leaves the size";

    auto& shrinking = widget<RShrinkText>({{"w", 200}, {"h", 40}, {"font", MapStyle::Numbers{0, 30}}});
    shrinking.setLabel("#wide text here");
    EXPECT_LT(shrinking.current, 30);
    EXPECT_GT(shrinking.current, 1);
    const gfx::RectI fitted = shrinking.textBounds();
    EXPECT_LT(fitted.w, 200);
    EXPECT_LT(fitted.h, 40);

    auto& described =
        widget<RShrinkText>({{"w", 200}, {"h", 40}, {"font", MapStyle::Numbers{0, 30}}, {"label", "#wide text here"}});
    EXPECT_EQ(described.current, shrinking.current) << "the description's own label is fitted too";

    // The requested 1e9 is cut to kLargestSize, which bounds the search. No size fits a 1x1 box,
    // so current ends at 0, the text style keeps a size of 1 and an error is reported.
    auto& huge = widget<RShrinkText>({{"w", 1}, {"h", 1}, {"font", MapStyle::Numbers{0, 1e9}}});
    EXPECT_EQ(huge.largest, RShrinkText::kLargestSize);
    huge.setLabel("#cannot fit");
    EXPECT_EQ(huge.current, 0);
    EXPECT_EQ(huge.textStyle().size, 1);
    EXPECT_THAT(errors, testing::Contains("RShrinkText: Line Height Zero"));
}

TEST_F(Widgets, StretchTheMiddleOfANineSliceFrame) {
    assets.write("frame.png", kestrel::test::solidPng(30, 30, kestrel::test::kRed));
    auto& frame = widget<KSplit9Image>(
        {{"image", "frame.png"}, {"w", 100}, {"h", 50}, {"x1", 10}, {"x2", 10}, {"y1", 10}, {"y2", 10}});
    // Slices are numbered row by row, so 4 is the centre and 8 the bottom right corner. The insets
    // of 10 leave 30 - 20 = 10 source pixels in the centre, stretched to 100 - 20 = 80 by 50 - 20
    // = 30. The corner keeps its 10x10 and starts at (90, 40).
    EXPECT_EQ(frame.slices[4].source, (gfx::RectI{10, 10, 10, 10}));
    EXPECT_EQ(frame.slices[4].destination, (gfx::RectI{10, 10, 80, 30}));
    EXPECT_EQ(frame.slices[8].destination, (gfx::RectI{90, 40, 10, 10}));
    recorder.calls.clear();
    ui::DrawContext context{&recorder};
    frame.draw(context);
    EXPECT_EQ(recorder.callsOf(DrawCall::Kind::kTexture).size(), 9U);

    auto& narrow = widget<KSplit9Image>(
        {{"image", "frame.png"}, {"w", 15}, {"h", 50}, {"x1", 10}, {"x2", 10}, {"y1", 10}, {"y2", 10}});
    recorder.calls.clear();
    narrow.draw(context);
    // 15 less two insets of 10 is -5, so the three slices of the middle column are not drawn and 9
    // - 3 = 6 remain.
    EXPECT_EQ(recorder.callsOf(DrawCall::Kind::kTexture).size(), 6U) << "the middle column has no width";

    // Insets far beyond any size leave the middle with no width, rather than wrapping round to a positive one.
    auto& huge = widget<KSplit9Image>(
        {{"image", "frame.png"}, {"w", 100}, {"h", 50}, {"x1", 1e10}, {"x2", 1e10}, {"y1", 10}, {"y2", 10}});
    // These are the top, centre and bottom slices of the middle column.
    for (const int middle : {1, 4, 7}) {
        EXPECT_LE(huge.slices[middle].source.w, 0) << middle;
        EXPECT_LE(huge.slices[middle].destination.w, 0) << middle;
    }

    // With neither a loaded image nor a "w" entry there is nothing to take a width from, so it
    // stays 0.
    auto& unsized = widget<KSplit9Image>({{"image", "missing.png"}, {"x", 5}});
    EXPECT_EQ(unsized.rect.w, 0);
    EXPECT_EQ(unsized.describe(), " image=\"missing.png\" (not loaded) insets=0,0,0,0");
}

TEST_F(Widgets, StartLayeredPanelsOnTheirFirstLayer) {
    auto& layered = widget<BLayeredWindow>({});
    EXPECT_EQ(layered.currentLayer(), 0);
    EXPECT_EQ(layered.describe(), " layer=0");
}

}  // namespace
}  // namespace kestrel::games::zephyr::test
