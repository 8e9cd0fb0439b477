#pragma once

#include <string_view>
#include <vector>

#include "ui/window_manager.h"

/// Walks and searches of the window tree. A walk is depth first: a window before its children, the front child first.
namespace kestrel::ui {

enum class Walk { kContinue, kSkipChildren, kStop };

/// `visit` takes a `Window&` and steers the walk; it must not add, remove or reorder windows. Returns the window at
/// which it stopped, or null.
template <class Visit>
Window* walkTree(Window& root, Visit&& visit) {
    const Walk next = visit(root);
    if (next == Walk::kStop) return &root;
    if (next == Walk::kSkipChildren) return nullptr;
    for (const auto& child : root.children) {
        if (Window* found = walkTree(*child, visit)) return found;
    }
    return nullptr;
}

/// `visit` must not add, remove or reorder windows; to run scripts on the way, go through `collectIds`.
template <class Visit>
void forEachWindow(Window& root, Visit&& visit) {
    walkTree(root, [&](Window& window) {
        visit(window);
        return Walk::kContinue;
    });
}

template <class Predicate>
Window* findWindowIf(Window& root, Predicate&& matches) {
    return walkTree(root, [&](Window& window) { return matches(window) ? Walk::kStop : Walk::kContinue; });
}

/// The first pointer other than null that `pick` gives for a `ModalWindow&`, from the top modal down.
template <class Pick>
auto findInModals(const WindowManager& manager, Pick&& pick) -> decltype(pick(*manager.topModal())) {
    const auto& modals = manager.modalStack();
    for (auto modal = modals.rbegin(); modal != modals.rend(); ++modal) {
        if (auto* found = pick(**modal)) return found;
    }
    return nullptr;
}

/// The open window of a class that a native drives without naming it: the first `T` from the top modal down, each
/// modal itself first, then its subtree depth first.
template <class T>
T* findFirstOf(const WindowManager& manager) {
    return findInModals(manager, [](Window& modal) -> T* {
        return dynamic_cast<T*>(
            findWindowIf(modal, [](Window& window) { return dynamic_cast<T*>(&window) != nullptr; }));
    });
}

/// The ids of a subtree, or of every modal from the Screen up.
std::vector<WindowId> collectIds(Window& root);
std::vector<WindowId> collectIds(const WindowManager& manager);

/// The deepest visible window under a point in `window`'s coordinates; `window` itself when no child is there.
Window* childAt(Window& window, int x, int y);

/// The visible sprites whose names start with `prefix`, of all visible windows of every modal.
int countShownSprites(const WindowManager& manager, std::string_view prefix);

/// The live window of that id, when it is a `T`.
template <class T>
T* findAs(const WindowManager& manager, WindowId id) {
    return dynamic_cast<T*>(manager.findWindow(id));
}

/// The first window of that name in any modal, when it is a `T`.
template <class T>
T* findAs(const WindowManager& manager, std::string_view name) {
    return dynamic_cast<T*>(manager.findByName(name));
}

/// The first window of that name in a subtree, when it is a `T`.
template <class T>
T* findAs(Window& root, std::string_view name) {
    return dynamic_cast<T*>(root.findByName(name));
}

}  // namespace kestrel::ui
