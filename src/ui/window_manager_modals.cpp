/*
 * Opens and closes modals on a stack whose bottom entry is the Screen, which is never popped.
 * Opening pauses the clock of the modal below; after a push or a pop, the new top gets the focus,
 * becomes the base of the creation parents and has its clock resumed. Closed modals are handed to
 * the destruction list.
 */
#include <algorithm>
#include <utility>

#include "ui/manager/members.h"
#include "ui/window_manager.h"

namespace kestrel::ui {

const std::vector<std::unique_ptr<ModalWindow>>& WindowManager::modalStack() const {
    return members_->modals;
}

ModalWindow* WindowManager::pushModal(std::string name) {
    clearHover();
    ModalWindow* below = topModal();
    below->pauseClock(clockMs);

    auto modal = std::make_unique<ModalWindow>(*this);
    modal->name = name;
    // The name is needed twice, so the copy above must come before this move.
    modal->scriptName = std::move(name);
    modal->parent = below;
    modal->rect = {0, 0, below->rect.w, below->rect.h};
    members_->modals.push_back(std::move(modal));
    activateTopModal();
    return topModal();
}

// Closes the topmost modal with that name or id and everything above it: with Screen, A and B
// open, popping A closes B first. Returns false for an empty name and when nothing above the
// Screen matches.
bool WindowManager::popModal(std::string_view nameOrId) {
    if (nameOrId.empty()) return false;
    const auto& modals = modalStack();
    const auto screenSlot = modals.rend() - 1;
    const auto match = std::find_if(modals.rbegin(), screenSlot, [nameOrId](const auto& modal) {
        return modal->name == nameOrId || formatWindowId(modal->id) == nameOrId;
    });
    if (match == screenSlot) return false;

    // Kept as an id because removing modals invalidates the iterator.
    const WindowId lastToClose = (*match)->id;
    while (findWindow(lastToClose)) {
        clearHover();
        // Leaving a window may have run a script that closed the modal already.
        if (findWindow(lastToClose)) members_->destruction.add(takeTopModal());
    }
    activateTopModal();
    return true;
}

// Passes ownership to the caller and cuts the link to the modal below.
std::unique_ptr<ModalWindow> WindowManager::takeTopModal() {
    std::unique_ptr<ModalWindow> modal = std::move(members_->modals.back());
    members_->modals.pop_back();
    modal->parent = nullptr;
    return modal;
}

void WindowManager::activateTopModal() {
    ModalWindow* top = topModal();
    members_->input.setFocusSilently(top->id);
    members_->parents.resetTo(top->id);
    top->resumeClock(clockMs);
}

void WindowManager::clearModalChildren() {
    ModalWindow* top = topModal();
    destroyChildren(*top);
    top->rect = {};
    top->awaitingScript = true;
}

void WindowManager::setModalScript(std::string_view path) {
    constexpr std::string_view kAssetFolder = "assets/";
    ModalWindow* top = topModal();
    // The flag lets one call through after clearModalChildren; later calls change nothing.
    // "assets/ui/a.lua" is stored as "ui/a.lua".
    if (!top->awaitingScript) return;
    if (path.starts_with(kAssetFolder)) path.remove_prefix(kAssetFolder.size());
    top->awaitingScript = false;
    top->scriptName = path;
}

}  // namespace kestrel::ui
