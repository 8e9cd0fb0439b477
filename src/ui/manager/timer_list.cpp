/*
 * Keeps the window timers sorted by serial and fires those that are due on their window's own
 * clock. A plain timer fires at most once a call and counts its next interval from the current
 * time, while a catch-up timer repeats for the intervals it missed. Since `onTimer` may add or
 * remove timers, both find their timer again by serial afterwards.
 */
#include "ui/manager/timer_list.h"

#include <algorithm>

#include "base/frame_time.h"
#include "ui/window_manager.h"

namespace kestrel::ui {
namespace {

// A catch-up timer that lags further behind than this drops its missed firings.
constexpr double kMaxCatchUpMs = 1000;

bool isDue(double dueMs, double clockMs) {
    return dueMs >= 0 && dueMs <= clockMs + kClockSlackMs;
}

}  // namespace

std::uint64_t TimerList::add(WindowId windowId, double intervalMs, bool catchUp) {
    const Window* window = manager_.findWindow(windowId);
    if (!window) return 0;
    // Starting again replaces the window's timer under a new serial, and appending the highest
    // serial keeps the list sorted.
    remove(windowId);
    timers_.push_back({windowId, ++lastSerial_, manager_.windowClock(*window) + intervalMs, intervalMs, catchUp});
    return lastSerial_;
}

void TimerList::remove(WindowId windowId) {
    std::erase_if(timers_, [windowId](const WindowTimer& timer) { return timer.windowId == windowId; });
}

void TimerList::fireDue() {
    const std::uint64_t newest = lastSerial_;
    for (auto slot = timers_.begin(); slot != timers_.end() && slot->serial <= newest;) {
        // A copy, because `onTimer` may invalidate `slot`; the walk resumes from the serial
        // instead.
        const WindowTimer timer = *slot;
        Window* window = manager_.findWindow(timer.windowId);
        if (!window) {
            timers_.erase(slot);
        } else if (timer.catchUp) {
            catchUp(*window, timer.serial);
        } else {
            fireOnce(*window, timer);
        }
        slot = firstFrom(timer.serial + 1);
    }
}

TimerList::Slot TimerList::firstFrom(std::uint64_t serial) {
    return std::partition_point(timers_.begin(), timers_.end(),
                                [serial](const WindowTimer& timer) { return timer.serial < serial; });
}

WindowTimer* TimerList::find(std::uint64_t serial) {
    const Slot slot = firstFrom(serial);
    return slot != timers_.end() && slot->serial == serial ? &*slot : nullptr;
}

void TimerList::fireOnce(Window& window, WindowTimer due) {
    const double clockMs = manager_.windowClock(window);
    if (!isDue(due.dueMs, clockMs)) return;

    const bool goesOn = window.onTimer();
    WindowTimer* timer = find(due.serial);
    // The timer was removed or restarted by its own handler, whose decision stands.
    if (!timer) return;
    if (goesOn) {
        // With an interval of 100, a timer due at 100 but fired at 130 is next due at 230.
        timer->dueMs = clockMs + timer->intervalMs;
    } else {
        remove(due.windowId);
    }
}

void TimerList::catchUp(Window& window, std::uint64_t serial) {
    for (WindowTimer* timer = find(serial); timer;) {
        const double clockMs = manager_.windowClock(window);
        if (!isDue(timer->dueMs, clockMs)) return;

        // With an interval of 100 and the clock at 350, a timer due at 100 fires for 100, 200 and
        // 300 and is next due at 400. Due at 100 with the clock at 1500, it fires once and is next
        // due at 1600.
        const double dueMs = clockMs - timer->dueMs > kMaxCatchUpMs ? clockMs : timer->dueMs;
        timer->dueMs = dueMs + timer->intervalMs;
        const bool advanced = timer->dueMs > dueMs;
        const bool goesOn = window.onTimer();

        timer = find(serial);
        if (timer && (!goesOn || window.isDying())) return remove(window.id);
        // A timer without an interval would be due for ever, so it fires once a tick.
        if (!advanced) return;
    }
}

}  // namespace kestrel::ui
