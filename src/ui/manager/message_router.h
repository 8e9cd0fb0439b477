#pragma once

#include <deque>
#include <vector>

#include "ui/message.h"
#include "ui/window_id.h"

namespace kestrel::ui {

class Window;
class WindowManager;

/// The message queue, the watchers, and the road of one message.
class MessageRouter {
public:
    explicit MessageRouter(WindowManager& manager) : manager_(manager) {}

    void post(Message message) { queue_.push_back(std::move(message)); }
    void pump();
    void deliver(const Message& message);
    const std::deque<Message>& queue() const { return queue_; }

    void addWatcher(MessageWatcher watcher) { watchers_.push_back(std::move(watcher)); }
    void dropDeadWatchers();

private:
    bool offerToFilter(const Message& message) const;
    /// Drops the watchers of the message's type whose windows are gone.
    void deliverToWatchers(const Message& message);
    bool offerToWindows(const Message& message) const;
    /// `passed` are the windows that the message has seen on its way up to `root`.
    bool offerToFocusChild(const Message& message, Window* root, const std::vector<WindowId>& passed) const;

    WindowManager& manager_;
    std::deque<Message> queue_;
    std::vector<MessageWatcher> watchers_;
};

}  // namespace kestrel::ui
