#pragma once

#include "ui/widgets/popup_window.h"
#include "ui/window_search.h"

namespace kestrel::test {

/// The first popup in the modals from the top down, or null.
inline ui::PopupWindow* openPopup(const ui::WindowManager& manager) {
    const auto isPopup = [](ui::Window& window) { return dynamic_cast<ui::PopupWindow*>(&window) != nullptr; };
    return static_cast<ui::PopupWindow*>(
        ui::findInModals(manager, [&](ui::Window& modal) { return ui::findWindowIf(modal, isPopup); }));
}

}  // namespace kestrel::test
