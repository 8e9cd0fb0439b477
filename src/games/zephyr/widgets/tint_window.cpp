/*
 * Fills a window's rectangle with one colour whose alpha can follow a timed fade. The style
 * supplies the colour, the fade switch and its length; each draw works out the alpha from the
 * window clock, and the first fading draw after setup or a reversal takes the start time.
 */
#include "games/zephyr/widgets/tint_window.h"

#include <algorithm>
#include <cstdio>

#include "gfx/renderer.h"
#include "ui/draw_context.h"
#include "ui/style.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {

void VTintWindow::init(const ui::Style& style) {
    ui::Window::init(style);
    color = {0, 0, 0, 1};
    if (const auto found = style.numbers("color", 4, 1.0)) {
        const auto& c = *found;
        color = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                 static_cast<float>(c[3])};
    }
    fade = style.boolean("fade").value_or(false);
    fadeTimeMs = style.number("time").value_or(500);
}

void VTintWindow::draw(ui::DrawContext& context) {
    if (!context.renderer) return;
    float shown = color.a;
    if (fade) {
        // A fade needs a modal root above it; without one nothing is drawn, not even the plain
        // tint.
        const ui::Window* root = this;
        while (root && !root->isModalRoot()) root = root->parent;
        if (!root) return;
        const double clock = manager.windowClock(*this);
        if (!fadeStarted) {
            fadeStart = clock;
            fadeStarted = true;
        }
        // With a start of 1000, a time of 500 and a clock of 1250, progress is 0.5 and half the
        // alpha shows. A time of 0 or less ends the fade at once and avoids the division.
        const double progress = fadeTimeMs <= 0 ? 1 : std::min((clock - fadeStart) / fadeTimeMs, 1.0);
        shown = static_cast<float>(fadingIn ? color.a * progress : color.a * (1 - progress));
    }
    context.renderer->fillRect(
        {context.originX, context.originY, static_cast<float>(rect.w), static_cast<float>(rect.h)},
        {color.r, color.g, color.b, shown});
}

void VTintWindow::reverseFade() {
    if (!fade) return;
    // The next draw takes a new start time, so the reversed fade runs its full length.
    fadeStarted = false;
    fadingIn = !fadingIn;
}

std::string VTintWindow::describe() const {
    char text[160];
    std::snprintf(text, sizeof text, " color=%.2f,%.2f,%.2f,%.2f fade=%d time=%g %s", color.r, color.g, color.b,
                  color.a, fade ? 1 : 0, fadeTimeMs, fadingIn ? "in" : "out");
    return text;
}

}  // namespace kestrel::games::zephyr
