/*
 * Answers a script's questions by searching the window manager's modals and their trees, without
 * changing them. A window counts as shown only if its parents are visible as well.
 */
#include "app/window_queries.h"

#include "ui/window_manager.h"
#include "ui/window_search.h"

namespace kestrel::app {

using ui::ModalWindow;
using ui::Walk;
using ui::Window;

bool ManagerQueries::isWindowShown(std::string_view name) const {
    // An empty name would match a modal whose `scriptName` is empty.
    if (name.empty()) return false;
    const Window* window = ui::findInModals(
        windows_, [name](ModalWindow& modal) { return modal.scriptName == name ? &modal : modal.findByName(name); });
    if (!window) return false;
    while (window && window->isVisible()) window = window->parent;
    // The loop stops at the first hidden window on the way up, so null means that it passed the
    // root and all were visible.
    return window == nullptr;
}

bool ManagerQueries::getLabel(std::string_view name, std::string& out) const {
    const Window* labelled = ui::findInModals(windows_, [name](ModalWindow& modal) {
        Window* window = modal.findByName(name);
        // A match without a label counts as no match. The return value tells an empty label from
        // none.
        return window && window->hasLabel() ? window : nullptr;
    });
    if (labelled) out = labelled->label();
    return labelled != nullptr;
}

int ManagerQueries::countSprites(std::string_view prefix) const {
    return ui::countShownSprites(windows_, prefix);
}

std::string ManagerQueries::dumpWindows() const {
    return windows_.dumpWindows();
}

std::optional<gfx::PointF> ManagerQueries::autoplayTarget() const {
    std::optional<gfx::PointF> target;
    const Window* owner = ui::walkTree(*windows_.topModal(), [&](Window& window) {
        // A hidden window hides its children, so none of them is asked for a target.
        if (!window.isVisible()) return Walk::kSkipChildren;
        target = window.autoplayTarget();
        return target ? Walk::kStop : Walk::kContinue;
    });
    if (!owner) return std::nullopt;
    // The target is relative to its window: (10, 5) in a window at (200, 100) gives (210, 105).
    return *target + owner->absolutePosition();
}

std::optional<gfx::RectF> ManagerQueries::shownRectInTopModal(std::string_view name) const {
    const Window* window = windows_.findInTopModal(name);
    if (!window) return std::nullopt;
    const gfx::PointF corner = window->absolutePosition();
    // Built before the loop, which moves `window` up to null.
    const gfx::RectF rect{corner.x, corner.y, static_cast<float>(window->rect.w), static_cast<float>(window->rect.h)};
    for (; window; window = window->parent) {
        if (!window->isVisible()) return std::nullopt;
    }
    return rect;
}

bool ManagerQueries::hasScriptErrors(std::string_view name) const {
    if (name.empty()) return false;
    // Only the modals themselves are compared, not the windows inside them.
    const ModalWindow* named = ui::findInModals(windows_, [name](ModalWindow& modal) {
        return modal.scriptName == name || modal.name == name ? &modal : nullptr;
    });
    return named && named->luaErrors > 0;
}

}  // namespace kestrel::app
