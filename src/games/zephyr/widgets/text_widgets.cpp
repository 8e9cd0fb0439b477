/*
 * Gives two text windows a label worked out at run time: a clock driven by a window timer, and a
 * text that fits itself to its window. Each clock tick adds the time since the last one to a total
 * and rebuilds the label; the fitting text measures again whenever its label is set.
 */
#include "games/zephyr/widgets/text_widgets.h"

#include <algorithm>
#include <cstdio>

#include "base/numbers.h"
#include "ui/style.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {

void RTimer::init(const ui::Style& style) {
    ui::TextWindow::init(style);
    countingUp = style.boolean("isincrementing").value_or(true);
    duration = saturate<int>(style.number("starttime").value_or(0));
    hiddenAtStart = style.boolean("hide").value_or(false);
    refresh();
}

void RTimer::postChildrenInit(const ui::Style& style) {
    ui::Window::postChildrenInit(style);
    if (hiddenAtStart) setVisible(false);
    manager.addTimer(id, kTickMs, false);
}

int RTimer::currentTime() const {
    return saturate<int>(manager.windowClock(*this));
}

bool RTimer::onTimer() {
    if (!running) return true;
    const int now = currentTime();
    // The first tick only records the clock, since a lastTick of 0 makes the difference 0. After a
    // pause, an old lastTick would add the whole pause to the total.
    elapsed = saturatingAdd(elapsed, saturatingSub(now, lastTick != 0 ? lastTick : now));
    lastTick = now;
    duration = std::max(duration, 0);
    refresh();
    return true;
}

void RTimer::refresh() {
    const int signedShown = countingUp ? elapsed : saturatingSub(duration, elapsed);
    // A countdown past its end stays at 0:00. For 61500 ms, 61500 / 60000 = 1 and 61 % 60 = 1,
    // shown as "1:01".
    const auto shown = static_cast<unsigned>(std::max(signedShown, 0));
    char text[32];
    std::snprintf(text, sizeof text, "%u:%.2u", shown / 60000, (shown / 1000) % 60);
    setLabel(text);
}

std::string RTimer::describe() const {
    return ui::TextWindow::describe() + " timer=" + std::to_string(elapsed) + "/" + std::to_string(duration) +
           (running ? " running" : " stopped") + (countingUp ? " up" : " down");
}

void RShrinkText::init(const ui::Style& style) {
    ui::TextWindow::init(style);
    if (const auto font = style.numbers("font", 2, -1); font && (*font)[1] >= 0) {
        largest = std::min(saturate<int>((*font)[1]), kLargestSize);
    }
    current = largest;
    // The base set the description's label without fitting it, and a label that does not fit is not drawn at all.
    if (largest > 0 && !label().empty()) setLabel(label());
}

void RShrinkText::setLabel(std::string text) {
    if (largest != 0) {
        current = largest;
        setTextSize(static_cast<float>(largest));
    }
    // The loop below measures with textBounds(), so the new label has to be in place first.
    ui::TextWindow::setLabel(std::move(text));
    if (largest <= 0) return;
    int size = largest;
    for (;;) {
        setTextSize(static_cast<float>(size));
        const gfx::RectI extent = textBounds();
        // The comparison is strict: a text exactly as wide as the window does not fit. From 3 the
        // loop tries 3, 2 and 1; if 1 fails too, current becomes 0 and the text size is left at 1.
        if (extent.w < rect.w && extent.h < rect.h) break;
        if (size < 2) {
            size = 0;
            break;
        }
        --size;
    }
    current = size;
    if (size == 0) {
        manager.logError("RShrinkText: Line Height Zero");
        setTextSize(1);
    }
}

std::string RShrinkText::describe() const {
    return ui::TextWindow::describe() + " shrink=" + std::to_string(current) + "/" + std::to_string(largest);
}

}  // namespace kestrel::games::zephyr
