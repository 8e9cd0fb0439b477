/*
 * Checks how encoded positions and sizes become rects, how hit masks map points to cells, and in
 * which order and under which clip windows are drawn. The rects are resolved against an 800x600
 * screen or a parent inside it. The last test feeds out-of-range numbers to the widgets and goes
 * through input and drawing with them.
 */
#include <climits>
#include <cmath>

#include "ui/hit_mask.h"
#include "ui_test.h"

namespace kestrel::ui {
namespace {

using Geometry = UiTest;
using Drawing = UiTest;

TEST_F(Geometry, EncodedPositionsAndSizesResolveAgainstTheParent) {
    constexpr int kNone = -1;
    // An x up to 40000 is an offset from the left, from 40001 to 106666 it is relative to kCenter,
    // and from 106667 on to kMax. So kCenter + 10 with a width of 201 gives 400 + 10 - 100 = 310.
    // A negative x counts from the right edge when there is no align, 800 - 50 = 750, but stays
    // -50 with kHAlignLeft.
    const struct {
        double x, w;
        int align;
        int expectedX, expectedW;
    } cases[] = {
        {10.9, 200, kNone, 10, 200},
        {100, 51, kHAlignCenter, 75, 51},
        {100, 50, kHAlignCenter + kHAlignRight, 75, 50},
        {100, 50, kVAlignBottom, 100, 50},
        {40000, 50, kHAlignRight, 40000, 50},
        {40001, 200, kNone, -39699, 200},
        {kCenter, 200, kNone, 300, 200},
        {kCenter + 10, 201, kHAlignRight, 310, 201},
        {106666, 200, kNone, 26966, 200},
        {106667, 200, kNone, -52533, 200},
        {kMax - 10, 200, kNone, 790, 200},
        {kMax - 10, 200, kHAlignRight, 590, 200},
        {-50, 100, kNone, 750, 100},
        {-50, 100, kHAlignLeft, -50, 100},
        {0, 80000, kNone, 0, 80000},
        {10, kMax, kNone, 10, 790},
        {10, kMax - 10, kNone, 10, 780},
        {-100, kMax, kNone, 700, 100},
        {kCenter, kMax, kNone, 0, 800},
        {kCenter + 20, kMax, kNone, 40, 760},
        {kCenter - 20, kMax - 10, kNone, 0, 750},
        {kMax - 100, kMax - 10, kNone, 700, 90},
        {100, -30, kNone, 70, 30},
        {kCenter, -30, kNone, 355, 30},
        {kMax, -30, kNone, 770, 30},
        {100, -90000, kNone, -89900, 90000},
        {std::nan(""), 5, kNone, 0, 5},
        {-3e9, -3e9, kHAlignLeft, INT_MIN, 2000000000},
        {-3e9, 3e9, kNone, -1999999200, INT_MAX},
    };
    // A width of kMax reaches the far edge: 790 from x = 10. Around kCenter + 20 it is twice the
    // 380 that remain right of 420, so 760. A negative width loses its sign and shifts the window
    // left by as much, so 100 and -30 give 70 and 30. NaN counts as 0, and numbers too large for
    // an int are limited.
    for (const auto& c : cases) {
        const gfx::RectI rect = add("Window", {{"x", c.x}, {"w", c.w}, {"align", c.align}}).rect;
        EXPECT_EQ(std::pair(rect.x, rect.w), std::pair(c.expectedX, c.expectedW))
            << c.x << ' ' << c.w << ' ' << c.align;
    }
}

TEST_F(Geometry, AWindowWaitsForItsParentsSizeAndKeepsWhatItHas) {
    const MapStyle style{{"name", "child"}, {"x", 5}, {"y", kCenter}, {"w", 10}, {"h", 10}};
    Window& parent = add("Window", {{"w", 100}}, [&] { add("Window", style); });
    Window& child = named("child");
    EXPECT_EQ(str(child.rect), "0,0,0,0");

    // The child stayed empty while the parent had no height, even in x and w. Now the missing
    // fields are filled in, y as 25 - 5 = 20, but the width of 7 that is already there is kept.
    parent.rect.h = 50;
    child.rect.w = 7;
    child.applyStyleGeometry(style);
    EXPECT_EQ(str(child.rect), "5,20,7,10");
    child.setPosition(kCenter, -10);
    EXPECT_EQ(str(child.rect), "47,40,7,10");
}

TEST_F(Geometry, FittingCountsHiddenChildrenAndNeverShrinks) {
    const Window& window = add("Window", {{"w", 100}, {"h", 10}, {"fit", true}}, [&] {
        // Its far corner is at 25,25. That raises the height from 10 to 25 and leaves the width of
        // 100 alone.
        probe("hidden", {5, 5, 20, 20}).setVisible(false);
    });
    EXPECT_EQ(str(window.rect), "0,0,100,25");
}

TEST_F(Geometry, ADialogGivesTheExactDump) {
    writeImage("panel.png", 300, 200);
    manager.pushModal("ui/dialog.lua");
    // The dialog gets its size from the panel's 300x200 image, so it can be centred only after its
    // children exist: (800 - 300) / 2 = 250. The ids below follow the order of creation, while the
    // dump lists the newest child first.
    add("Window", {{"name", "dialog"}, {"x", kCenter}, {"y", kCenter}, {"fit", true}}, [&] {
        add("Bitmap", {{"name", "panel"}, {"image", "panel"}, {"w", 50}, {"h", 50}}, [&] {
            add("Rectangle", at({10, 10, kMax - 10, 30}, {{"name", "bar"}, {"color", Numbers{1, 0, 0, 0.5}}}));
            add("Text",
                blockText(at({kCenter, kCenter, 100, 20}, {{"name", "title"}, {"label", "#Hi"}, {"flags", 5}})));
            add("Button", at({kMax - 10, kMax - 10, 80, 24},
                             {{"name", "ok"}, {"close", true}, {"align", kHAlignRight + kVAlignBottom}}));
            add("Window", at({150, -40, 60, 20}, {{"name", "note"}})).setVisible(false);
        });
    });
    EXPECT_EQ(manager.dumpWindows(), R"([windows] modal depth 2, rects are parent-relative
  Screen "" id=1 rect=0,0,800,600
  Modal "ui/dialog.lua" id=2 rect=0,0,800,600 script="ui/dialog.lua"
    Window "dialog" id=3 rect=250,200,300,200
      Bitmap "panel" id=4 rect=0,0,300,200 image="panel"
        Window "note" id=8 rect=150,160,60,20 hidden
        Button "ok" id=7 rect=210,166,80,24 label="" type=push state=0 layer=0 close
        Text "title" id=6 rect=100,90,100,20 label="Hi" size=10 flags=5 lines=1 lh=10
        Rectangle "bar" id=5 rect=10,10,280,30 color=1.00,0.00,0.00,0.50
)");
}

TEST(HitMasks, AreStretchedOverTheWindowAndLitAbove19) {
    // Stretched over 100x10, a cell covers 50x5, so 49.9,4.9 is still in the first and 50,0 is in
    // the second. Points on the far edges, at 100 or 10, are outside.
    const gfx::HitMask mask{2, 2, {20, 0, 0, 19, 19, 19, 0, 0, 0, 0, 0, 20}};
    const struct {
        float x, y;
        bool hit;
    } cases[] = {{0, 0, true},     {49.9F, 4.9F, true}, {50, 0, false},  {0, 5, false},
                 {99.9F, 9, true}, {100, 9, false},     {99, 10, false}, {-0.5F, 0, false}};
    for (const auto& c : cases) EXPECT_EQ(maskHitTest(mask, c.x, c.y, 100, 10), c.hit) << c.x << ',' << c.y;
    // An empty mask hits nowhere.
    EXPECT_FALSE(maskHitTest({}, 0, 0, 100, 10));
}

// Logs each drawing step with the clip that the renderer has at that moment. `note` dereferences
// that clip, so one must be set. A window without children reports no unclipped layer and skips
// that step.
class Painter : public Window {
public:
    Painter(WindowManager& owner, const test::RecordingRenderer& renderer, Lines& log)
        : Window(owner), renderer_(renderer), log_(log) {}

    void draw(DrawContext& context) override { note("draw", context); }
    bool hasUnclippedLayer() const override { return !children.empty(); }
    void drawUnclipped(DrawContext& context) override { note("unclipped", context); }
    void drawOverlay(DrawContext& context) override { note("overlay", context); }

private:
    void note(const char* step, const DrawContext& context) {
        log_.push_back(format("%s %s at %g,%g alpha %g clip %s", name.c_str(), step, context.originX, context.originY,
                              context.alpha, str(*renderer_.clips.top()).c_str()));
    }

    const test::RecordingRenderer& renderer_;
    Lines& log_;
};

TEST_F(Drawing, GoesBackToFrontUnderEachWindowsClipAndOwnAlpha) {
    const auto paint = [&](const char* name, const gfx::RectI& rect, const BuildChildren& children = {}) -> Window& {
        return build(std::make_unique<Painter>(manager, recorder, events), at(rect, {{"name", name}}), children);
    };
    paint("parent", {10, 10, 100, 100}, [&] {
        paint("back", {90, 0, 50, 50});
        // The shift puts inner at 110 - 50 = 60, within the parent again. It is still not drawn,
        // because outside itself is clipped away entirely.
        paint("outside", {100, 0, 50, 50}, [&] { paint("inner", {0, 0, 5, 5}).rect.x = -50; });
        paint("hidden", {0, 0, 5, 5}).setVisible(false);
        paint("front", {0, 0, 5, 5});
    }).alpha = 0.5F;
    manager.pushModal("dialog");
    paint("above", {0, 0, 5, 5});
    manager.postDrawHook = [&](DrawContext& context) { events.push_back("hook " + str(context.clip)); };

    // `back` starts at 10 + 90 = 100 and the parent ends at 110, which leaves a clip 10 wide. The
    // parent's alpha of 0.5 is not passed on to its children, and its overlay comes after them.
    draw();
    EXPECT_EQ(events, (Lines{
                          "parent draw at 10,10 alpha 0.5 clip 10,10,100,100",
                          "parent unclipped at 10,10 alpha 0.5 clip 0,0,800,600",
                          "back draw at 100,10 alpha 1 clip 100,10,10,50",
                          "back overlay at 100,10 alpha 1 clip 100,10,10,50",
                          "front draw at 10,10 alpha 1 clip 10,10,5,5",
                          "front overlay at 10,10 alpha 1 clip 10,10,5,5",
                          "parent overlay at 10,10 alpha 0.5 clip 10,10,100,100",
                          "above draw at 0,0 alpha 1 clip 0,0,5,5",
                          "above overlay at 0,0 alpha 1 clip 0,0,5,5",
                          "hook 0,0,1048576,1048576",
                      }));
    EXPECT_FALSE(recorder.clips.top());
}

// The sanitizers are the real judges here.
TEST_F(Drawing, ExtremeNumbersOverflowNoWidget) {
    writeImage("image.png", 8, 8);
    manager.optionalTextLookup = [](const std::string&) { return "a|b"; };
    // One style serves all the types, so each case changes a single key of it.
    const MapStyle ordinary = at({1, 1, 50, 50}, {{"image", "image"},
                                                  {"sliderimage", "image"},
                                                  {"railmid", "image"},
                                                  {"graphics", Strings{"image"}},
                                                  {"label", "#text"},
                                                  {"shrink", true},
                                                  {"fit", true},
                                                  {"columnwidth", 20},
                                                  {"time", 1}});
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"BitmapTint", {"scale", "dx", "w"}},
        {"Rectangle", {"x", "y", "h", "pad"}},
        {"Button", {"type", "scale"}},
        {"TightText", {"pad", "padding", "flags"}},
        {"TextEdit", {"length", "w"}},
        {"Slider", {"scale", "yoffset", "value", "w"}},
        {"Rollover", {"xOffset", "yOffset", "xAbsolute"}},
        {"CreditsWindow", {"columngap", "columnwidth", "fontsize", "time", "intropause", "h"}},
    };
    for (const auto& [type, keys] : cases) {
        for (const char* key : keys) {
            // Converting a double that does not fit, or NaN, to an int is undefined in C++, so
            // such values must be limited before the conversion.
            for (const double value : {3e9, -3e9, 1e300, std::nan("")}) {
                const MapStyle style = with(ordinary, {{key, value}});
                // With an offset in the parent, a position near the limits of int could overflow
                // when the two are added.
                manager.pushModal("dialog")->rect.x = 5;
                add(type, style, [&] { add("Text", style); });
                test::click(manager, 10, 10);
                test::typeText(manager, "a");
                draw();
                EXPECT_FALSE(recorder.clips.top()) << type << ' ' << key << ' ' << value;
                manager.popModal("dialog");
            }
        }
    }
}

}  // namespace
}  // namespace kestrel::ui
