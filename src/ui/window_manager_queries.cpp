/*
 * Answers questions about the open windows by name, by sprite prefix or by autoplay target,
 * without changing them. Name lookups go from the top modal down and stop at the first match,
 * while the walks leave out hidden windows together with their subtrees.
 */
#include "sdk/sprite/sprite.h"
#include "ui/window_search.h"

namespace kestrel::ui {

bool WindowManager::isWindowShown(std::string_view name) const {
    if (name.empty()) return false;
    const Window* window = findInModals(
        *this, [name](ModalWindow& modal) { return modal.scriptName == name ? &modal : modal.findByName(name); });
    if (!window) return false;
    while (window && window->isVisible()) window = window->parent;
    // Null means that the climb passed the root, so the window and all its ancestors are visible;
    // a hidden one stops the loop early.
    return window == nullptr;
}

bool WindowManager::getLabel(std::string_view name, std::string& out) const {
    const Window* labelled = findInModals(*this, [name](ModalWindow& modal) {
        Window* window = modal.findByName(name);
        // A first match without a label sends the search on to the next modal down, not to a
        // namesake in the same one.
        return window && window->hasLabel() ? window : nullptr;
    });
    if (labelled) out = labelled->label();
    return labelled != nullptr;
}

int WindowManager::countSprites(std::string_view prefix) const {
    int count = 0;
    for (const auto& modal : modalStack()) {
        walkTree(*modal, [&](Window& window) {
            if (!window.isVisible()) return Walk::kSkipChildren;
            if (const sdk::Sprite* sprite = window.rootSprite()) count += sprite->countNamed(prefix);
            return Walk::kContinue;
        });
    }
    return count;
}

std::optional<gfx::PointF> WindowManager::autoplayTarget() const {
    std::optional<gfx::PointF> target;
    const Window* owner = walkTree(*topModal(), [&](Window& window) {
        if (!window.isVisible()) return Walk::kSkipChildren;
        target = window.autoplayTarget();
        return target ? Walk::kStop : Walk::kContinue;
    });
    if (!owner) return std::nullopt;
    // The target is relative to the window that gave it: 5, 5 in a window at 100, 40 becomes 105,
    // 45.
    return *target + owner->absolutePosition();
}

bool WindowManager::hasScriptErrors(std::string_view name) const {
    if (name.empty()) return false;
    const ModalWindow* named = findInModals(*this, [name](ModalWindow& modal) {
        return modal.scriptName == name || modal.name == name ? &modal : nullptr;
    });
    // Just the topmost modal of that name counts, even if a lower namesake has errors.
    return named && named->luaErrors > 0;
}

}  // namespace kestrel::ui
