/*
 * Checks that drawing, mouse routing and message pumping grow about in step with size: ten times
 * the load may take at most fifteen times as long. A grid of mixed widgets is built at 100 and at
 * 1,000 windows for the first two. The large grid is drawn once, and drawing it again unchanged
 * must neither allocate nor lay out a text. The pump case needs no grid, only a window manager and
 * one target window.
 */
#include <stdexcept>
#include <vector>

#include "bench/support/bench.h"
#include "support/gfx/images.h"
#include "support/gfx/null_renderer.h"
#include "support/ui/ui_fixture.h"
#include "ui/widgets/text_window.h"
#include "ui/window_search.h"

namespace kestrel::bench {
namespace {

/// For ten times the size.
constexpr double kMaxRatio = 15;
constexpr int kCellSize = 20;
// Forty cells of 20 make a row 800 wide, so 1,000 widgets fill 25 rows and reach 500 down.
constexpr int kCellsPerRow = 40;
constexpr const char* kTypes[] = {"Bitmap",    "Text",     "Rectangle", "Button",
                                  "HSQWindow", "TextEdit", "Slider",    "BitmapTint"};

/// Widgets of every kind that draws, side by side.
class Grid {
public:
    explicit Grid(int count) : ui_(&renderer_) {
        ui_.assets.write("cell.png", test::solidPng(kCellSize, kCellSize));
        ui::MapStyle style{{"w", kCellSize},
                           {"h", kCellSize},
                           {"image", "cell"},
                           {"graphics", ui::MapStyle::Strings{"cell"}},
                           {"sliderimage", "cell"},
                           {"color", ui::MapStyle::Numbers{1, 0, 0, 1}},
                           {"font.1", test::kBlockFont},
                           {"font.2", "10"},
                           {"label", "12"}};
        for (int i = 0; i < count; ++i) {
            // Both products run left to right in whole numbers: widget 45 lands in column 5 of row
            // 1, at x 100 and y 20.
            style.entries["x"] = i % kCellsPerRow * kCellSize;
            style.entries["y"] = i / kCellsPerRow * kCellSize;
            ui_.add(kTypes[i % std::size(kTypes)], style);
        }
    }

    void draw() { ui_.manager.draw(renderer_); }

    /// Along the first row, whose windows are the oldest and so the last to be found.
    void moveMouse() {
        // A y of 5 lies inside the first row, which spans 0 to 19, and x takes one step per pixel
        // of the canvas.
        for (int x = 0; x < gfx::kCanvasWidth; ++x) test::moveMouse(ui_.manager, static_cast<float>(x), 5);
    }

    /// Marks each layout, draws, and counts those that lost their mark.
    int layoutsInADraw() {
        constexpr const char* kMark = "mark";
        std::vector<const ui::TextWindow*> texts;
        ui::forEachWindow(*ui_.manager.screen(), [&](const ui::Window& window) {
            if (const auto* text = dynamic_cast<const ui::TextWindow*>(&window)) texts.push_back(text);
        });
        // With no texts the count would be 0, and the goal of 0 layouts would be met without
        // testing anything.
        if (texts.empty()) throw std::logic_error("the grid has no text");
        // The mark is written into the layout that the widget holds, so one built afresh during
        // the draw comes back without it.
        for (const auto* text : texts) const_cast<gfx::text::Layout&>(text->layout()).activeLink = kMark;
        draw();
        int fresh = 0;
        for (const auto* text : texts) fresh += text->layout().activeLink != kMark;
        return fresh;
    }

private:
    // Declared before ui_, which is built with a pointer to it and has to be destroyed first.
    test::NullRenderer renderer_;
    test::UiFixture ui_;
};

const Registration drawingAndRouting([] {
    Grid small(100);
    Grid large(1000);
    // What a first draw sets up must not count against the unchanged windows.
    large.draw();
    reportAmount("draw 1,000 unchanged windows", static_cast<double>(allocationsIn([&] { large.draw(); })), 0,
                 "allocations");
    reportAmount("draw 1,000 unchanged windows", large.layoutsInADraw(), 0, "layouts");
    compare(
        "draw 1,000 windows against 100", [&] { large.draw(); }, [&] { small.draw(); }, kMaxRatio);
    compare(
        "route the mouse over 1,000 windows against 100", [&] { large.moveMouse(); }, [&] { small.moveMouse(); },
        kMaxRatio);
});

const Registration pumping([] {
    ui::WindowManager manager;
    const ui::WindowId target = manager.screen()->emplaceChild<ui::Window>()->emplaceChild<ui::Window>()->id;
    const auto pump = [&](int count) {
        // The whole batch is posted before the single pump, so the larger case has 10,000 messages
        // waiting at once.
        for (int i = 0; i < count; ++i) manager.postMessage({ui::kButtonPress, "ok", target});
        manager.pumpMessages();
    };
    compare(
        "pump 10,000 messages against 1,000", [&] { pump(10000); }, [&] { pump(1000); }, kMaxRatio);
});

}  // namespace
}  // namespace kestrel::bench
