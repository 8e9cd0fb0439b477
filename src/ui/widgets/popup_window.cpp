/*
 * Closes a popup on a mouse release, on leaving or on a move outside its keep-open area, and
 * passes a click on to the owner, which is looked up by id at each use and may be absent.
 */
#include "ui/widgets/popup_window.h"

#include "base/numbers.h"
#include "ui/widgets/rollover_window.h"
#include "ui/window_manager.h"
#include "ui/window_search.h"

namespace kestrel::ui {

PopupWindow::PopupWindow(WindowManager& windows, WindowId owner, const gfx::RectI& keepOpen)
    : HSQWindow(windows), owner_(owner), keepOpen_(keepOpen) {
    setFill(false);
}

bool PopupWindow::onMouseDown(int, int) {
    clicked_ = true;
    return true;
}

bool PopupWindow::onMouseUp(int, int) {
    close();
    // A release without an earlier press on this popup closes it but runs no action.
    if (!clicked_) return true;
    if (auto* rollover = findAs<RolloverWindow>(manager, owner_)) {
        rollover->runClickAction();
    } else if (auto* target = findAs<PopupClickTarget>(manager, owner_)) {
        target->onPopupClick();
    }
    return true;
}

bool PopupWindow::onMouseMove(int x, int y) {
    const gfx::RectI onCanvas = absoluteRect();
    const gfx::PointI point{saturatingAdd(onCanvas.x, x), saturatingAdd(onCanvas.y, y)};
    auto* target = findAs<PopupClickTarget>(manager, owner_);
    // An owner that is no PopupClickTarget, such as a rollover, has no say, so the rectangle alone
    // decides.
    if (keepOpen_.contains(point.x, point.y) && (!target || target->keepsPopupOpen(point.x, point.y))) return true;
    close();
    return false;
}

void PopupWindow::onMouseLeave() {
    close();
}

void PopupWindow::close() {
    manager.releaseMouse(id);
    manager.destroyWindow(this);
}

}  // namespace kestrel::ui
