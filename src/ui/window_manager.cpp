/*
 * Fronts the window system: most calls go straight to the member of `members_` that does the work,
 * while the code here ties those members together. Trees are built through a stack of creation
 * parents, which holds ids so that a parent destroyed by a script can be passed over. Destruction
 * takes two steps: a window leaves its tree at once and waits in `destruction` until a flush, so
 * code still running in it keeps a live object. Code that calls back into windows therefore looks
 * them up again by id.
 */
#include "ui/window_manager.h"

#include <utility>

#include "assets/string_table.h"
#include "gfx/sprite_sheet_cache.h"
#include "gfx/texture_cache.h"
#include "ui/manager/members.h"
#include "ui/widgets/builtin_widgets.h"
#include "ui/window_search.h"

namespace kestrel::ui {

// `members_` must exist before the Screen is made, since every window's constructor registers
// itself there.
WindowManager::WindowManager() : members_(std::make_unique<Members>(*this)) {
    members_->modals.push_back(std::make_unique<Screen>(*this));
    activateTopModal();
    registerBuiltinWidgets(*this);
}

WindowManager::~WindowManager() {
    // A window's destructor may use the manager, so the Screen stays on the stack until every other window is gone.
    Members& members = *members_;
    // Detached windows are in no tree, so nothing below would reach them before `members_` itself
    // goes.
    members.detached.clear();
    members.destruction.destroyAll();
    // Closes modals from the top, one at a time, so that each is destroyed while those below it
    // still exist.
    while (members.modals.size() > 1) {
        members.destruction.add(takeTopModal());
        members.destruction.destroyAll();
    }
    // The Screen's children go through the queue like other windows; the Screen itself goes last,
    // with `clear`.
    destroyChildren(*screen());
    members.destruction.destroyAll();
    members.modals.clear();
}

void WindowManager::registerWindowType(std::string name, WindowFactory factory) {
    members_->types.addGameType(std::move(name), std::move(factory));
}

void WindowManager::registerBuiltinType(std::string name, WindowFactory factory) {
    members_->types.addBuiltinType(std::move(name), std::move(factory));
}

bool WindowManager::hasGameType(std::string_view name) const {
    return members_->types.hasGameType(name);
}

std::unique_ptr<Window> WindowManager::createWindow(std::string_view typeName) {
    return members_->types.create(*this, typeName);
}

Window* WindowManager::findWindow(WindowId id) const {
    return members_->registry.findAlive(id);
}

Window* WindowManager::findByName(std::string_view name) const {
    return findInModals(*this, [name](Window& modal) { return modal.findByName(name); });
}

Window* WindowManager::findInTopModal(std::string_view name) const {
    return topModal()->findByName(name);
}

Window* WindowManager::currentParent() const {
    Window* innermost = members_->parents.innermostAlive(members_->registry);
    return innermost ? innermost : topModal();
}

Window* WindowManager::createChild(std::unique_ptr<Window> window, const Style& style) {
    // The parent is set before `init` runs, and the window becomes the current parent only after
    // it. Each call needs a matching `popParent`, or later windows land inside this one.
    Window* child = currentParent()->addChild(std::move(window));
    child->init(style);
    members_->parents.push(child->id);
    return child;
}

void WindowManager::popParent() {
    members_->parents.pop();
}

void WindowManager::keepDetached(std::unique_ptr<Window> window) {
    const WindowId id = window->id;
    // Ids are not reused, so this cannot replace another kept window.
    members_->detached[id] = std::move(window);
}

std::unique_ptr<Window> WindowManager::takeDetached(WindowId id) {
    // `extract` takes the entry out together with its ownership, and gives an empty handle for an
    // unknown id.
    auto kept = members_->detached.extract(id);
    return kept ? std::move(kept.mapped()) : nullptr;
}

// The depth is noted before the push. If it was 2, the guard makes it 3, and when a failed script
// leaves it at 5 the destructor still returns it to 2.
CreationParentGuard::CreationParentGuard(Window& parent)
    : manager_(parent.manager), depth_(manager_.members_->parents.depth()) {
    manager_.members_->parents.push(parent.id);
}

CreationParentGuard::~CreationParentGuard() {
    manager_.members_->parents.popTo(depth_);
}

void WindowManager::destroyWindow(Window* window) {
    // The `dying` test keeps a window from being queued twice. A window without a parent has no
    // owner here to take it from.
    if (!window || window->isModalRoot() || window->dying || !window->parent) return;
    // A parent whose destructor is running has let go of its children already.
    if (auto removed = window->parent->removeChild(window)) members_->destruction.add(std::move(removed));
}

void WindowManager::destroyChildren(Window& window) {
    // `exchange` empties the window's list before the loop starts, so the loop runs over its own
    // copy of the list, whatever happens to `children`.
    for (auto& child : std::exchange(window.children, {})) {
        // A queued child may outlive its former parent, so it must not keep the pointer.
        child->parent = nullptr;
        members_->destruction.add(std::move(child));
    }
}

void WindowManager::flushDestroyed() {
    // The closing message carries the id as text and is queued, not delivered, so no handler runs
    // in the middle of the flush.
    members_->destruction.flush([this](WindowId modalId) { postMessage({kModalClosed, formatWindowId(modalId)}); });
    // Comes after the flush, which may have destroyed windows that watchers depend on.
    members_->messages.dropDeadWatchers();
}

std::size_t WindowManager::pendingDestroyCount() const {
    return members_->destruction.size();
}

void WindowManager::dispatchForeground(bool foreground) {
    // A handler may create or destroy windows, so the ids are collected first and each is looked
    // up again just before its call.
    for (const WindowId id : collectIds(*this)) {
        if (Window* window = findWindow(id)) window->onForegroundChanged(foreground);
    }
}

void WindowManager::postKeyMessage(std::string name) {
    // The filter sees the name before it is moved into the message; true drops the message.
    if (keyMessageFilter && keyMessageFilter(name)) return;
    postMessage({kPressAnyKey, std::move(name)});
}

double WindowManager::windowClock(const Window& window) const {
    const ModalWindow* modal = window.modalRoot();
    // A window outside the modals has no covered time to subtract and runs on the plain clock.
    return modal ? modal->clock(clockMs) : clockMs;
}

void WindowManager::tickTimers(double nowMs) {
    // Set first, so that timer handlers which read the clock see the time of this tick.
    clockMs = nowMs;
    members_->timers.fireDue();
}

std::optional<gfx::RectI> WindowManager::textInputRect() const {
    // The focus may belong to a window that is gone or waits for destruction; the look-up then
    // gives null and there is no rectangle.
    const Window* focus = findWindow(focusId());
    if (!focus || !focus->wantsTextInput()) return std::nullopt;
    return focus->absoluteRect();
}

// clang-format off
void WindowManager::postMessage(Message message) { members_->messages.post(std::move(message)); }
void WindowManager::sendMessage(const Message& message) { members_->messages.deliver(message); }
void WindowManager::pumpMessages() { members_->messages.pump(); }
void WindowManager::addWatcher(MessageWatcher watcher) { members_->messages.addWatcher(std::move(watcher)); }

void WindowManager::handleInput(const InputEvent& event) { members_->input.route(event); }
WindowId WindowManager::focusId() const { return members_->input.focusId(); }
WindowId WindowManager::hoverId() const { return members_->input.hoverId(); }
void WindowManager::setFocus(WindowId id) { members_->input.setFocus(id); }
void WindowManager::captureMouse(WindowId id) { members_->input.capture(id); }
void WindowManager::releaseMouse(WindowId id) { members_->input.release(id); }
bool WindowManager::isCaptured(WindowId id) const { return members_->input.isCaptured(id); }
void WindowManager::clearHover() { members_->input.clearHover(); }
// clang-format on

std::uint64_t WindowManager::addTimer(WindowId windowId, double intervalMs, bool catchUp) {
    return members_->timers.add(windowId, intervalMs, catchUp);
}

void WindowManager::removeTimer(WindowId windowId) {
    members_->timers.remove(windowId);
}

void WindowManager::addTransition(Transition transition) {
    members_->transitions.add(std::move(transition));
}

void WindowManager::updateTransitions(double nowMs) {
    members_->transitions.update(nowMs);
}

std::shared_ptr<gfx::Texture> WindowManager::loadTexture(std::string_view name, std::string_view maskName) const {
    // Without a cache the result is null, so callers have to cope with a missing texture.
    return textures ? textures->loadTexture(name, maskName) : nullptr;
}

std::shared_ptr<gfx::SpriteSheet> WindowManager::loadSheet(std::string_view name) const {
    return sheets ? sheets->loadSheet(name) : nullptr;
}

void WindowManager::logError(const std::string& text) const {
    if (errorLog) errorLog(text);
}

void WindowManager::noteDrawnText(std::string_view kind, std::string_view name, std::string_view text) {
    // This runs for each drawn text, so the usual case leaves before any string is built.
    if (text.find(assets::kMissingText) == std::string_view::npos) return;
    const std::string owner = std::string(kind) + " '" + std::string(name) + "'";
    // The key holds kind and name but not the text: a Text window named title gives
    // "missing-text:Text 'title'", and is logged once however often it is redrawn or relabelled.
    if (!reportedKeys.first("missing-text:" + owner)) return;
    logError("[missing-text] " + owner + " shows " + std::string(assets::kMissingText) +
             ", the mark of a text that the game's strings lack");
}

void WindowManager::playSound(const std::string& sound, bool rollover) const {
    if (soundHook && !sound.empty()) soundHook(sound, rollover);
}

std::string WindowManager::mapSoundName(const std::string& name) const {
    // Without a hook the name passes through unchanged.
    return soundNameHook ? soundNameHook(name) : name;
}

}  // namespace kestrel::ui
