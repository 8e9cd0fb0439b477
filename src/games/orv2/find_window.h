#pragma once

#include "ui/window.h"

namespace kestrel::game::orv2 {

/// The first `T` among `window` and its parents.
template <class T>
T* firstUpwards(ui::Window* window) {
    for (; window; window = window->parent) {
        if (auto* found = dynamic_cast<T*>(window)) return found;
    }
    return nullptr;
}

}  // namespace kestrel::game::orv2
