#pragma once

#include <vector>

#include "ui/manager/window_registry.h"

namespace kestrel::ui {

/// The windows whose descriptions are being built, the innermost last. The outermost one is never popped.
class CreationParents {
public:
    void resetTo(WindowId id) { ids_.assign(1, id); }
    void push(WindowId id) { ids_.push_back(id); }
    void pop() { popTo(ids_.size() - 1); }
    std::size_t depth() const { return ids_.size(); }

    void popTo(std::size_t wantedDepth) {
        if (wantedDepth >= 1 && wantedDepth < ids_.size()) ids_.resize(wantedDepth);
    }

    Window* innermostAlive(const WindowRegistry& registry) const {
        for (auto id = ids_.rbegin(); id != ids_.rend(); ++id) {
            if (Window* window = registry.findAlive(*id)) return window;
        }
        return nullptr;
    }

private:
    std::vector<WindowId> ids_;
};

}  // namespace kestrel::ui
