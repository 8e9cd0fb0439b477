/*
 * Handles the window side of a factory round: drawing, input, the timer, child texts and the
 * cursor. One sprite layer is drawn behind the child windows and another over them. Clicks, mouse
 * moves and timer events go on to the subclass, which decides what they do. A subclass has to call
 * applySettings before postChildrenInit, which looks up windows by the names in those settings and
 * then resets the round.
 */
#include "game/factory/factory_window.h"

#include "base/format.h"
#include "game/scene/scene_sprites.h"
#include "game/world.h"
#include "script/script_context.h"
#include "ui/modal_window.h"
#include "ui/widgets/button_window.h"
#include "ui/window_manager.h"

namespace kestrel::game {
namespace {

constexpr int kGunHotSpot = 16;
constexpr int kArrowHotSpot = 1;

}  // namespace

FactoryWindow::FactoryWindow(ui::WindowManager& owner, script::ScriptContext& context, PanelFiller panelFiller)
    : HSQWindow(owner), context_(context), panelFiller_(std::move(panelFiller)), images_(owner, &context.log) {
    // Otherwise the first shot would hand the keyboard to the modal, and Escape would no longer pause.
    flags |= ui::kWindowFocusable;
    setFill(false);
    backLayer_.topLeftAnchor = true;
    factoryLayer_.topLeftAnchor = true;
}

FactoryWindow::~FactoryWindow() {
    // A window closed during a pause must let go of the game's audio, or nobody would be left to
    // resume it.
    if (paused_) holdGameAudio(false);
}

FactoryWindow* FactoryWindow::current(const ui::WindowManager& windows) {
    return windows.openWindows.current<FactoryWindow>();
}

void FactoryWindow::init(const ui::Style& style) {
    HSQWindow::init(style);
    ui::claimModalFocus(*this);
}

void FactoryWindow::applySettings(const FactorySettings& newSettings) {
    settings_ = newSettings;
    // Comes after the copy, so whoever finds this factory through current sees its own settings.
    open_.emplace(manager.openWindows, *this, ui::OpenWindows::Older::kComeBackLater);
}

void FactoryWindow::postChildrenInit(const ui::Style& style) {
    HSQWindow::postChildrenInit(style);
    setAlphaTree(1);
    const ui::Window* scoreWindow = findDescendant(settings_.scoreWindow);
    // The child windows exist only by now, so the clock face built earlier gets its place here:
    // the middle of the score window. With x 100 and width 41 that is 120. Without a face or a
    // score window this step is skipped.
    if (timerFace_ && scoreWindow) {
        const gfx::RectI& area = scoreWindow->rect;
        timerFace_->setPosition(gfx::toPointF(saturatingAdd(area.x, area.w / 2), saturatingAdd(area.y, area.h / 2)));
    }
    resetForStart();
    if (auto* world = context_.worldAs<World>()) world->factoryWindowId = id;
    manager.setFocus(id);
}

void FactoryWindow::draw(ui::DrawContext& context) {
    drawScene(backLayer_, context, context.alpha);
}

void FactoryWindow::drawOverlay(ui::DrawContext& context) {
    drawScene(factoryLayer_, context, context.alpha);

    // The digits have been drawn already, but the sprites now cover them.
    ui::Window* countdown = findDescendant(settings_.countdownWindow);
    if (!countdown || countdown->label().empty()) return;
    // drawWindow needs an origin at the parent of the window it draws, while this context starts
    // at the factory. For a factory at (100, 50) and a parent at (130, 60) the origin moves by
    // (30, 10); for a direct child it stays put. The shift is made on a copy, so the caller's
    // context is unchanged.
    const gfx::PointF inset = countdown->parent->absolutePosition() - absolutePosition();
    ui::DrawContext parentContext = context;
    parentContext.originX += inset.x;
    parentContext.originY += inset.y;
    ui::WindowManager::drawWindow(*countdown, parentContext);
}

bool FactoryWindow::onMouseDown(int x, int y) {
    if (isInPlay()) shootAt(gfx::toPointF(x, y));
    return HSQWindow::onMouseDown(x, y);
}

bool FactoryWindow::onMouseMove(int x, int y) {
    aimAt(gfx::toPointF(x, y));
    return false;
}

bool FactoryWindow::onKeyDown(const ui::KeyPress& key) {
    // The tests keep a second Escape from pausing again and a finished round from being paused.
    if (key.name == "Escape" && !paused_ && state_ != State::kOver) pause(luaThread(), kPlainPauseKey);
    return false;
}

bool FactoryWindow::onTimer() {
    advance();
    return true;
}

std::string FactoryWindow::describe() const {
    return format(" state=%d paused=%d clock=%d score=%u bonus=%u misses=%u cursor=%s", static_cast<int>(state_),
                  paused_, clockMs_, score_, bonus_, misses_, cursorName_.c_str());
}

void FactoryWindow::tickSprites(double nowMs) {
    factoryLayer_.updateScripts(nowMs);
    // Sorted after the scripts have run, so that a layer changed by one counts in the same step.
    factoryLayer_.sortChildren();
}

void FactoryWindow::runDoAnim(sdk::Sprite& sprite) {
    startAnimation(sprite, {manager.sheets, &context_.random, &context_.log}, manager.clockMs);
}

void FactoryWindow::soundEvent(std::string_view event) {
    context_.postSoundEvent(std::string(event));
}

ui::Window* FactoryWindow::findNeighbour(std::string_view neighbourName) const {
    // The search starts at the parent, because the buttons lie beside the factory and not inside
    // it.
    return parent ? parent->findByName(neighbourName) : nullptr;
}

void FactoryWindow::setChildText(std::string_view childName, const std::string& text) {
    // The clock is set in every step, and setting a label throws its layout away.
    ui::Window* child = findDescendant(childName);
    if (child && child->label() != text) ui::setWindowLabel(child, text);
}

void FactoryWindow::setButtons(bool showGo, bool showPause) {
    ui::enableWindow(findNeighbour("go"), showGo);
    ui::enableWindow(findNeighbour("pause"), showPause);
}

void FactoryWindow::setCursor(const char* cursorName) {
    // Compares the text, not the pointer. As the name starts out as the normal cursor, asking for
    // that one first changes nothing.
    if (cursorName_ == cursorName) return;
    // Stored before the change is tried and kept if it fails, so repeated calls with the same name
    // neither try nor report again.
    cursorName_ = cursorName;
    const bool isGun = cursorName_ == kGunCursor;
    const std::string& image = isGun ? settings_.gunCursor : settings_.normalCursor;
    const int hotSpot = isGun ? kGunHotSpot : kArrowHotSpot;
    // The hook may be unset, so it is tested before the call; an unset hook and a refusal both end
    // in the report below.
    if (context_.setCursor && context_.setCursor(image, hotSpot, hotSpot)) return;
    context_.reportUnimplemented("cursor." + cursorName_, "cursor " + cursorName_ + " (the cursor is not changed)");
}

}  // namespace kestrel::game
