/*
 * Hands out window ids and finds windows by them, without owning the windows.
 */
#pragma once

#include <unordered_map>

#include "ui/window.h"

namespace kestrel::ui {

/// Every window that exists, by id.
class WindowRegistry {
public:
    WindowId add(Window& window) {
        windows_.emplace(nextId_, &window);
        return nextId_++;
    }

    void remove(WindowId id) { windows_.erase(id); }

    // A dying window stays in the map until it is removed, but counts as gone here.
    Window* findAlive(WindowId id) const {
        const auto found = windows_.find(id);
        return found == windows_.end() || found->second->isDying() ? nullptr : found->second;
    }

private:
    // Removed ids are not handed out again.
    WindowId nextId_ = 1;
    std::unordered_map<WindowId, Window*> windows_;
};

}  // namespace kestrel::ui
