/*
 * Gives script-described panels a background colour and a clock, and builds three kinds of panel
 * on them: one that owns animated texts, one that glides between two positions and one that
 * scrolls its children. RWindow::onTimer measures the time since the last tick, and the derived
 * timers call it first because they use its results. The scrolling panel moves most of its
 * children into a content window during setup and afterwards shifts only that window. It finds the
 * content and its slider again by id for each operation.
 */
#include "games/zephyr/widgets/panels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/numbers.h"
#include "base/text.h"
#include "gfx/renderer.h"
#include "ui/draw_context.h"
#include "ui/message.h"
#include "ui/style.h"
#include "ui/widgets/slider_window.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {
namespace {

// Counts the window itself as well as its ancestors, so it needs the parent links to be in place.
bool insideModalTree(const ui::Window& window) {
    for (const ui::Window* level = &window; level; level = level->parent) {
        if (level->isModalRoot()) return true;
    }
    return false;
}

// The arguments go to snprintf as they are, so pass numbers or C strings that match the format.
// Text beyond 159 characters is cut off.
template <typename... Args>
std::string formatted(const char* format, Args... args) {
    char text[160];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

}  // namespace

void RWindow::postChildrenInit(const ui::Style& style) {
    ui::BitmapWindow::postChildrenInit(style);
    // A negative value counts as not given and leaves the alpha alone.
    if (const auto found = style.number("imagealpha"); found && *found >= 0) alpha = static_cast<float>(*found);
    if (style.boolean("disable").value_or(false)) setVisible(false);
    if (const auto found = style.numbers("bgcolor", 4, 1.0)) {
        const gfx::Color wanted{static_cast<float>((*found)[0]), static_cast<float>((*found)[1]),
                                static_cast<float>((*found)[2]), static_cast<float>((*found)[3])};
        // Only a colour that differs from the current one switches the background on, so naming
        // the default colour has no effect.
        if (wanted.r != background.r || wanted.g != background.g || wanted.b != background.b ||
            wanted.a != background.a) {
            background = wanted;
            hasBackground = true;
            // The background keeps the size that the window has now, even if the window is resized
            // later.
            backgroundWidth = rect.w;
            backgroundHeight = rect.h;
        }
    }
    const int effect = saturate<int>(style.number("effect").value_or(kNoEffect));
    // Posted once, during setup; no effect given, or the value kNoEffect itself, sends nothing.
    if (effect != kNoEffect) manager.postMessage({effect, style.string("luastring").value_or(""), ui::kNoWindow});
    if (insideModalTree(*this)) manager.addTimer(id, kTickMs, false);
}

void RWindow::draw(ui::DrawContext& context) {
    ui::BitmapWindow::draw(context);
    // The fill comes after the bitmap and therefore lies over it.
    if (hasBackground && context.renderer) {
        context.renderer->fillRect({context.originX, context.originY, static_cast<float>(backgroundWidth),
                                    static_cast<float>(backgroundHeight)},
                                   background);
    }
}

bool RWindow::onTimer() {
    const double now = manager.windowClock(*this);
    // The first tick only sets the reference, or the whole reading of the clock would count as
    // elapsed time. Readings of 5000 and then 5010 give deltas of 0 and 10.
    if (!clockStarted) {
        lastTick = now;
        clockStarted = true;
    }
    frameDelta = now - lastTick;
    lastTick = now;
    elapsed += frameDelta;
    return true;
}

std::string RWindow::describe() const {
    std::string text = ui::BitmapWindow::describe();
    if (hasBackground) {
        text += formatted(" bgcolor=%.2f,%.2f,%.2f,%.2f", background.r, background.g, background.b, background.a);
    }
    return text;
}

void RActiveTextLayer::draw(ui::DrawContext& context) {
    RWindow::draw(context);
    for (const std::unique_ptr<ActiveText>& text : texts) text->draw(context);
}

bool RActiveTextLayer::onTimer() {
    RWindow::onTimer();
    // The list is emptied before the updates run, so a text that adds another through addText does
    // not disturb the loop. Such additions collect in texts, join behind the survivors and get
    // their first update on the next tick. A text whose update answers false is destroyed with the
    // local list.
    std::vector<std::unique_ptr<ActiveText>> updating = std::move(texts);
    texts.clear();
    std::vector<std::unique_ptr<ActiveText>> survivors;
    for (std::unique_ptr<ActiveText>& text : updating) {
        if (text->update(frameDelta)) survivors.push_back(std::move(text));
    }
    for (std::unique_ptr<ActiveText>& added : texts) survivors.push_back(std::move(added));
    texts = std::move(survivors);
    return true;
}

std::string RActiveTextLayer::describe() const {
    return RWindow::describe() + " texts=" + std::to_string(texts.size());
}

void RActiveTextLayer::addText(std::unique_ptr<ActiveText> text) {
    // A null text is dropped here because draw and onTimer use the entries without a check.
    if (text) texts.push_back(std::move(text));
}

void RBounceWindow::postChildrenInit(const ui::Style& style) {
    RWindow::postChildrenInit(style);
    // The panel starts at its described position and heads for the target, which is the same place
    // unless the description gives another.
    homeX = fromX = rect.x;
    homeY = fromY = rect.y;
    targetX = styleTargetX = saturate<int>(style.number("targetposx").value_or(rect.x));
    targetY = styleTargetY = saturate<int>(style.number("targetposy").value_or(rect.y));
    bounceLength = saturate<int>(style.number("bouncelen").value_or(500));
    curveStart = static_cast<float>(style.number("funcmin").value_or(0));
    curveEnd = static_cast<float>(style.number("funcmax").value_or(3.1415927410125732));
    // This variant multiplies the curve's argument by pi, so its ends are then given in units of
    // pi.
    piScaled = asciiLower(style.string("bouncefunc").value_or("sincx")) == "sincpix";
    manager.addTimer(id, kTickMs, false);
}

bool RBounceWindow::onTimer() {
    RWindow::onTimer();
    if (progress < 1) {
        // A startTime of 0 means that the bounce has not begun; the first tick with a running
        // clock begins it, at progress 0. A length of 0 or less finishes at once.
        if (startTime == 0 && lastTick != 0) startTime = lastTick;
        progress = bounceLength <= 0 ? 1 : static_cast<float>((lastTick - startTime) / bounceLength);
    }
    // The ends are set exactly, whatever the curve gives there. After the end each tick writes the
    // target again, so a move made directly through rect does not last; use bounceTo.
    if (progress >= 1 || progress <= 0) {
        const bool atStart = progress == 0;
        rect.x = atStart ? fromX : targetX;
        rect.y = atStart ? fromY : targetY;
        return true;
    }
    // The factor is the share of the way still to go. With the default curve from 0 to pi, halfway
    // gives b = -1.571 and a factor of about 0.637; from -200 to 100 the span of 300 leaves 190
    // whole pixels, so x is 100 - 190 = -90.
    float b = (curveStart - curveEnd) * progress;
    if (piScaled) b *= 3.1415927F;
    // Equal ends leave the curve at its limit, 1: the panel waits at its start until the end.
    const float factor = b == 0 ? 1.0F : std::sin(b) / b;
    // The spans are taken without overflow, then scaled in single precision as the curve is: a double product
    // truncates a pixel differently now and then.
    const auto spanX = static_cast<float>(static_cast<double>(targetX) - fromX);
    const auto spanY = static_cast<float>(static_cast<double>(targetY) - fromY);
    rect.x = saturate<int>(targetX - static_cast<double>(std::trunc(spanX * factor)));
    rect.y = saturate<int>(targetY - static_cast<double>(std::trunc(spanY * factor)));
    return true;
}

std::string RBounceWindow::describe() const {
    return RWindow::describe() +
           formatted(" target=%d,%d len=%dms t=%.2f", targetX, targetY, bounceLength, static_cast<double>(progress));
}

void RBounceWindow::bounceTo(int x, int y) {
    // Asking again for the current target does not restart a bounce that is under way.
    if (x == targetX && y == targetY) return;
    // A new target given in mid-flight starts from where the panel is now, and the zero startTime
    // makes the next tick begin the timing afresh.
    fromX = rect.x;
    fromY = rect.y;
    startTime = 0;
    progress = 0;
    targetX = x;
    targetY = y;
}

int RBounceWindow::entrySide(int homeX, int homeY) {
    // Positions come from descriptions, so the smallest int must not overflow.
    const auto absX = std::abs(static_cast<long long>(homeX));
    const auto absY = std::abs(static_cast<long long>(homeY));
    // Answers 0 for above, 1 for right, 2 for below and 3 for left. The order of the tests
    // matters: 300,-100 gives 1, -400,50 gives 3, but -400,-50 gives 0 because the test for above
    // comes before the one for left. A tie such as 100,100 falls through to 0.
    if (absY < homeX) return 1;
    if (homeY < 0 && homeX < absY) return 0;
    if (absX < homeY) return 2;
    if (homeX < 0 && homeY < absX) return 3;
    return 0;
}

gfx::PointI RBounceWindow::exitPoint(int kind, int side, int homeX, int homeY, int targetX, int targetY) {
    const bool horizontal = side == 1 || side == 3;
    const int awayX = saturatingSub(0, homeX);
    const int awayY = saturatingSub(0, homeY);
    // Kind 1 leaves on the opposite side, kinds 2 and 3 at a right angle, and any other kind goes
    // back home. With home 800,0, target 100,50 and side 1 the results are -800,0, then 100,800,
    // then 100,-800.
    switch (kind) {
        case 1: return horizontal ? gfx::PointI{awayX, homeY} : gfx::PointI{homeX, awayY};
        case 2: return horizontal ? gfx::PointI{targetX, homeX} : gfx::PointI{awayY, targetY};
        case 3: return horizontal ? gfx::PointI{targetX, awayX} : gfx::PointI{homeY, targetY};
        default: return {homeX, homeY};
    }
}

void RScrollable::postChildrenInit(const ui::Style& style) {
    RWindow::postChildrenInit(style);
    vertical = style.boolean("vscroll").value_or(true);
    tick = saturate<int>(style.number("tick").value_or(0));
    exceptions.clear();
    if (const std::unique_ptr<ui::Style> names = style.child("except")) {
        for (int index = 1; index <= names->size(); ++index) {
            if (auto entry = names->stringAt(index)) exceptions.push_back(std::move(*entry));
        }
    }

    auto content = std::make_unique<RWindow>(manager);
    ui::Window& contentRef = *content;
    contentId = contentRef.id;
    std::vector<ui::Window*> held;
    // The loop below takes windows out of children, so it walks a copy of the pointers, from the
    // back of the list, to keep the order in the content window.
    for (const auto& child : children) held.push_back(child.get());
    for (auto child = held.rbegin(); child != held.rend(); ++child) {
        ui::Window* window = *child;
        // Children named in the exceptions stay directly in the panel and do not scroll; a slider
        // among them is not taken as the scroll slider.
        if (std::find(exceptions.begin(), exceptions.end(), window->name) != exceptions.end()) continue;
        // The first slider found drives the scrolling and stays in the panel; further ones move
        // into the content like other children.
        if (sliderId == ui::kNoWindow && dynamic_cast<ui::SliderWindow*>(window)) {
            sliderId = window->id;
            continue;
        }
        contentRef.addChild(removeChild(window));
    }
    // Scrolling compares this size with the panel's, so it is taken once all the children have
    // moved.
    contentRef.fitToChildren();
    addChild(std::move(content));

    // To the back of the list: drawn first, hit last. The others go back in from the oldest, so they keep their order.
    std::vector<std::unique_ptr<ui::Window>> moved;
    while (children.size() > 1) moved.push_back(removeChild(children.back().get()));
    for (std::unique_ptr<ui::Window>& child : moved) addChild(std::move(child));
}

bool RScrollable::handleMessage(const ui::Message& message) {
    if (message.type != ui::kSliderValChanged) return false;
    ui::SliderWindow* slider = sliderWindow();
    if (!slider) return false;
    // The position is read from the panel's own slider and not from the message.
    scrollTo(slider->value());
    return true;
}

ui::Window* RScrollable::contentWindow() const {
    return manager.findWindow(contentId);
}

ui::SliderWindow* RScrollable::sliderWindow() const {
    return dynamic_cast<ui::SliderWindow*>(manager.findWindow(sliderId));
}

void RScrollable::scrollTo(float newPosition) {
    ui::Window* content = contentWindow();
    if (!content) return;
    position = std::isnan(newPosition) ? newPosition : std::clamp(newPosition, 0.0F, 1.0F);
    ui::SliderWindow* slider = sliderWindow();
    if (slider) slider->setValue(position, true);
    const int contentSize = vertical ? content->rect.h : content->rect.w;
    const int viewSize = vertical ? rect.h : rect.w;
    int offset = 0;
    // Content smaller than the view stays at the start, and the slider is put back to 0 with it.
    if (contentSize < viewSize) {
        position = 0;
        if (slider) slider->setValue(0, true);
    } else {
        const auto overhang = static_cast<float>(static_cast<double>(contentSize) - viewSize);
        // The content moves backwards by a share of what does not fit: 500 in a view of 200 at
        // position 0.25 gives -75. The lower bound, here -300, stops rounding from pulling the end
        // of the content into the view.
        offset = std::max(saturate<int>(-std::trunc(overhang * position)), viewSize - contentSize);
    }
    (vertical ? content->rect.y : content->rect.x) = offset;
}

void RScrollable::scrollBy(int steps) {
    ui::Window* content = contentWindow();
    if (!content || tick == 0) return;
    const int contentSize = vertical ? content->rect.h : content->rect.w;
    const int viewSize = vertical ? rect.h : rect.w;
    // Nothing to scroll, and equal sizes would divide by zero below.
    if (viewSize >= contentSize) return;
    // Turns pixels into a fraction of the overhang: a tick of 20 and 3 steps over an overhang of
    // 300 add 0.2. scrollTo keeps the sum between 0 and 1.
    scrollTo(position +
             static_cast<float>(tick) * static_cast<float>(steps) / static_cast<float>(contentSize - viewSize));
}

std::string RScrollable::describe() const {
    return RWindow::describe() + (vertical ? " vscroll" : " hscroll") + " tick=" + std::to_string(tick) +
           formatted(" pos=%f", static_cast<double>(position));
}

}  // namespace kestrel::games::zephyr
