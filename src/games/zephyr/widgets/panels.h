#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gfx/geometry.h"
#include "ui/widgets/bitmap_window.h"
#include "ui/window_id.h"

namespace kestrel::ui {
class SliderWindow;
}

namespace kestrel::games::zephyr {

/// The spin-off's general panel: a bitmap window with a solid background colour, a start-hidden switch, a message
/// posted at creation and a frame clock that runs inside a modal tree.
class RWindow : public ui::BitmapWindow {
public:
    static constexpr double kTickMs = 16;
    /// The `effect` that posts nothing.
    static constexpr int kNoEffect = 1000;

    using ui::BitmapWindow::BitmapWindow;

    std::string_view typeName() const override { return "RWindow"; }
    void postChildrenInit(const ui::Style& style) override;
    void draw(ui::DrawContext& context) override;
    bool onTimer() override;
    std::string describe() const override;

    bool clockStarted = false;
    double lastTick = 0;
    double frameDelta = 0;
    double elapsed = 0;
    gfx::Color background{-1, -1, -1, -1};
    bool hasBackground = false;
    int backgroundWidth = 0;
    int backgroundHeight = 0;
};

/// A short-lived animated item of an `RActiveTextLayer`.
class ActiveText {
public:
    virtual ~ActiveText() = default;
    /// False once the item is finished.
    virtual bool update(double deltaMs) = 0;
    virtual void draw(ui::DrawContext& context) = 0;
};

/// A layer that owns short-lived animated texts, drawn in the order they were added.
class RActiveTextLayer : public RWindow {
public:
    using RWindow::RWindow;

    std::string_view typeName() const override { return "RActiveTextLayer"; }
    void draw(ui::DrawContext& context) override;
    /// Items added while updating join after the survivors, from the next tick on.
    bool onTimer() override;
    std::string describe() const override;

    void addText(std::unique_ptr<ActiveText> text);

    std::vector<std::unique_ptr<ActiveText>> texts;
};

/// A panel that slides from its place to a target along a damped sinc curve.
class RBounceWindow : public RWindow {
public:
    using RWindow::RWindow;

    std::string_view typeName() const override { return "RBounceWindow"; }
    void postChildrenInit(const ui::Style& style) override;
    bool onTimer() override;
    std::string describe() const override;

    /// Nothing when (x, y) is the target already.
    void bounceTo(int x, int y);
    /// 0 top, 1 right, 2 bottom, 3 left.
    static int entrySide(int homeX, int homeY);
    static gfx::PointI exitPoint(int kind, int side, int homeX, int homeY, int targetX, int targetY);

    int homeX = 0;
    int homeY = 0;
    int fromX = 0;
    int fromY = 0;
    int targetX = 0;
    int targetY = 0;
    /// The target that the style names; a bounce-off measures its exit from it wherever the last bounce went.
    int styleTargetX = 0;
    int styleTargetY = 0;
    int bounceLength = 500;
    /// 0: the bounce waits for the next tick.
    double startTime = 0;
    float curveStart = 0;
    float curveEnd = 3.1415927F;
    float progress = 0;
    bool piScaled = false;
};

/// A viewport whose children move into an inner content window that a slider scrolls.
class RScrollable : public RWindow {
public:
    using RWindow::RWindow;

    std::string_view typeName() const override { return "RScrollable"; }
    void postChildrenInit(const ui::Style& style) override;
    bool handleMessage(const ui::Message& message) override;
    std::string describe() const override;

    void scrollTo(float position);
    void scrollBy(int steps);
    ui::Window* contentWindow() const;
    ui::SliderWindow* sliderWindow() const;

    ui::WindowId contentId = ui::kNoWindow;
    ui::WindowId sliderId = ui::kNoWindow;
    float position = 0;
    int tick = 0;
    bool vertical = true;
    std::vector<std::string> exceptions;
};

}  // namespace kestrel::games::zephyr
