/*
 * Turns the positions and sizes of a description into pixel rectangles, one axis at a time. A
 * description may encode a value relative to the parent or to the window's own size, so an axis is
 * first tested for whether those sizes are known, then passed to `resolveAxis` with the rules of
 * its parent and alignment. `applyStyleGeometry` can run repeatedly as sizes become known, because
 * it fills only fields that are 0.
 */
#include <algorithm>

#include "base/numbers.h"
#include "ui/coordinates.h"
#include "ui/style.h"
#include "ui/window.h"

namespace kestrel::ui {
namespace {

constexpr int kNoAlignment = -1;

/// One axis as a description gives it.
struct StyleAxis {
    double position;
    double size;

    AxisSpan encoded() const { return {clampCoordinate(position), clampCoordinate(size)}; }

    // Negative values and those above the plain limits are encoded, and are measured against the
    // parent.
    bool needsParentSize() const {
        return size < 0 || position < 0 || size > kMaxPlainSize || position > kMaxPlainPosition;
    }

    bool needsOwnSize() const {
        const int whole = clampCoordinate(position);
        return whole < 0 || whole > kMaxPlainPosition;
    }

    bool canResolve(const AxisRules& rules) const {
        // A parent size of 0 counts as not yet known. A window without a parent is not held back
        // by this.
        if (rules.hasParent && rules.parentSize == 0 && needsParentSize()) return false;
        // An x of -1 with a width still 0 has to wait, while an x of 10 resolves without the
        // width.
        return size != 0 || !needsOwnSize();
    }
};

AxisRules horizontalRules(const Window* parent, int align = kNoAlignment) {
    // `kNoAlignment` is -1, which has every bit set, so without this test the masks below would
    // report both centre and right.
    const bool aligned = align != kNoAlignment;
    return {parent ? parent->rect.w : 0, parent != nullptr, aligned && (align & kHAlignCenter) != 0,
            aligned && (align & kHAlignRight) != 0, aligned};
}

AxisRules verticalRules(const Window* parent, int align = kNoAlignment) {
    const bool aligned = align != kNoAlignment;
    return {parent ? parent->rect.h : 0, parent != nullptr, aligned && (align & kVAlignCenter) != 0,
            aligned && (align & kVAlignBottom) != 0, aligned};
}

void fillIn(int& position, int& size, AxisSpan resolved) {
    // Zero means unset, so a second pass keeps what an earlier pass or the widget itself has set.
    if (position == 0) position = resolved.position;
    if (size == 0) size = resolved.size;
}

}  // namespace

void Window::applyStyleGeometry(const Style& style) {
    // A missing "w" falls back to the current width, so a size gained from fitting or from the
    // widget takes part in placing the window.
    const StyleAxis across{style.number("x").value_or(0), style.number("w").value_or(rect.w)};
    const StyleAxis down{style.number("y").value_or(0), style.number("h").value_or(rect.h)};
    const int align = clampCoordinate(style.number("align").value_or(kNoAlignment));
    const AxisRules acrossRules = horizontalRules(parent, align);
    const AxisRules downRules = verticalRules(parent, align);

    // An axis that has to wait holds the other one back too.
    if (!across.canResolve(acrossRules) || !down.canResolve(downRules)) return;
    fillIn(rect.x, rect.w, resolveAxis(across.encoded(), acrossRules));
    fillIn(rect.y, rect.h, resolveAxis(down.encoded(), downRules));
}

void Window::setPosition(double x, double y) {
    // Takes only the position from the result, so the size stays, and overwrites x even when it is
    // not 0. No alignment applies here.
    rect.x = resolveAxis({clampCoordinate(x), rect.w}, horizontalRules(parent)).position;
    rect.y = resolveAxis({clampCoordinate(y), rect.h}, verticalRules(parent)).position;
}

void Window::fitToChildren() {
    for (const auto& child : children) {
        // Child rectangles are relative to this window, so a right edge at 60 widens a window of
        // 40 to 60.
        rect.w = std::max(rect.w, child->rect.right());
        rect.h = std::max(rect.h, child->rect.bottom());
    }
}

gfx::PointF Window::absolutePosition() const {
    gfx::PointF position;
    // The modal root's own offset is included; the modal below it is not.
    for (const Window* window = this; window; window = window->parentInModal()) {
        position = position + gfx::toPointF(window->rect.x, window->rect.y);
    }
    return position;
}

gfx::RectI Window::absoluteRect() const {
    const gfx::PointF position = absolutePosition();
    return {saturate(position.x), saturate(position.y), rect.w, rect.h};
}

}  // namespace kestrel::ui
