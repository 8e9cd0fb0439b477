/*
 * Implements the window searches that need no template: id lists, the sprite count and the hit
 * test. They build on the walks of the header, apart from the hit test, which descends by itself.
 */
#include "ui/window_search.h"

#include "sdk/sprite/sprite.h"

namespace kestrel::ui {
namespace {

void appendIds(Window& root, std::vector<WindowId>& ids) {
    forEachWindow(root, [&](const Window& window) { ids.push_back(window.id); });
}

}  // namespace

std::vector<WindowId> collectIds(Window& root) {
    std::vector<WindowId> ids;
    appendIds(root, ids);
    return ids;
}

std::vector<WindowId> collectIds(const WindowManager& manager) {
    std::vector<WindowId> ids;
    for (const auto& modal : manager.modalStack()) appendIds(*modal, ids);
    return ids;
}

int countShownSprites(const WindowManager& manager, std::string_view prefix) {
    int count = 0;
    for (const auto& modal : manager.modalStack()) {
        walkTree(*modal, [&](Window& window) {
            if (!window.isVisible()) return Walk::kSkipChildren;
            if (const sdk::Sprite* sprite = window.rootSprite()) count += sprite->countNamed(prefix);
            return Walk::kContinue;
        });
    }
    return count;
}

Window* childAt(Window& window, int x, int y) {
    for (const auto& child : window.children) {
        // Takes the first child that is hit and never returns to its siblings. The point moves
        // into the child's coordinates: 30, 30 over a child at 20, 10 becomes 10, 20.
        if (child->isHitAt(x, y)) return childAt(*child, x - child->rect.x, y - child->rect.y);
    }
    return &window;
}

}  // namespace kestrel::ui
