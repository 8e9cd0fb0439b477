/*
 * Drives a sprite scene from window events. postChildrenInit comes first, as it gives the scene
 * its name and clock and starts the timer; each timer tick then tries to regain the focus, renews
 * the clock and advances the scene. The mouse handlers return the scene's own answer.
 */
#include "games/zephyr/sprites/sprite_window.h"

#include "script/script_context.h"
#include "ui/modal_window.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {

VSpriteWindow::VSpriteWindow(ui::WindowManager& owner, script::ScriptContext& scriptContext)
    : ui::Window(owner), context(scriptContext), scene_(std::make_unique<SpriteScene>(scriptContext)) {
    name = "sprite_window";
}

VSpriteWindow::~VSpriteWindow() {
    // Runs before the members and the base are destroyed, so the scene goes while the window is
    // still whole.
    scene_.reset();
}

void VSpriteWindow::postChildrenInit(const ui::Style& style) {
    ui::Window::postChildrenInit(style);
    scene_->name = name;
    scene_->clock = manager.windowClock(*this);
    manager.addTimer(id, kTickMs, false);
}

void VSpriteWindow::reclaimFocus() {
    ui::reclaimModalFocus(*this);
}

bool VSpriteWindow::onTimer() {
    reclaimFocus();
    // Set before tick, so that the scene's step works with the current time.
    scene_->clock = manager.windowClock(*this);
    scene_->tick();
    return true;
}

void VSpriteWindow::draw(ui::DrawContext& drawContext) {
    if (!drawContext.renderer) return;
    scene_->draw(*drawContext.renderer, drawContext.originX, drawContext.originY, 1);
    scene_->drawDebug(*drawContext.renderer, drawContext.originX, drawContext.originY);
}

bool VSpriteWindow::onMouseDown(int x, int y) {
    return scene_->mouseDown({x, y});
}

bool VSpriteWindow::onMouseUp(int x, int y) {
    return scene_->mouseUp({x, y});
}

bool VSpriteWindow::onMouseMove(int x, int y) {
    return scene_->mouseMove({x, y});
}

bool VSpriteWindow::onKeyDown(const ui::KeyPress& key) {
    scene_->debugKey(key, key.ctrl);
    return false;
}

std::string VSpriteWindow::describe() const {
    std::string text = " sprites=" + std::to_string(scene_->roots.size());
    if (scene_->debugFlags != 0) text += " debug=" + std::to_string(scene_->debugFlags);
    return text;
}

}  // namespace kestrel::games::zephyr
