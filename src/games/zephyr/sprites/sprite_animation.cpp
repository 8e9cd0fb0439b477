/*
 * Runs a sprite's animation script and keeps its timing. playAnim records the wanted name in
 * animName and either starts the script or leaves a wait in pendingDelay; tick then counts the
 * wait down, restarts a looping animation that has ended, or reports the end of one that does not
 * loop. A replaced script moves to retiredScripts and is destroyed by a later tick. Time comes
 * from the scene's clock, and tick writes lastTick at its end, so that steps are measured from the
 * previous tick.
 */
#include <cmath>
#include <cstdint>
#include <string>

#include "base/numbers.h"
#include "games/zephyr/sprites/scene.h"
#include "games/zephyr/sprites/sprite.h"
#include "games/zephyr/sprites/sprite_script_natives.h"
#include "script/script_context.h"
#include "sdk/sprite/sprite_script_env.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {

namespace {

constexpr const char* kDefaultAnimation = "DoAnim";

}  // namespace

double spriteTimeStep(double last, double now) {
    // A last of 0 stands for no earlier tick. From 1000 to 1016 the step is 16; from 1000 to 4000
    // it is 0, as the gap reaches the limit.
    if (last == 0 || now <= last) return 0;
    const double gap = now - last;
    return gap >= kLongestFrameGapMs ? 0 : gap;
}

void VSprite::retireScript() {
    if (animScript) retiredScripts.push_back(std::move(animScript));
}

void VSprite::setSheet(std::shared_ptr<gfx::SpriteSheet> newSheet) {
    // The old script is stopped while animScript still holds it, and only then retired. The new
    // sheet and frame 0 are in place before newScript runs the setup function.
    stopAnim(false);
    retireScript();
    image.reset();
    sheetRef = std::move(newSheet);
    frame = 0;
    if (sheetRef) newScript();
}

void VSprite::setImage(std::shared_ptr<gfx::Texture> texture) {
    stopAnim(false);
    retireScript();
    sheetRef.reset();
    image = std::move(texture);
    frame = 0;
}

void VSprite::newScript() {
    gfx::SpriteSheetCache* sheets = context.windows.sheets;
    if (!sheets) return;
    const sdk::SpriteScriptEnv env{sheets, &context.random, &context.log};
    animScript = std::make_unique<sdk::SpriteScript>(*this, env);
    // The sprite owns the script, also while it waits among the retired ones, so `this` outlives it.
    addSpriteScriptNatives(*animScript, context, [this] {
        // The integer part of the delay, as an unsigned 32-bit value: -5 reads 4294967291.
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(saturate<std::int64_t>(delay)));
    });
    // Comes last, so that the setup finds the natives already added.
    if (scriptSetup) scriptSetup(*animScript);
}

bool VSprite::runAnimFunction(const std::string& function) {
    return animScript && animScript->start(function, sceneTime());
}

bool VSprite::isAnimating() const {
    return animScript && animScript->isRunning();
}

void VSprite::playAnim(const std::string& animation, bool looping, bool withChildren, double delayMs) {
    loop = looping;
    const std::string effective = animation.empty() ? kDefaultAnimation : animation;
    // When this animation already runs, only the loop flag changes. Otherwise, if a delay is
    // given, a script that is running is not stopped here; it goes on while tick counts the delay
    // down.
    if (!(effective == animName && isAnimating())) {
        animName = effective;
        if (delayMs > 0) {
            pendingDelay = delayMs;
        } else {
            pendingDelay = 0;
            if (animScript) animScript->start(effective, sceneTime());
        }
    }
    if (withChildren) {
        // Children play the default animation without a delay, whatever name and delay were given
        // here. The loop walks a copy, so a change to the child list does not disturb it.
        for (const auto& child : std::vector(children)) child->playAnim("", looping, true, 0);
    }
}

void VSprite::stopAnim(bool withChildren) {
    pendingDelay = 0;
    animName.clear();
    loop = false;
    if (animScript) animScript->stop();
    if (withChildren) {
        for (const auto& child : std::vector(children)) child->stopAnim(false);
    }
}

void VSprite::onAnimDone(const std::string&) {}

void VSprite::pause(bool paused, int depth, double now) {
    if (isAnimating()) animScript->pause(paused, now);
    if (depth == 0) return;
    for (const auto& child : std::vector(children)) child->pause(paused, sdk::childDepth(depth), now);
}

// A pending delay alone does not count as playing.
bool VSprite::isPlaying(int depth) const {
    if (isAnimating()) return true;
    if (depth == 0) return false;
    for (const auto& child : children) {
        if (child->isPlaying(sdk::childDepth(depth))) return true;
    }
    return false;
}

void VSprite::setDelay(double ms, bool withChildren) {
    delay = ms;
    if (animScript) animScript->runChunk("delay(" + std::to_string(saturate<std::int64_t>(ms)) + ");");
    if (withChildren) {
        for (const auto& child : std::vector(children)) child->setDelay(ms, true);
    }
}

double VSprite::frameDelta() {
    if (!scene) return 0;
    const double now = scene->clock;
    if (lastTick == 0) lastTick = now;
    return spriteTimeStep(lastTick, now);
}

void VSprite::followAnchor() {
    if (anchor.empty() || !parent) return;
    const gfx::SpriteFrame* parentFrame = parent->currentFrameRecord();
    if (!parentFrame) return;
    // The first point with the name wins. Flips are looked for from the parent up to the root, not
    // on this sprite: the point (10, 4) under a horizontally flipped parent puts the sprite at
    // (-10, 4).
    for (const gfx::FramePoint& point : parentFrame->points) {
        if (point.name != anchor) continue;
        bool mirroredX = false;
        bool mirroredY = false;
        for (const VSprite* ancestor = parent; ancestor; ancestor = ancestor->parent) {
            mirroredX = mirroredX || ancestor->hflip;
            mirroredY = mirroredY || ancestor->vflip;
        }
        x = mirroredX ? -static_cast<float>(point.x) : static_cast<float>(point.x);
        y = mirroredY ? -static_cast<float>(point.y) : static_cast<float>(point.y);
        matrixDirty = true;
        return;
    }
}

void VSprite::tick(bool paused) {
    // Done before the script update, as a script replaced during that update has to survive until
    // the next tick.
    retiredScripts.clear();
    const double now = sceneTime();
    if (paused && pausedSince == 0) pausedSince = now;
    if (!paused) pausedSince = 0;
    if (animScript && scene) animScript->update(now);

    if (!animName.empty()) {
        if (pendingDelay > 0) {
            if (lastTick == 0) lastTick = now;
            // A delay of 100 with steps of 16 ends on the seventh step, at -12.
            pendingDelay -= spriteTimeStep(lastTick, now);
            if (pendingDelay <= 0) {
                pendingDelay = 0;
                runAnimFunction(animName);
            }
        } else if (!isAnimating()) {
            if (loop) {
                if (animScript) {
                    animScript->stop();
                    animScript->start(animName, now);
                }
            } else {
                const std::string ended = animName;
                onAnimDone(ended);
                animName.clear();
            }
        }
    }
    followAnchor();
    dropFinishedEffects();
    updateListeners();
    // Children tick after this sprite's own script, so their followAnchor sees the frame that the
    // script has just set.
    tickChildren(paused);
    lastTick = now;
}

void VSprite::tickChildren(bool paused) {
    // The size is read anew each time, as a child's tick may change the list; the strong reference
    // keeps the child alive until its tick returns.
    for (std::size_t index = 0; index < children.size(); ++index) {
        const std::shared_ptr<VSprite> child = children[index];
        child->tick(paused);
    }
}

}  // namespace kestrel::games::zephyr
