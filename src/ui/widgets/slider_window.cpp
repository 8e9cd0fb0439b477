/*
 * Draws a knob on a three-part rail and turns mouse input into a value and messages to the parent.
 * `init` reads the direction, images, scale and offset before it derives the window's thickness
 * and sets the first value. The knob's place is computed anew from the value whenever it is drawn
 * or hit-tested, so the two can't disagree. A drag starts on the knob, follows each move and ends
 * with the release.
 */
#include "ui/widgets/slider_window.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/numbers.h"
#include "gfx/renderer.h"
#include "gfx/texture.h"
#include "gfx/texture_cache.h"
#include "ui/style.h"
#include "ui/style_values.h"
#include "ui/widgets/bitmap_window.h"
#include "ui/window_manager.h"

namespace kestrel::ui {
namespace {

constexpr float kQuarterTurnLeft = -90;

// A "hslider" number of 0 or more makes the flag decide. Otherwise the shape does: 200 wide by 20
// high is horizontal, and a square is vertical.
bool readIsHorizontal(const Style& style) {
    if (style.number("hslider").value_or(-1) >= 0) return style.boolean("hslider").value_or(false);
    return readInt(style, "h") < readInt(style, "w");
}

}  // namespace

void SliderWindow::init(const Style& style) {
    Window::init(style);
    horizontal_ = readIsHorizontal(style);
    railTop_ = loadStyleImage(style, "railtop");
    railMiddle_ = loadStyleImage(style, "railmid");
    railBottom_ = loadStyleImage(style, "railbot");
    knob_ = loadStyleImage(style, "sliderimage");
    knobRollover_ = loadStyleImage(style, "sliderrollimage");
    scale_ = style.number("scale").value_or(1);
    crossOffset_ = readInt(style, "yoffset");
    (horizontal_ ? rect.h : rect.w) = thickness();
    // Silent, so the parent hears nothing about the starting value.
    setValue(readFloat(style, "value"), true);
}

SliderWindow::Image SliderWindow::loadStyleImage(const Style& style, const char* key) const {
    const std::string image = style.string(key).value_or("");
    return image.empty() ? nullptr : manager.loadTexture(image);
}

int SliderWindow::scaledWidth(const Image& image) const {
    return image ? scaledLength(image->width, scale_) : 0;
}

int SliderWindow::scaledHeight(const Image& image) const {
    return image ? scaledLength(image->height, scale_) : 0;
}

// The rail's images stand upright, so their width counts in both directions, while the knob is
// never turned and gives its height when horizontal. A rail of 16, a knob of 20 and an offset of
// -3 make 23.
int SliderWindow::thickness() const {
    const int rail = std::max({scaledWidth(railTop_), scaledWidth(railMiddle_), scaledWidth(railBottom_)});
    if (!knob_) return rail;
    const int knob = horizontal_ ? scaledHeight(knob_) : scaledWidth(knob_);
    return std::max(rail, clampToInt(std::abs(std::int64_t{crossOffset_}) + knob));
}

void SliderWindow::setValue(float value, bool silent) {
    // NaN needs its own test, because `std::clamp` would hand it through.
    value_ = std::isnan(value) ? 1 : std::clamp(value, 0.0F, 1.0F);
    if (!silent && knob_) notifyParent(kSliderValChanged);
}

// The knob travels the length less its own size: at value 0.5, a knob of 20 on a length of 200
// starts at 90, and at value 1 it ends flush with the rail.
gfx::RectI SliderWindow::knobRect() const {
    const int width = scaledWidth(knob_);
    const int height = scaledHeight(knob_);
    const int travel = saturatingSub(length(), horizontal_ ? width : height);
    const int along = saturate(static_cast<float>(travel) * value_);
    if (horizontal_) return {along, crossOffset_, width, height};
    return {crossOffset_, along, width, height};
}

void SliderWindow::notifyParent(int type) {
    if (parent) manager.sendMessage({type, name, parent->id});
}

void SliderWindow::draw(DrawContext& context) {
    const int top = scaledHeight(railTop_);
    const int bottom = scaledHeight(railBottom_);
    // The end pieces keep their scaled size and the middle is stretched between them: a length of
    // 200 with ends of 16 leaves 168. If the ends fill the length, `drawRail` skips the middle.
    const int bottomStart = saturatingSub(length(), bottom);
    drawRail(context, railTop_, 0, top);
    drawRail(context, railMiddle_, top, saturatingSub(bottomStart, top));
    drawRail(context, railBottom_, bottomStart, bottom);

    if (const Image& knob = (hover_ || dragging_) && knobRollover_ ? knobRollover_ : knob_) {
        context.renderer->drawTexture(knob.get(), gfx::kWholeTexture, context.onCanvas(knobRect()),
                                      gfx::kWhite.faded(context.alpha));
    }
}

void SliderWindow::drawRail(const DrawContext& context, const Image& image, int offset, int pieceLength) const {
    if (!image || pieceLength <= 0) return;
    const gfx::Color color = gfx::kWhite.faded(context.alpha);
    const int width = scaledWidth(image);
    const int inset = saturatingSub(horizontal_ ? rect.h : rect.w, width) / 2;
    if (!horizontal_) {
        context.renderer->drawTexture(image.get(), gfx::kWholeTexture,
                                      context.onCanvas({inset, offset, width, pieceLength}), color);
        return;
    }
    const gfx::RectF lying = context.onCanvas({offset, inset, pieceLength, width});
    // The image is drawn upright around the center of the lying rectangle and then turned. A lying
    // piece of 100 by 10 at 0,0 gives the pivot 5,50 and an upright box of 10 by 100 at 45,-45;
    // both have their center at 50,5.
    const gfx::PointF pivot{lying.h * 0.5F, lying.w * 0.5F};
    const gfx::RectF upright{lying.x + pivot.y - pivot.x, lying.y + pivot.x - pivot.y, lying.h, lying.w};
    context.renderer->drawTexture(image.get(), gfx::kWholeTexture, upright, color, gfx::BlendMode::Normal,
                                  kQuarterTurnLeft, pivot, true, false);
}

bool SliderWindow::onMouseDown(int x, int y) {
    if (!knob_) return false;
    const gfx::RectI knob = knobRect();
    if (knob.contains(x, y)) {
        dragging_ = true;
        manager.captureMouse(id);
    } else {
        // A press beside the knob only sends a page message; the value stays as it is until
        // someone sets it.
        const bool beforeKnob = horizontal_ ? x < knob.x : y < knob.y;
        notifyParent(beforeKnob ? kSliderPageUp : kSliderPageDown);
    }
    return true;
}

bool SliderWindow::onMouseMove(int x, int y) {
    hover_ = knobRect().contains(x, y);
    // The capture is held while the pointer is over the slider, not just during a drag, and a drag
    // keeps it outside too.
    if (dragging_ || localRect().contains(x, y)) {
        manager.captureMouse(id);
    } else {
        manager.releaseMouse(id);
    }
    if (!dragging_) return false;
    // At 50 of 200 the value is 0.25, which puts a knob of 20 at 45, still under the pointer. The
    // length test avoids a division by zero.
    setValue(length() > 0 ? static_cast<float>(horizontal_ ? x : y) / static_cast<float>(length()) : 0, false);
    return true;
}

bool SliderWindow::onMouseUp(int x, int y) {
    if (!dragging_) return false;
    dragging_ = false;
    hover_ = knobRect().contains(x, y);
    // A release inside keeps the capture, as hovering does.
    if (!localRect().contains(x, y)) manager.releaseMouse(id);
    notifyParent(kSliderMouseUp);
    return true;
}

void SliderWindow::onMouseLeave() {
    // Leaving the window doesn't end a drag; only the release does.
    if (dragging_) return;
    hover_ = false;
    manager.releaseMouse(id);
}

std::string SliderWindow::describe() const {
    const gfx::RectI knob = knobRect();
    return format(" value=%.3f %s knob=%d,%d,%d,%d%s", value_, horizontal_ ? "horizontal" : "vertical", knob.x, knob.y,
                  knob.w, knob.h, knob_ ? "" : " noknob");
}

}  // namespace kestrel::ui
