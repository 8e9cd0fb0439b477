#pragma once

#include <cstdint>
#include <vector>

#include "ui/window_id.h"

namespace kestrel::ui {

class Window;
class WindowManager;

struct WindowTimer {
    WindowId windowId = kNoWindow;
    std::uint64_t serial = 0;
    /// On the window's clock. A timer that is due before time began never fires.
    double dueMs = 0;
    double intervalMs = 0;
    bool catchUp = false;
};

/// The window timers, at most one a window, in the order in which they were started.
class TimerList {
public:
    explicit TimerList(WindowManager& manager) : manager_(manager) {}

    std::uint64_t add(WindowId windowId, double intervalMs, bool catchUp);
    void remove(WindowId windowId);
    /// Timers that start meanwhile wait for the next call.
    void fireDue();
    const std::vector<WindowTimer>& all() const { return timers_; }

private:
    using Slot = std::vector<WindowTimer>::iterator;

    Slot firstFrom(std::uint64_t serial);
    WindowTimer* find(std::uint64_t serial);
    void fireOnce(Window& window, WindowTimer due);
    void catchUp(Window& window, std::uint64_t serial);

    WindowManager& manager_;
    /// Ascending by serial. `onTimer` may change the list, so a timer is looked up again after each call.
    std::vector<WindowTimer> timers_;
    std::uint64_t lastSerial_ = 0;
};

}  // namespace kestrel::ui
