/*
 * Runs the sprite trees of one window through input, ticks and drawing. Mouse moves mostly just
 * record the pointer and set `hoverDirty`; tick() then finds the hovered sprite, carries out
 * queued removals, ticks the sprites and advances the effects. draw() sorts the roots in place,
 * and the hover search walks that same order backwards, so the sprite on top is found first.
 * Presses rely on the hovered sprite from the latest search, and drags and releases on the pressed
 * one. The owner must set `clock` before each tick.
 */
#include "games/zephyr/sprites/scene.h"

#include <algorithm>
#include <utility>

#include "base/numbers.h"
#include "games/zephyr/sprites/effects.h"
#include "games/zephyr/sprites/sprite.h"
#include "script/script_context.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {

namespace {

constexpr int kHitThreshold = 1;

/// The point of an event, relative to the sprite's own position: parents, rotation and scale do not count.
PointI localPoint(PointI point, const VSprite& sprite) {
    // For a sprite at (40, 25), an event at (50, 30) becomes (10, 5).
    return {point.x - saturate(sprite.x), point.y - saturate(sprite.y)};
}

template <class T>
bool holds(const std::vector<std::shared_ptr<T>>& list, const T* wanted) {
    return std::any_of(list.begin(), list.end(),
                       [wanted](const std::shared_ptr<T>& entry) { return entry.get() == wanted; });
}

// Takes out one entry only, so a sprite listed twice stays listed once.
template <class T>
void eraseFirst(std::vector<std::shared_ptr<T>>& list, const T* wanted) {
    const auto found = std::find_if(list.begin(), list.end(),
                                    [wanted](const std::shared_ptr<T>& entry) { return entry.get() == wanted; });
    if (found != list.end()) list.erase(found);
}

// Visits a parent before its children. A false result passes up through every level and ends the
// whole walk; the copy lets `visit` change the list of children.
bool visitTree(VSprite& sprite, const std::function<bool(VSprite&)>& visit) {
    if (!visit(sprite)) return false;
    for (const auto& child : std::vector(sprite.children)) {
        if (!visitTree(*child, visit)) return false;
    }
    return true;
}

}  // namespace

SpriteScene::SpriteScene(script::ScriptContext& scriptContext) : context(scriptContext) {}

SpriteScene::~SpriteScene() {
    hoveredSprite.reset();
    pressedSprite.reset();
    inputWhitelist.clear();
    // Sprites can be held elsewhere and outlive the scene, so each root is told that it no longer
    // has one.
    for (const auto& root : roots) root->attachScene(nullptr);
}

void SpriteScene::detachRoot(const std::shared_ptr<VSprite>& root) {
    root->attachScene(nullptr);
    // The hovered sprite may have been in the tree that left; the next tick searches again, even
    // if the pointer stays still.
    hoverDirty = true;
}

void SpriteScene::addSprite(const std::shared_ptr<VSprite>& sprite) {
    if (!sprite) return;
    sprite->attachScene(this);
    roots.push_back(sprite);
    for (const auto& effect : std::vector(sceneEffects)) sprite->addEffect(effect);
    // The new sprite may lie under a pointer that does not move.
    hoverDirty = true;
}

void SpriteScene::removeSprite(VSprite* sprite) {
    const auto found = std::find_if(roots.begin(), roots.end(),
                                    [sprite](const std::shared_ptr<VSprite>& root) { return root.get() == sprite; });
    if (found == roots.end()) return;
    // Keeps the sprite alive past the erase, which may drop the last other reference and makes
    // `found` invalid.
    const std::shared_ptr<VSprite> held = *found;
    roots.erase(found);
    detachRoot(held);
}

// The list is emptied before any root is detached. The hovered sprite is forgotten without a leave
// event. Queued removals stay, and removePending() passes over sprites that by then have no parent
// and are not roots.
void SpriteScene::clear() {
    const std::vector<std::shared_ptr<VSprite>> former = std::exchange(roots, {});
    hoveredSprite.reset();
    pressedSprite.reset();
    for (const auto& root : former) root->attachScene(nullptr);
    hoverDirty = true;
}

// Scene effects, the whitelist and `inputBlocked` survive a reset. With `clockValid` off, the next
// tick adds no hover time for the gap.
void SpriteScene::reset() {
    clear();
    mouseX = kNoPointer;
    mouseY = kNoPointer;
    hoverTime = 0;
    clockValid = false;
    paused = false;
}

void SpriteScene::queueRemoval(VSprite& sprite) {
    // The sprite must already be owned by a shared_ptr, or shared_from_this() throws. The queue
    // keeps it alive until the next tick.
    if (!holds(pendingRemovals, &sprite)) pendingRemovals.push_back(sprite.shared_from_this());
}

void SpriteScene::registerEffect(const std::shared_ptr<SpriteEffect>& effect) {
    // One effect on many sprites is listed once, and so updated once per tick. Expired entries
    // lock to null and match no live effect.
    const bool known =
        std::any_of(registeredEffects.begin(), registeredEffects.end(),
                    [&effect](const std::weak_ptr<SpriteEffect>& entry) { return entry.lock() == effect; });
    if (!known) registeredEffects.push_back(effect);
}

void SpriteScene::addSceneEffect(const std::shared_ptr<SpriteEffect>& effect) {
    if (!effect || holds(sceneEffects, effect.get())) return;
    sceneEffects.push_back(effect);
    for (const auto& root : std::vector(roots)) root->addEffect(effect);
}

void SpriteScene::allowInput(const std::shared_ptr<VSprite>& sprite) {
    // A null sprite is stored too: it makes the list non-empty without matching any sprite, which
    // shuts off input for all of them.
    if (!holds(inputWhitelist, sprite.get())) inputWhitelist.push_back(sprite);
    hoverDirty = true;
}

// When several trees hold the name, the answer depends on the order of the roots, which draw()
// changes as they move in depth.
VSprite* SpriteScene::findSprite(const std::string& spriteName) const {
    for (const auto& root : roots) {
        if (VSprite* found = root->findByName(spriteName)) return found;
    }
    return nullptr;
}

void SpriteScene::forEachSprite(const std::function<bool(VSprite&)>& visit, bool recursive) const {
    // Checked up front, so an empty function throws even when there are no roots.
    if (!visit) throw std::bad_function_call();
    for (const auto& root : std::vector(roots)) {
        if (!(recursive ? visitTree(*root, visit) : visit(*root))) return;
    }
}

int SpriteScene::ownerWindowId() const {
    if (name.empty()) return 0;
    const ui::ModalWindow* top = context.windows.topModal();
    if (!top) return 0;
    const ui::Window* owner = top->findByName(name);
    return owner ? static_cast<int>(owner->id) : 0;
}

bool SpriteScene::mayReceiveInput(const VSprite* sprite) const {
    // A non-empty whitelist decides alone: its sprites get input even while `inputBlocked` is set.
    if (inputWhitelist.empty()) return !inputBlocked;
    return holds(inputWhitelist, sprite);
}

bool SpriteScene::updateHover(PointI point) {
    // Cleared first, so a change made by one of the event handlers below sets it again and brings
    // a new search at the next tick.
    hoverDirty = false;
    const SpriteDrawState identity;
    std::shared_ptr<VSprite> candidate;
    const std::vector<std::shared_ptr<VSprite>> held = roots;
    for (auto root = held.rbegin(); root != held.rend(); ++root) {
        VSprite& sprite = **root;
        if (!sprite.visible || !sprite.mouse) continue;
        const gfx::RectF box = sprite.bounds(identity, sdk::kWholeSubtree);
        const auto px = static_cast<float>(point.x);
        const auto py = static_cast<float>(point.y);
        // Left and top edges count, right and bottom ones do not: a box at 10 with width 20 takes
        // 10 to 29. This spares the search through the tree for roots that are nowhere near.
        if (!(px >= box.x && px < box.x + box.w && py >= box.y && py < box.y + box.h)) continue;
        std::shared_ptr<VSprite> found = sprite.findAt(point, identity, kHitThreshold);
        // A sprite barred from input does not end the search; roots further down still get their
        // chance.
        if (found && mayReceiveInput(found.get())) {
            candidate = std::move(found);
            break;
        }
    }

    const std::shared_ptr<VSprite> old = hoveredSprite;
    if (candidate != old) {
        // The old sprite leaves before the new one is entered, and `hoveredSprite` still names the
        // old one while the handlers run. The local pointers keep both alive if a handler removes
        // them.
        if (old) old->sendMouseEvent(MouseEvent::kLeave, localPoint(point, *old));
        if (candidate) {
            candidate->sendMouseEvent(MouseEvent::kEnter, localPoint(point, *candidate));
            candidate->sendMouseEvent(MouseEvent::kMove, localPoint(point, *candidate));
        }
        hoveredSprite = candidate;
        hoverTime = 0;
    } else if (candidate) {
        // Each search over an unchanged sprite sends a move, whether the pointer or the sprites
        // moved.
        candidate->sendMouseEvent(MouseEvent::kMove, localPoint(point, *candidate));
    }
    return candidate != nullptr;
}

bool SpriteScene::mouseDown(PointI point) {
    // The point is not tested again: the press goes to the sprite found by the latest hover
    // search.
    if (hoveredSprite && mayReceiveInput(hoveredSprite.get())) {
        const std::shared_ptr<VSprite> target = hoveredSprite;
        target->sendMouseEvent(MouseEvent::kPress, localPoint(point, *target));
        pressedSprite = target;
        return true;
    }
    pressedSprite.reset();
    return false;
}

bool SpriteScene::mouseMove(PointI point) {
    mouseX = point.x;
    mouseY = point.y;
    if (!pressedSprite) {
        // The search is left to tick(), so many moves between two ticks cost one search, at the
        // last position.
        hoverDirty = true;
        return hoveredSprite != nullptr;
    }
    const std::shared_ptr<VSprite> target = pressedSprite;
    // The pressed sprite gets the drags even with the pointer outside it; `hovered` tells it
    // whether the pointer is still over its subtree.
    target->hovered = target->hitTest(point, SpriteDrawState{}, kHitThreshold, sdk::kWholeSubtree);
    target->sendMouseEvent(MouseEvent::kDrag, localPoint(point, *target));
    return true;
}

bool SpriteScene::mouseUp(PointI point) {
    // The press ends here even if the sprite may no longer receive input and gets no release
    // event.
    const std::shared_ptr<VSprite> target = std::exchange(pressedSprite, nullptr);
    if (!target || !mayReceiveInput(target.get())) return false;
    target->sendMouseEvent(MouseEvent::kRelease, localPoint(point, *target));
    return true;
}

void SpriteScene::removePending() {
    // Taking the queue out first means that a removal requested during this loop waits for the
    // next tick.
    const std::vector<std::shared_ptr<VSprite>> taken = std::exchange(pendingRemovals, {});
    for (const auto& sprite : taken) {
        if (sprite->parent) {
            sprite->parent->removeChild(sprite.get());
        } else if (holds(roots, sprite.get())) {
            eraseFirst(roots, sprite.get());
            detachRoot(sprite);
        }
    }
}

void SpriteScene::tick() {
    // Hover comes before removal, so a sprite that asked to go can still get its last mouse events
    // in this tick.
    if (hoverDirty) updateHover({mouseX, mouseY});
    removePending();
    for (const auto& root : std::vector(roots)) root->tick(paused);
    // Runs while paused too; `paused` is only passed to the sprites.
    updateEffects();
    // A sprite entered in this tick already gets this tick's time: from clock 1000 to 1016 it
    // starts at 16, not 0.
    hoverTime += clockValid ? clock - lastClock : 0;
    if (hoveredSprite) hoveredSprite->onHoverTime(hoverTime);
    lastClock = clock;
    clockValid = true;
}

void SpriteScene::updateEffects() {
    const std::vector<std::weak_ptr<SpriteEffect>> before = registeredEffects;
    std::vector<std::weak_ptr<SpriteEffect>> kept;
    for (const auto& entry : before) {
        const std::shared_ptr<SpriteEffect> effect = entry.lock();
        if (!effect || effect->isFinished()) continue;
        if (effect->update(clock)) kept.push_back(effect);
    }
    // Effects registered during the updates above are missing from the copy; they are carried over
    // here and get their first update at the next tick.
    for (const auto& entry : registeredEffects) {
        const std::shared_ptr<SpriteEffect> effect = entry.lock();
        if (!effect) continue;
        const bool wasThere =
            std::any_of(before.begin(), before.end(), [&effect](const auto& old) { return old.lock() == effect; });
        if (!wasThere) kept.push_back(effect);
    }
    registeredEffects = std::move(kept);
    // A stopped scene effect is no longer given to new roots, while sprites that already hold it
    // can play out its ending.
    std::erase_if(sceneEffects,
                  [](const std::shared_ptr<SpriteEffect>& effect) { return !effect || !effect->isActive(); });
}

std::size_t SpriteScene::registeredEffectCount() const {
    return static_cast<std::size_t>(std::count_if(registeredEffects.begin(), registeredEffects.end(),
                                                  [](const auto& entry) { return !entry.expired(); }));
}

void SpriteScene::draw(gfx::Renderer& renderer, float originX, float originY, float scale) {
    // Starts a new record, so the map covers this draw alone.
    frameTextures.clear();
    // Layer decides first, then y: layer 0 at y 90 is drawn before layer 1 at y 10. The stable
    // sort keeps equal roots in their order, so they do not swap from one draw to the next.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const std::shared_ptr<VSprite>& a, const std::shared_ptr<VSprite>& b) {
                         if (a->spriteLayer != b->spriteLayer) return a->spriteLayer < b->spriteLayer;
                         return a->y < b->y;
                     });
    SpriteDrawState state;
    state.matrix = Mat3::translation(originX, originY);
    // Scaling comes first and leaves the origin alone: at scale 2 and origin 100, x = 10 lands on
    // 120.
    if (scale != 1) state.matrix = Mat3::scaling(scale, scale).multiply(state.matrix);
    for (const auto& root : std::vector(roots)) {
        if (root->visible) root->draw(renderer, state);
    }
}

}  // namespace kestrel::games::zephyr
