#pragma once

#include "ui/window_search.h"

namespace kestrel::game::orv2 {

/// The first live `T` of the modals, from the top modal down, each depth first from its root.
template <class T>
T* firstInModals(const ui::WindowManager& manager) {
    return ui::findInModals(manager, [](ui::Window& modal) -> T* {
        return dynamic_cast<T*>(
            ui::findWindowIf(modal, [](ui::Window& window) { return !window.isDying() && dynamic_cast<T*>(&window); }));
    });
}

/// The first `T` among `window` and its parents.
template <class T>
T* firstUpwards(ui::Window* window) {
    for (; window; window = window->parent) {
        if (auto* found = dynamic_cast<T*>(window)) return found;
    }
    return nullptr;
}

}  // namespace kestrel::game::orv2
