#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "ui/window.h"

namespace kestrel::ui {

/// Windows that left their tree but may still be on the call stack.
class DestructionQueue {
public:
    void add(std::unique_ptr<Window> window) {
        window->setVisible(false);
        window->dying = true;
        windows_.push_back(std::move(window));
    }

    std::size_t size() const { return windows_.size(); }

    /// Destroys the windows in the order of their arrival. Those that their destructors add wait for the next flush.
    template <class OnModalDestroyed>
    void flush(OnModalDestroyed onModalDestroyed) {
        for (auto& window : std::exchange(windows_, {})) {
            const WindowId id = window->id;
            const bool wasModal = window->isModalRoot();
            window.reset();
            if (wasModal) onModalDestroyed(id);
        }
    }

    void destroyAll() {
        while (!windows_.empty()) flush([](WindowId) {});
    }

private:
    std::vector<std::unique_ptr<Window>> windows_;
};

}  // namespace kestrel::ui
