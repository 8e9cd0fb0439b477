/*
 * Sends each input event to windows one after another until one of them reports that it handled
 * it. Keys and text climb from the focused window to the root of the top modal. Mouse events go
 * first to the capturing windows, then to those under the pointer from front to back. Focus, hover
 * and captures are kept as ids and looked up at each use, because any handler may close windows or
 * change this state.
 */
#include "ui/manager/input_router.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/numbers.h"
#include "ui/keys.h"
#include "ui/window_search.h"

namespace kestrel::ui {
namespace {

using Kind = InputEvent::Kind;

gfx::PointI relativeTo(const Window& window, gfx::PointI canvasPoint) {
    const gfx::RectI area = window.absoluteRect();
    return {saturatingSub(canvasPoint.x, area.x), saturatingSub(canvasPoint.y, area.y)};
}

/// The next window to be offered a mouse event that `window` passed on: what lies behind it, else its parent.
Window* nextUnderPointer(Window& window, gfx::PointI canvasPoint, bool siblingHitParentSpace) {
    Window* parent = window.parentInModal();
    if (!parent) return nullptr;

    // Hit tests on the children use the parent's coordinates, so the canvas point is converted
    // once for all of them.
    const gfx::PointI point = relativeTo(*parent, canvasPoint);
    const auto end = parent->children.end();
    auto slot = std::find_if(parent->children.begin(), end, [&](const auto& child) { return child.get() == &window; });
    if (slot != end) {
        // Children later in the list lie further back, so the search goes on from the slot after
        // `window`.
        slot = std::find_if(slot + 1, end, [point](const auto& child) { return child->isHitAt(point.x, point.y); });
    }
    if (slot == end) return parent;

    Window& sibling = **slot;
    // The option decides which coordinates the search inside the sibling starts from. For a point
    // at (30, 20) in the parent and a sibling at (20, 10), it is (30, 20) with the option and (10,
    // 10) without.
    if (siblingHitParentSpace) return childAt(sibling, point.x, point.y);
    return childAt(sibling, point.x - sibling.rect.x, point.y - sibling.rect.y);
}

}  // namespace

void InputRouter::route(const InputEvent& event) {
    // A filter that returns true swallows the event before focus, hover or captures can change.
    if (manager_.inputFilter && manager_.inputFilter(event)) return;
    if (event.kind == Kind::kKey) {
        handleKey(event.key);
    } else if (event.kind == Kind::kText) {
        offerToFocusChain([&](Window& window) { return window.onTextInput(event.text); });
    } else {
        handleMouse(event);
    }
}

void InputRouter::setFocus(WindowId id) {
    Window* window = manager_.findWindow(id);
    // An id that finds no window clears the focus. The new id is stored before the callback, so
    // the handler already sees itself as focused and may move the focus on.
    const WindowId previous = std::exchange(focusId_, window ? id : kNoWindow);
    if (window) window->onFocusGained(previous);
}

void InputRouter::clearHover() {
    const WindowId former = std::exchange(hoverId_, kNoWindow);
    // A window that is both hovered and captured is left to the loop below, so that it is told
    // once.
    if (!isCaptured(former)) sendMouseLeave(former);
    for (const WindowId id : std::exchange(captured_, {})) sendMouseLeave(id);
}

void InputRouter::capture(WindowId id) {
    if (!isCaptured(id)) captured_.push_back(id);
}

void InputRouter::release(WindowId id) {
    std::erase(captured_, id);
}

bool InputRouter::isCaptured(WindowId id) const {
    return std::find(captured_.begin(), captured_.end(), id) != captured_.end();
}

void InputRouter::handleKey(const KeyPress& key) {
    const char code = dialogKeyCode(key);
    // The hook does not use up the key: Escape still goes to the windows afterwards.
    if (key.name == "Escape" && manager_.escapeHook) manager_.escapeHook();
    if (offerToFocusChain([&](Window& window) { return window.onKeyDown(key); })) return;

    // Reached when no window took the key. "A" posts "raw:a", while a key without a code, such as
    // "F1", posts a bare "raw:".
    std::string name = "raw:";
    if (code != 0) name += code;
    manager_.postKeyMessage(std::move(name));
    if (code == kKeyTab || code == kKeyEnter || code == kKeyEscape) {
        offerToFocusChain([&](Window& window) { return window.onDialogKey(key); });
    }
}

Window* InputRouter::focusChainStart() const {
    ModalWindow* top = manager_.topModal();
    Window* focus = manager_.findWindow(focusId_);
    // A focus inside a modal that is not on top is passed over, and the chain starts at the top
    // modal itself.
    return focus && focus->modalRoot() == top ? focus : top;
}

template <class Offer>
bool InputRouter::offerToFocusChain(Offer offer) const {
    // The parent is read after the handler has run, so a window closed by its own handler must
    // stay in memory until the walk is over.
    for (Window* window = focusChainStart(); window; window = window->parentInModal()) {
        if (offer(*window)) return true;
    }
    return false;
}

bool InputRouter::MouseEvent::offerTo(Window& window) const {
    const gfx::PointI local = relativeTo(window, point);
    switch (kind) {
        case Kind::kMouseDown: return window.onMouseDown(local.x, local.y);
        case Kind::kMouseUp: return window.onMouseUp(local.x, local.y);
        default: return window.onMouseMove(local.x, local.y);
    }
}

void InputRouter::handleMouse(const InputEvent& event) {
    const bool isMove = event.kind == Kind::kMouseMove;
    const bool isRelease = event.kind == Kind::kMouseUp;
    // Moves pass whatever their button says; presses and releases of the other buttons end here.
    if (!isMove && event.button > kPrimaryButton) return;
    // A release counts even off the canvas, so that a drag can end there.
    if (!event.inside && !isRelease) {
        // The captures outlast the pointer's departure from the canvas; just the hover ends.
        if (isMove) sendMouseLeave(std::exchange(hoverId_, kNoWindow));
        return;
    }

    // Rounding down takes -0.5 to -1 and not to 0, so a point just off the canvas stays off it.
    const MouseEvent mouse{event.kind, {saturate(std::floor(event.x)), saturate(std::floor(event.y))}};
    WindowId handler = offerToCaptured(mouse);
    if (handler == kNoWindow && event.inside) handler = offerToWindowsUnderPointer(mouse);

    // The hover belongs to the window that handled the move, not simply to the one under the
    // pointer. An unhandled move clears it.
    if (isMove) moveHover(handler);
    if (isRelease && handler == kNoWindow) manager_.postKeyMessage("mouse:up");
}

WindowId InputRouter::offerToCaptured(const MouseEvent& event) {
    // A copy, because the handlers capture and release.
    for (const WindowId id : std::vector(captured_)) {
        Window* window = manager_.findWindow(id);
        if (!window) {
            // Ids of windows that are gone are weeded out here, as the list is walked.
            release(id);
        } else if (event.offerTo(*window)) {
            return id;
        }
    }
    return kNoWindow;
}

WindowId InputRouter::offerToWindowsUnderPointer(const MouseEvent& event) {
    ModalWindow& top = *manager_.topModal();
    const gfx::PointI point = relativeTo(top, event.point);
    Window* window = childAt(top, point.x, point.y);
    // The focus moves before the press is offered, so the handler can still override it.
    if (event.kind == Kind::kMouseDown) focusAround(*window);

    for (; window; window = nextUnderPointer(*window, event.point, manager_.options.siblingHitParentSpace)) {
        if (event.offerTo(*window)) return window->id;
    }
    return kNoWindow;
}

void InputRouter::focusAround(Window& pressed) {
    Window* window = &pressed;
    while (window && !(window->flags & kWindowFocusable)) window = window->parentInModal();
    // Without a focusable window on the way up the focus stays where it was, and a press in the
    // focused window does not repeat `onFocusGained`.
    if (window && window->id != focusId_) setFocus(window->id);
}

void InputRouter::moveHover(WindowId id) {
    if (hoverId_ == id) return;
    // The leave goes out while `hoverId_` still names the former window.
    sendMouseLeave(hoverId_);
    hoverId_ = id;
}

void InputRouter::sendMouseLeave(WindowId id) const {
    if (Window* window = manager_.findWindow(id)) window->onMouseLeave();
}

}  // namespace kestrel::ui
