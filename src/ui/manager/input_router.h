#pragma once

#include <vector>

#include "gfx/geometry.h"
#include "ui/input_event.h"
#include "ui/window_id.h"

namespace kestrel::ui {

class Window;
class WindowManager;

/// The focus, the hover and the mouse captures, and the road of one input event through the top modal.
class InputRouter {
public:
    explicit InputRouter(WindowManager& manager) : manager_(manager) {}

    void route(const InputEvent& event);

    WindowId focusId() const { return focusId_; }
    void setFocus(WindowId id);
    /// Without `onFocusGained`.
    void setFocusSilently(WindowId id) { focusId_ = id; }

    WindowId hoverId() const { return hoverId_; }
    void clearHover();

    void capture(WindowId id);
    void release(WindowId id);
    bool isCaptured(WindowId id) const;

private:
    struct MouseEvent {
        InputEvent::Kind kind;
        /// On the canvas.
        gfx::PointI point;

        bool offerTo(Window& window) const;
    };

    void handleKey(const KeyPress& key);
    Window* focusChainStart() const;
    template <class Offer>
    bool offerToFocusChain(Offer offer) const;

    void handleMouse(const InputEvent& event);
    /// Each gives the window that handled the event, or `kNoWindow`.
    WindowId offerToCaptured(const MouseEvent& event);
    WindowId offerToWindowsUnderPointer(const MouseEvent& event);
    void focusAround(Window& pressed);
    void moveHover(WindowId id);
    void sendMouseLeave(WindowId id) const;

    WindowManager& manager_;
    WindowId focusId_ = kNoWindow;
    WindowId hoverId_ = kNoWindow;
    std::vector<WindowId> captured_;
};

}  // namespace kestrel::ui
