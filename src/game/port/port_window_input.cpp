/*
 * Turns mouse events into hover effects, popups and building clicks. The handlers find the
 * building under the pointer with buildingAt; a move to another one clears the old hover and popup
 * before beginHover starts the new, and a press and release on the same building make a click.
 * Clicks on buildings with a command or popup, and clicks on the popup itself, go through
 * clickBuilding, while the rest call the building's script.
 */
#include <utility>

#include "game/port/port_window.h"
#include "ui/script_sink.h"
#include "ui/window_search.h"

namespace kestrel::game {
namespace {

constexpr float kPopupOffsetX = -50;

}  // namespace

const PortWindow::PortBuilding* PortWindow::buildingAt(gfx::PointF point) const {
    const bool byPixel = manager.options.spriteHitAlpha > 0 && manager.textures;
    const PortBuilding* topmost = nullptr;
    for (const PortBuilding& building : buildings_) {
        const sdk::Sprite& sprite = *building.sprite;
        // Only a strictly higher layer replaces the current hit, so among equal layers the
        // building added first wins: hits on layers 3, 5 and 5 give the second.
        if (topmost && sprite.layer() <= topmost->sprite->layer()) continue;
        if (byPixel ? sprite.isOpaqueAt(point, *manager.textures, manager.options.spriteHitAlpha)
                    : sprite.hitTest(point)) {
            topmost = &building;
        }
    }
    return topmost;
}

bool PortWindow::onMouseDown(int x, int y) {
    pressed_ = buildingAt(gfx::toPointF(x, y));
    return pressed_ != nullptr;
}

bool PortWindow::onMouseUp(int x, int y) {
    if (!pressed_ || buildingAt(gfx::toPointF(x, y)) != pressed_) return false;
    // pressed_ is emptied before the click is handled, so another release without a new press does
    // nothing.
    const PortBuilding& building = *std::exchange(pressed_, nullptr);
    if (building.spec.command || !building.spec.popupScript.empty()) {
        clickBuilding(building);
        return true;
    }
    clearHover();
    // The scripts make each building a global of its own name.
    if (manager.scriptSink) manager.scriptSink->runString("gCurrentBuilding=nil;" + building.spec.name + ":OnClick()");
    return true;
}

bool PortWindow::onMouseMove(int x, int y) {
    const PortBuilding* building = buildingAt(gfx::toPointF(x, y));
    // Moves within one building stop here, so they neither restart its pulse nor reopen its popup.
    if (building == hovered_) return false;
    // Must run while hovered_ still names the old building, whose highlight and label it hides.
    clearHover();
    closePopup();
    hovered_ = building;
    if (building) beginHover(*building);
    return false;
}

void PortWindow::beginHover(const PortBuilding& building) {
    if (!building.spec.popupScript.empty()) openPopup(building);
    if (!options_.pulseMode) {
        building.highlight->visible = true;
        showLabel(building, 1);
        hoverPhaseMs_ = 0;
    } else if (building.spec.command) {
        pulses_.hovered = &building;
        pulses_.hoveredClockMs = 0;
        updatePulses();
    }
}

/// The building still counts as hovered, so it lights up again only after the pointer has left it.
void PortWindow::clearHover() {
    if (!hovered_) return;
    if (options_.pulseMode) {
        pulses_.hovered = nullptr;
        updatePulses();
        return;
    }
    hovered_->highlight->visible = false;
    if (Window* label = manager.findWindow(hovered_->labelId)) label->setVisible(false);
    hoverPhaseMs_ = 0;
}

void PortWindow::openPopup(const PortBuilding& building) {
    const BuildingSpec& spec = building.spec;
    const gfx::PointF origin = absolutePosition();
    const gfx::RectF bounds = building.sprite->bounds();
    // Sprite bounds are relative to this window, so its absolute position is added: a window at x
    // 100 and a sprite at x 30 give 130.
    const gfx::RectI keepOpen{saturate(origin.x + bounds.x), saturate(origin.y + bounds.y), saturate(bounds.w),
                              saturate(bounds.h)};
    const gfx::PointF corner =
        origin + gfx::PointF{spec.labelx.value_or(spec.x + kPopupOffsetX), spec.labely.value_or(spec.y)};
    popupId_ = manager.openPopup(id, keepOpen, spec.popupScript, saturate(corner.x), saturate(corner.y));
}

void PortWindow::closePopup() {
    // popupId_ is reset before the popup is told, so a nested call does not reach the same popup
    // again.
    if (auto* popup = ui::findAs<ui::PopupWindow>(manager, std::exchange(popupId_, ui::kNoWindow))) {
        popup->onMouseLeave();
    }
}

bool PortWindow::keepsPopupOpen(int x, int y) {
    // The point arrives in absolute coordinates, while buildingAt expects ones relative to this
    // window.
    return buildingAt(gfx::toPointF(x, y) - absolutePosition()) == hovered_;
}

void PortWindow::onPopupClick() {
    if (hovered_) clickBuilding(*hovered_);
}

void PortWindow::clickBuilding(const PortBuilding& building) {
    clearHover();
    closePopup();
    if (!manager.scriptSink) return;
    const BuildingSpec& spec = building.spec;
    if (spec.command) {
        manager.scriptSink->deliver(nullptr, &spec.command);
    } else {
        // The prefix keeps this key apart from the missing-picture warning, which uses the bare
        // building name.
        warnOnce("nocommand:" + spec.name,
                 "[port] building '" + spec.name + "' has no `command`; a click does nothing");
    }
}

}  // namespace kestrel::game
