/*
 * Keeps the sprite tree consistent: who owns whom, which scene a subtree belongs to, the order of
 * siblings, and which effects come down from a parent. addChild and removeChild are counterparts:
 * what one sets up in the parent pointer, the scene and the propagated effects, the other takes
 * back. A changed layer has to be followed by sortChildren on the parent, because drawing relies
 * on ascending layers.
 */
#include "games/zephyr/sprites/sprite.h"

#include <algorithm>
#include <cstdio>

#include "games/zephyr/sprites/effects.h"
#include "games/zephyr/sprites/scene.h"

namespace kestrel::games::zephyr {

namespace {

// Ids only tell sprites apart in dumps, so one counter serves every run of the process.
int nextSpriteId() {
    static int counter = 0;
    return ++counter;
}

}  // namespace

// Rows of this matrix times columns of the other, so the order of the factors matters. The result
// is built in a local, so a matrix may be multiplied by itself.
Mat3 Mat3::multiply(const Mat3& other) const {
    Mat3 product;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            float sum = 0;
            for (int k = 0; k < 3; ++k) sum += at(row, k) * other.at(k, column);
            product.at(row, column) = sum;
        }
    }
    return product;
}

VSprite::VSprite(script::ScriptContext& scriptContext, std::string spriteName)
    : context(scriptContext), id(nextSpriteId()), name(std::move(spriteName)) {}

VSprite::~VSprite() {
    // A child that someone else also holds lives on, so its raw pointers to this parent and to the
    // scene are cleared.
    for (const auto& child : children) {
        child->parent = nullptr;
        child->attachScene(nullptr);
    }
}

void VSprite::setAlpha(float opacity) {
    alpha = std::clamp(opacity, 0.0F, 1.0F);
}

void VSprite::setLayer(int newLayer) {
    layer = newLayer;
    if (parent) parent->sortChildren();
}

void VSprite::removeSprite() {
    if (scene) scene->queueRemoval(*this);
}

void VSprite::attachScene(SpriteScene* newScene) {
    scene = newScene;
    if (newScene) {
        // An effect added while there was no scene could not be registered by addEffect, so that
        // happens here.
        for (const auto& [effectId, use] : effects) newScene->registerEffect(use.effect);
    }
    for (const auto& child : children) child->attachScene(newScene);
}

void VSprite::addChild(const std::shared_ptr<VSprite>& child) {
    if (!child || child.get() == this) return;
    // Leaving the old parent first takes back the effects which that parent had passed down.
    if (child->parent) child->parent->removeChild(child.get());
    child->parent = this;
    children.push_back(child);
    child->attachScene(scene);
    sortChildren();
    if (scene) scene->hoverDirty = true;
    for (const auto& effect : effectList()) {
        if (effect->propagates) child->addEffect(effect);
    }
}

void VSprite::removeChild(VSprite* child) {
    const auto found = std::find_if(children.begin(), children.end(),
                                    [child](const std::shared_ptr<VSprite>& entry) { return entry.get() == child; });
    if (found == children.end()) return;
    // Held here so that the child outlives its own detaching even when nobody else holds it.
    const std::shared_ptr<VSprite> held = *found;
    children.erase(found);
    // Takes back the one use that came from this sprite; an effect the child was also given
    // directly stays on it.
    for (const auto& effect : effectList()) {
        if (effect->propagates) held->removeEffect(*effect);
    }
    held->parent = nullptr;
    held->attachScene(nullptr);
    if (scene) scene->hoverDirty = true;
}

void VSprite::removeAllChildren() {
    while (!children.empty()) removeChild(children.back().get());
}

// The sort is stable, so equal layers keep their order and a newly appended child lands behind
// them: a new 0 among layers 0, 0, 5 becomes the third.
void VSprite::sortChildren() {
    std::stable_sort(
        children.begin(), children.end(),
        [](const std::shared_ptr<VSprite>& a, const std::shared_ptr<VSprite>& b) { return a->layer < b->layer; });
}

VSprite* VSprite::findByName(const std::string& wanted) {
    if (name == wanted) return this;
    for (const auto& child : children) {
        if (VSprite* found = child->findByName(wanted)) return found;
    }
    return nullptr;
}

const gfx::SpriteFrame* VSprite::currentFrameRecord() const {
    if (!sheetRef || frame < 0 || static_cast<std::size_t>(frame) >= sheetRef->frames.size()) return nullptr;
    return &sheetRef->frames[static_cast<std::size_t>(frame)];
}

double VSprite::sceneTime() const {
    return scene ? scene->clock : 0;
}

void VSprite::copyInto(VSprite& target) {
    // Only a nameless target is named, and only then does the number advance: copies of "bird"
    // become "bird(copy 01)", then "bird(copy 02)".
    if (target.name.empty()) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "(copy %02u)", copyCount);
        target.name = name + suffix;
        ++copyCount;
    }
    target.layer = layer;
    if (target.parent) target.parent->sortChildren();
    target.spriteLayer = spriteLayer;
    target.leaf = leaf;
    target.anchor = anchor;
    target.mouse = mouse;
    target.clickable = clickable;
    target.alpha = alpha;
    target.tint = tint;
    target.blend = blend;
    target.hflip = hflip;
    target.vflip = vflip;
    target.hasRegPoint = hasRegPoint;
    target.regX = regX;
    target.regY = regY;
    target.rotation = rotation;
    target.scaleX = scaleX;
    target.scaleY = scaleY;
    target.x = x;
    target.y = y;
    // Position, scale and rotation were assigned directly, so the target's matrix has to be marked
    // as out of date.
    target.matrixDirty = true;
}

}  // namespace kestrel::games::zephyr
