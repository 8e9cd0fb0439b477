/*
 * Turns mouse moves over a window into popups and, once a popup is clicked, runs a script for it.
 * A rollover is filled either from a style by `init` or directly by `makeRolloverWindow`. Moves
 * are tested against the areas first; the popup then opens at a fixed place or beside the mouse,
 * axis by axis.
 */
#include "ui/widgets/rollover_window.h"

#include <algorithm>

#include "base/numbers.h"
#include "ui/script_sink.h"
#include "ui/style.h"
#include "ui/style_values.h"
#include "ui/window_manager.h"

namespace kestrel::ui {
namespace {

constexpr int kDefaultOffsetX = 20;
constexpr int kMaxAreas = 255;

// With a window corner at 100, an offset of 20 and the mouse at 7 inside the window, a negative
// absolute value gives 127. The sum is made in 64 bits, so it can't overflow before the clamp.
int popupCoordinate(int absolute, int windowCorner, int offset, int mouse) {
    return absolute >= 0 ? absolute : clampToInt(std::int64_t{windowCorner} + offset + mouse);
}

}  // namespace

// The click text is set only here; a rollover read from a style has just its command.
std::unique_ptr<RolloverWindow> makeRolloverWindow(WindowManager& manager, const gfx::RectI& rect, std::string contents,
                                                   std::string clickText, int absoluteX, int absoluteY) {
    auto rollover = std::make_unique<RolloverWindow>(manager);
    rollover->rect = rect;
    rollover->contents_ = std::move(contents);
    rollover->clickText_ = std::move(clickText);
    rollover->absolute_ = {absoluteX, absoluteY};
    return rollover;
}

void RolloverWindow::init(const Style& style) {
    Window::init(style);
    offset_ = {readInt(style, "xOffset", manager.options.rolloverOffsetRight ? kDefaultOffsetX : 0),
               readInt(style, "yOffset")};
    absolute_ = {readInt(style, "xAbsolute", kFollowMouse), readInt(style, "yAbsolute", kFollowMouse)};
    contents_ = style.string("contents").value_or("");
    if (auto command = style.function("command")) command_ = std::move(*command);
    // With the option off no areas are read, so the whole window reacts.
    if (!manager.options.rolloverAreasAndSound) return;

    const std::string sound = style.string("rolloverSound").value_or("");
    if (!sound.empty()) rolloverSound_ = manager.mapSoundName(sound);
    readAreas(style);
}

// Areas are numbered from 1 without gaps: the first missing index ends the list, even if later
// ones exist.
void RolloverWindow::readAreas(const Style& style) {
    for (int index = 1; index <= kMaxAreas; ++index) {
        const auto found = style.indexedNumbers("area", index, 4, 0);
        if (!found) return;
        const std::vector<double>& corners = *found;
        areas_.push_back({saturate(corners[0]), saturate(corners[1]), saturate(corners[2]), saturate(corners[3])});
    }
}

void RolloverWindow::postChildrenInit(const Style& style) {
    Window::postChildrenInit(style);
    fitToChildren();
}

// The upper bounds are exclusive, so areas that share an edge don't overlap there.
bool RolloverWindow::hitsArea(int x, int y) const {
    return areas_.empty() || std::ranges::any_of(areas_, [&](const Area& area) {
               return x >= area.x0 && x < area.x1 && y >= area.y0 && y < area.y1;
           });
}

bool RolloverWindow::onMouseMove(int x, int y) {
    // Without a script sink the move is still taken, but no popup opens. A move outside the areas
    // is declined instead.
    if (!manager.scriptSink) return true;
    if (!hitsArea(x, y)) return false;
    const gfx::RectI onCanvas = absoluteRect();
    manager.openPopup(id, onCanvas, contents_, popupCoordinate(absolute_.x, onCanvas.x, offset_.x, x),
                      popupCoordinate(absolute_.y, onCanvas.y, offset_.y, y));
    manager.playSound(rolloverSound_, true);
    return true;
}

void RolloverWindow::runClickAction() {
    if (!manager.scriptSink) return;
    if (!command_.empty()) {
        manager.scriptSink->runInMain(command_);
    } else if (!clickText_.empty()) {
        manager.scriptSink->runString(clickText_);
    }
}

std::string RolloverWindow::describe() const {
    std::string text = " contents=\"" + contents_ + '"';
    if (!command_.empty()) text += " command";
    if (!clickText_.empty()) text += " click=\"" + clickText_ + '"';
    return text;
}

}  // namespace kestrel::ui
