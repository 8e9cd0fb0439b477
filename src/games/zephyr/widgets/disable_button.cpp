/*
 * Puts an off switch in front of the base button: while it is set, presses, releases, hot keys and
 * activation do not reach the base class, and the disabled layer is shown. The base may pick a
 * layer of its own in the calls that still reach it, so the handlers select the right layer after
 * the base call, not before.
 */
#include "games/zephyr/widgets/disable_button.h"

#include "ui/style.h"

namespace kestrel::games::zephyr {

void RDisableButton::postChildrenInit(const ui::Style& style) {
    ui::ButtonWindow::postChildrenInit(style);
    if (style.boolean("disabled").value_or(false)) setDisabled(true);
}

void RDisableButton::setDisabled(bool disabled) {
    disabled_ = disabled;
    if (disabled_) {
        selectLayer(kDisabledLayer);
    } else {
        ui::ButtonWindow::updateLayer();
    }
}

bool RDisableButton::onMouseDown(int x, int y) {
    if (disabled_) {
        selectLayer(kDisabledLayer);
        // The press still counts as handled, so it does not fall through to what lies beneath.
        return true;
    }
    ui::ButtonWindow::onMouseDown(x, y);
    selectLayer(static_cast<int>(State::kPressed));
    return true;
}

bool RDisableButton::onMouseUp(int x, int y) {
    if (!disabled_) ui::ButtonWindow::onMouseUp(x, y);
    // In any other state the layer stays as it is.
    if (state() == State::kNormal || state() == State::kHovered) showStateLayer();
    return true;
}

bool RDisableButton::onMouseMove(int x, int y) {
    // Moves reach the base even while the button is off, unlike presses and releases, so its
    // answer stays the same in both cases.
    const bool answer = ui::ButtonWindow::onMouseMove(x, y);
    showStateLayer();
    return answer;
}

void RDisableButton::onMouseLeave() {
    ui::ButtonWindow::onMouseLeave();
    if (disabled_) selectLayer(kDisabledLayer);
}

void RDisableButton::showStateLayer() {
    if (disabled_) {
        selectLayer(kDisabledLayer);
    } else if (state() == State::kHovered) {
        selectLayer(static_cast<int>(State::kHovered));
    }
}

bool RDisableButton::activate() {
    return !disabled_ && ui::ButtonWindow::activate();
}

void RDisableButton::pressByHotkey() {
    // A hot key would otherwise toggle the button and play its click although the button is off.
    if (!disabled_) ui::ButtonWindow::pressByHotkey();
}

void RDisableButton::updateLayer() {
    if (disabled_) {
        selectLayer(kDisabledLayer);
    } else {
        ui::ButtonWindow::updateLayer();
    }
}

std::string RDisableButton::describe() const {
    return ui::ButtonWindow::describe() + (disabled_ ? " disabled" : "");
}

}  // namespace kestrel::games::zephyr
