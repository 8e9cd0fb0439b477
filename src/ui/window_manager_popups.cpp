/*
 * Opens popups inside the top modal and fills them by running a script. The window is added first,
 * then filled, fitted to its children, faded in, moved onto the screen and given the mouse
 * capture. Placement needs the final size, so it has to follow the fitting.
 */
#include <algorithm>

#include "base/numbers.h"
#include "ui/script_sink.h"
#include "ui/transition.h"
#include "ui/widgets/popup_window.h"
#include "ui/window_manager.h"

namespace kestrel::ui {
namespace {

constexpr double kFadeMs = 125;
constexpr double kFadeStepMs = 50;
constexpr float kStepFadeRectFactor = 0.8F;
/// A popup that had to move left drops below the pointer.
constexpr int kPointerClearance = 32;

void fadeIn(Window& popup) {
    WindowManager& manager = popup.manager;
    Transition fade;
    fade.kind = Transition::Kind::kFadeIn;
    fade.windowId = popup.id;
    fade.startMs = manager.clockMs;
    fade.durationMs = kFadeMs;
    if (manager.options.popupStepFade) {
        fade.rectFactor = kStepFadeRectFactor;
        fade.stepMs = kFadeStepMs;
    }
    // Hides the popup before the first step of the fade, and reads the factor before the
    // transition is moved away.
    popup.setAlphaTree(0, fade.rectFactor);
    manager.addTransition(std::move(fade));
}

// Works in screen coordinates. On a screen 800 wide with margin 10, a popup 200 wide may start at
// 590 at most, so a wanted 700, 100 becomes 590, 132 before y is limited in turn.
gfx::PointI keepOnScreen(const Window& popup, gfx::PointI wanted, int margin) {
    const gfx::RectI& screen = popup.manager.screen()->rect;
    const int lastX = saturatingSub(saturatingSub(screen.w, margin), popup.rect.w);
    const int lastY = saturatingSub(saturatingSub(screen.h, margin), popup.rect.h);
    if (wanted.x > lastX) wanted = {lastX, saturatingAdd(wanted.y, kPointerClearance)};
    return {wanted.x, std::min(wanted.y, lastY)};
}

}  // namespace

WindowId WindowManager::openPopup(WindowId ownerId, const gfx::RectI& keepOpen, std::string_view contents, int x,
                                  int y) {
    return showPopup(std::make_unique<PopupWindow>(*this, ownerId, keepOpen), contents, x, y, {});
}

WindowId WindowManager::showPopup(std::unique_ptr<PopupWindow> popup, std::string_view contents, int x, int y,
                                  const PopupPlacement& placement) {
    if (!scriptSink) return kNoWindow;
    // The id is read before ownership moves into the tree.
    const WindowId id = popup->id;
    const gfx::RectI modal = topModal()->absoluteRect();
    {
        const CreationParentGuard inside(*topModal()->addChild(std::move(popup)));
        scriptSink->runString(contents);
    }

    // The script may have closed its own popup, so it is looked up again by id. The id is returned
    // even when the window is gone.
    Window* shown = findWindow(id);
    if (!shown) return id;
    shown->fitToChildren();
    if (placement.noFade) {
        shown->setAlphaTree(1);
    } else {
        fadeIn(*shown);
    }
    const gfx::PointI corner = keepOnScreen(*shown, {x, y}, placement.screenMargin);
    // Window rectangles are relative to the parent: corner 590 in a modal at 100 gives 490.
    shown->rect.x = saturatingSub(corner.x, modal.x);
    shown->rect.y = saturatingSub(corner.y, modal.y);
    captureMouse(id);
    return id;
}

}  // namespace kestrel::ui
