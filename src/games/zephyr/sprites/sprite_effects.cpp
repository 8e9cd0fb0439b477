/*
 * Manages a sprite's effects and listeners and passes mouse events on to it. An effect is held
 * once per sprite with a use count; one that propagates is also given to the children, and it is
 * detached when its count reaches zero or it has finished. Hooks, detaches and handlers may change
 * the collections being walked, so the loops that call them work on copies. Listener changes wait
 * in two lists until updateListeners merges them.
 */
#include <algorithm>
#include <utility>

#include "games/zephyr/sprites/effects.h"
#include "games/zephyr/sprites/scene.h"
#include "games/zephyr/sprites/sprite.h"

namespace kestrel::games::zephyr {

namespace {

template <class T>
void eraseAll(std::vector<T>& list, const T& value) {
    std::erase(list, value);
}

template <class T>
bool contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void VSprite::addEffect(const std::shared_ptr<SpriteEffect>& effect) {
    if (!effect) return;
    const auto found = effects.find(effect->id);
    // Only the first use reaches attach and the children: adding an effect twice gives this sprite
    // a count of 2 and a child a count of 1, and two removals are needed to detach it.
    if (found != effects.end()) {
        ++found->second.useCount;
        return;
    }
    // Entered before attach runs, so hasEffect is already true during it.
    effects.emplace(effect->id, EffectUse{effect, 1});
    effect->attach(*this);
    if (scene) scene->registerEffect(effect);
    if (effect->propagates) {
        for (const auto& child : std::vector(children)) child->addEffect(effect);
    }
}

void VSprite::removeEffect(SpriteEffect& effect) {
    const auto found = effects.find(effect.id);
    if (found == effects.end()) return;
    if (--found->second.useCount > 0) return;
    // Held until the detach is done: the entry may be its last owner.
    const std::shared_ptr<SpriteEffect> held = found->second.effect;
    effects.erase(found);
    removeEffectTree(*held);
}

// Takes from the children the one use that came from this sprite. A child with a count of 2, one
// from its parent and one from a direct addEffect, keeps the effect with a count of 1.
void VSprite::lowerChildCounts(SpriteEffect& effect) {
    for (const auto& child : std::vector(children)) {
        const auto found = child->effects.find(effect.id);
        if (found == child->effects.end()) continue;
        if (--found->second.useCount > 0) continue;
        const std::shared_ptr<SpriteEffect> held = found->second.effect;
        child->effects.erase(found);
        child->removeEffectTree(*held);
    }
}

// The callers in this class take the entry out of the map first and hold the effect themselves, so
// a nested removal during detach finds nothing left to remove.
void VSprite::removeEffectTree(SpriteEffect& effect) {
    effect.detach(*this);
    if (effect.propagates) lowerChildCounts(effect);
}

void VSprite::dropFinishedEffects() {
    // Collected first and detached afterwards, because a detach may change the map that the loop
    // walks. A finished effect goes whatever its count.
    std::vector<std::shared_ptr<SpriteEffect>> dropped;
    for (auto entry = effects.begin(); entry != effects.end();) {
        if (entry->second.effect->isFinished() || entry->second.useCount < 1) {
            dropped.push_back(entry->second.effect);
            entry = effects.erase(entry);
        } else {
            ++entry;
        }
    }
    for (const auto& effect : dropped) removeEffectTree(*effect);
}

void VSprite::clearEffects() {
    // The map is emptied first, so an effect that a detach adds is not cleared with the rest.
    const std::map<int, EffectUse> taken = std::exchange(effects, {});
    for (const auto& [effectId, use] : taken) removeEffectTree(*use.effect);
}

std::vector<std::shared_ptr<SpriteEffect>> VSprite::effectList() const {
    std::vector<std::shared_ptr<SpriteEffect>> list;
    list.reserve(effects.size());
    for (const auto& [effectId, use] : effects) list.push_back(use.effect);
    return list;
}

bool VSprite::hasEffect(const SpriteEffect& effect) const {
    return effects.contains(effect.id);
}

void VSprite::runEffectHooks(EffectHook hook, DrawHookRecord& record) {
    if (effects.empty()) return;
    // An effect removed by an earlier hook of this round is kept alive by this list and still has
    // its turn.
    std::vector<std::shared_ptr<SpriteEffect>> list = effectList();
    switch (hook) {
        case EffectHook::kBeforeTransform:
            for (const auto& effect : list) effect->beforeTransform(*this, record);
            break;
        case EffectHook::kBeforeImage:
            for (const auto& effect : list) effect->beforeImage(*this, record);
            break;
        case EffectHook::kAfterImage:
            // Reversed so that the hooks nest: effects 1 and 2 run as 1, 2 before the image and as
            // 2, 1 after it.
            std::reverse(list.begin(), list.end());
            for (const auto& effect : list) effect->afterImage(*this, record);
            break;
        case EffectHook::kAfterChildren:
            std::reverse(list.begin(), list.end());
            for (const auto& effect : list) effect->afterChildren(*this, record);
            break;
    }
}

// The last call before the update wins: adding cancels a waiting removal, and a listener that is
// already in the list simply stays there.
void VSprite::addListener(const std::shared_ptr<SpriteListener>& listener) {
    eraseAll(listenersToRemove, listener);
    if (!contains(listenersToAdd, listener)) listenersToAdd.push_back(listener);
}

void VSprite::removeListener(const std::shared_ptr<SpriteListener>& listener) {
    eraseAll(listenersToAdd, listener);
    if (!contains(listenersToRemove, listener)) listenersToRemove.push_back(listener);
}

void VSprite::updateListeners() {
    // A listener whose removed flag is set leaves here without a removeListener call.
    for (const auto& listener : listeners) {
        if (listener->removed && !contains(listenersToRemove, listener)) listenersToRemove.push_back(listener);
    }
    for (const auto& listener : listenersToRemove) eraseAll(listeners, listener);
    listenersToRemove.clear();
    for (const auto& listener : listenersToAdd) {
        if (!contains(listeners, listener)) listeners.push_back(listener);
    }
    listenersToAdd.clear();
}

void VSprite::sendMouseEvent(MouseEvent kind, PointI point) {
    // Keeps the sprite alive when a handler drops its last owner.
    const std::shared_ptr<VSprite> self = shared_from_this();
    switch (kind) {
        case MouseEvent::kPress:
            pressed = true;
            onMousePress(point);
            break;
        case MouseEvent::kMove: onMouseMove(point); break;
        case MouseEvent::kRelease:
            onMouseRelease(point);
            pressed = false;
            // No test of the position: a release anywhere after a press is a click.
            if (clickable) sendMouseEvent(MouseEvent::kClick, point);
            break;
        case MouseEvent::kClick: onClick(); break;
        case MouseEvent::kEnter:
            hovered = true;
            onMouseEnter();
            break;
        case MouseEvent::kLeave:
            hovered = false;
            onMouseLeave();
            break;
        case MouseEvent::kDrag: onMouseDrag(point); break;
        // A value outside the enum reaches neither the sprite's handlers nor its listeners.
        default: return;
    }
    deliverToListeners(kind, point);
}

void VSprite::deliverToListeners(MouseEvent kind, PointI point) {
    for (const auto& listener : std::vector(listeners)) {
        // Tested just before each delivery, since an earlier listener may have set the flag.
        // removeListener alone does not stop delivery until updateListeners has run.
        if (listener->removed) continue;
        switch (kind) {
            case MouseEvent::kPress: listener->onPress(*this, point); break;
            case MouseEvent::kMove: listener->onMove(*this, point); break;
            case MouseEvent::kRelease: listener->onRelease(*this, point); break;
            case MouseEvent::kClick: listener->onClick(*this); break;
            case MouseEvent::kEnter: listener->onEnter(*this); break;
            case MouseEvent::kLeave: listener->onLeave(*this); break;
            case MouseEvent::kDrag: listener->onDrag(*this, point); break;
        }
    }
}

}  // namespace kestrel::games::zephyr
