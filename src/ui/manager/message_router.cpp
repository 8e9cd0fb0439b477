/*
 * Takes messages off a queue and passes each along a fixed road: the filter, the watchers, the
 * windows from the target up to the modal root, and at last the script sink. The filter or a
 * window can end that road by returning true; watchers merely listen.
 */
#include "ui/manager/message_router.h"

#include <algorithm>

#include "ui/script_sink.h"
#include "ui/window_manager.h"

namespace kestrel::ui {

void MessageRouter::pump() {
    for (int delivered = 0; !queue_.empty(); ++delivered) {
        // Messages posted by handlers are delivered in the same pump, so two that answer each
        // other would loop for ever without this limit. The rest stays queued for the next pump.
        if (delivered == kMaxMessagesPerPump) {
            manager_.pumpOverflow = true;
            return;
        }
        // Taken off the queue before delivery, because handlers may post or pump again.
        const Message message = std::move(queue_.front());
        queue_.pop_front();
        deliver(message);
    }
}

void MessageRouter::deliver(const Message& message) {
    // Quitting goes past the filter and the watchers, and the messages queued behind it are still
    // delivered.
    if (message.type == kQuitNow) {
        manager_.quitRequested = true;
        return;
    }
    if (offerToFilter(message)) return;
    deliverToWatchers(message);
    if (offerToWindows(message)) return;
    if (manager_.scriptSink) manager_.scriptSink->deliver(&message, nullptr);
}

void MessageRouter::dropDeadWatchers() {
    std::erase_if(watchers_, [this](const MessageWatcher& watcher) { return !manager_.findWindow(watcher.windowId); });
}

bool MessageRouter::offerToFilter(const Message& message) const {
    // Both ends of the range belong to it.
    const bool inRange = message.type >= manager_.messageFilterLow && message.type <= manager_.messageFilterHigh;
    return inRange && manager_.messageFilter && manager_.messageFilter(message);
}

void MessageRouter::deliverToWatchers(const Message& message) {
    // Copies, because a callback may add watchers.
    std::vector<MessageWatcher> interested;
    for (const MessageWatcher& watcher : watchers_) {
        if (watcher.type == message.type) interested.push_back(watcher);
    }
    if (interested.empty()) return;
    std::erase_if(watchers_, [&](const MessageWatcher& watcher) {
        return watcher.type == message.type && !manager_.findWindow(watcher.windowId);
    });
    for (const MessageWatcher& watcher : interested) {
        // Checked again, because an earlier callback in this loop may have closed the window.
        if (manager_.findWindow(watcher.windowId)) watcher.callback(message);
    }
}

bool MessageRouter::offerToWindows(const Message& message) const {
    Window* window = manager_.findWindow(message.target);
    // A target that is gone or was not given falls back to the focus, then to the top modal.
    if (!window) window = manager_.findWindow(manager_.focusId());
    if (!window) window = manager_.topModal();
    std::vector<WindowId> passed;
    Window* root = nullptr;
    for (; window; window = window->parentInModal()) {
        if (window->handleMessage(message)) return true;
        passed.push_back(window->id);
        root = window;
    }
    return offerToFocusChild(message, root, passed);
}

bool MessageRouter::offerToFocusChild(const Message& message, Window* root, const std::vector<WindowId>& passed) const {
    // Windows that hold their own buttons would otherwise act twice on one press.
    const auto* modal = dynamic_cast<const ModalWindow*>(root);
    if (!manager_.options.offerToFocusChild || !modal) return false;
    const WindowId focusChild = modal->focusChildId;
    // A child that already declined the message on the way up is not asked twice.
    if (focusChild == kNoWindow || std::ranges::find(passed, focusChild) != passed.end()) return false;
    Window* child = manager_.findWindow(focusChild);
    return child && child->handleMessage(message);
}

}  // namespace kestrel::ui
