/*
 * Applies a tutorial's steps to the shop floor: darkens the scene, keeps the step's objects
 * bright, limits input to the allowed ones and turns clicks, uses and ended waits into `advance`.
 * `reset` makes the listener that `setStep` hangs on the objects, and `clear` takes everything
 * back. Names, listened sprites and tints are recorded by step number, and each `setStep` works
 * from the records of the step just before, so steps have to come in order, one at a time.
 */
#include "games/zephyr/story/tutorial_spider.h"

#include <utility>
#include <vector>

#include "games/zephyr/scene/button.h"
#include "games/zephyr/sprites/effects.h"
#include "games/zephyr/sprites/scene.h"
#include "games/zephyr/sprites/sprite.h"
#include "games/zephyr/story/tutorial.h"
#include "games/zephyr/zephyr_world.h"
#include "script/script_context.h"

namespace kestrel::games::zephyr {
namespace {

SpriteScene* shopSceneOf(Tutorial& tutorial) {
    ZephyrWorld* world = findZephyrWorld(tutorial.context);
    return world ? world->tutorials.shopScene() : nullptr;
}

void notifyListeners(VSprite& object, TutorialAction action) {
    // Copied because `advance` may show the next step at once, which changes the listeners of
    // sprites.
    const std::vector<std::shared_ptr<SpriteListener>> held = object.listeners;
    for (const std::shared_ptr<SpriteListener>& each : held) {
        // A listener taken off stays on the sprite until its next tick, and may still point at a tutorial that has
        // begun again since.
        const auto* listener = dynamic_cast<const TutorialListener*>(each.get());
        if (!listener || listener->removed) continue;
        const std::shared_ptr<Tutorial> tutorial = listener->tutorial.lock();
        if (tutorial && tutorial->objectAction(object.name) == static_cast<int>(action)) tutorial->advance();
    }
}

}  // namespace

// `factor` is the strength the tint starts from: 0 for one that darkens from nothing, or the
// current factor of another tint that it takes over from without a jump.
std::shared_ptr<TintEffect> makeTutorialTint(float factor) {
    return std::make_shared<TintEffect>(gfx::Color{0, 0, 0, 1}, TutorialSpider::kDimFactor, TutorialSpider::kDimMs,
                                        factor);
}

void TutorialListener::onClick(VSprite& sprite) {
    const std::shared_ptr<Tutorial> owner = tutorial.lock();
    if (owner && owner->objectAction(sprite.name) == static_cast<int>(TutorialAction::kClick)) owner->advance();
}

void notifyTutorialUse(VSprite& object) {
    notifyListeners(object, TutorialAction::kUsed);
}

void notifyTutorial(bool stillWaiting, VSprite& object) {
    // A call while the wait still goes on does nothing.
    if (!stillWaiting) notifyListeners(object, TutorialAction::kWaitEnded);
}

TutorialSpider::~TutorialSpider() {
    // Sprites may still share the listener after the spider is gone; the flag makes
    // `notifyListeners` pass over it.
    if (listener) listener->removed = true;
}

void TutorialSpider::dropListener() {
    if (!listener) return;
    listener->removed = true;
    listener.reset();
}

void TutorialSpider::reset() {
    step = 0;
    listenedByStep.clear();
    namesByStep.clear();
    tintsByStep.clear();
    dropListener();
    // `shared_from_this` needs a tutorial already owned by a `shared_ptr`, so this cannot run from
    // the tutorial's constructor.
    listener = std::make_shared<TutorialListener>(std::static_pointer_cast<Tutorial>(tutorial.shared_from_this()));
}

void TutorialSpider::clear(bool immediate) {
    step = 0;
    stopEffects(immediate);
    dropListener();
    if (SpriteScene* scene = shopSceneOf(tutorial)) {
        scene->inputWhitelist.clear();
        scene->paused = false;
    }
    listenedByStep.clear();
    namesByStep.clear();
}

void TutorialSpider::stopEffects(bool immediate) {
    const auto end = [immediate](TintEffect& tint) {
        if (immediate) {
            tint.finished = true;
        } else {
            tint.stop();
        }
    };
    // The records are moved out before the tints are ended, so a second call finds nothing to do,
    // and a later dimmed step makes a new `dim`.
    for (auto& [stepNumber, tints] : std::exchange(tintsByStep, {})) {
        for (auto& [spriteName, tint] : tints) {
            if (tint) end(*tint);
        }
    }
    if (const std::shared_ptr<TintEffect> held = std::exchange(dim, nullptr)) end(*held);
}

void TutorialSpider::addObject(int stepNumber, const std::shared_ptr<VSprite>& sprite, bool listen) {
    if (!sprite) return;
    namesByStep[stepNumber].insert(sprite->name);
    // The name is recorded even without listening, so the sprite still counts as highlighted.
    if (!listen || !listener) return;
    listenedByStep[stepNumber].insert(sprite);
    sprite->addListener(listener);
}

void TutorialSpider::setStep(int stepNumber) {
    step = stepNumber;
    SpriteScene* scene = shopSceneOf(tutorial);
    if (!scene) return;
    if (const auto previous = listenedByStep.find(stepNumber - 1); previous != listenedByStep.end() && listener) {
        for (const std::weak_ptr<VSprite>& weak : previous->second) {
            if (const std::shared_ptr<VSprite> sprite = weak.lock()) sprite->removeListener(listener);
        }
    }
    scene->inputWhitelist.clear();
    if (const std::shared_ptr<TutorialStep> current = tutorial.currentStep()) {
        // Has to come before the loop below: the assignment replaces the set, and `addObject` then
        // adds the listened names to it.
        namesByStep[stepNumber] = current->highlightObjects;
        if (tutorial.skipButton) tutorial.skipButton->visible = current->skip;
        for (const std::string& objectName : current->listenObjects) {
            VSprite* found = scene->findSprite(objectName);
            if (!found) continue;
            const std::shared_ptr<VSprite> sprite = found->shared_from_this();
            // An object with no action entry gives `kNone`, not `kIgnored`, and so still gets the
            // listener.
            addObject(stepNumber, sprite,
                      current->actionCode(objectName) != static_cast<int>(TutorialAction::kIgnored));
            // An allowed object that is not also in `listenObjects` is not reached here and stays
            // off the whitelist.
            if (current->allowObjects.contains(objectName)) scene->allowInput(sprite);
        }
        if (!current->dim) {
            // This also empties `dim`, so `visitRoot` leaves the sprites alone for an undimmed
            // step.
            stopEffects(false);
        } else if (!dim) {
            dim = makeTutorialTint(0);
            scene->addSceneEffect(dim);
        }
    }
    scene->forEachSprite(
        [&](VSprite& root) {
            visitRoot(root, stepNumber);
            return true;
        },
        false);
    // Cleared only after the visit, which reads these tints and carries the ones still needed over
    // to the new step.
    tintsByStep[stepNumber - 1].clear();
}

// Moves one sprite between bright and dark by comparing its name in the last step and this one.
// For a sprite highlighted in steps 1 and 3 but not 2: step 1 takes the shared dim off it, step 2
// gives it a darkening tint of its own that starts at 0 and is kept under 2, and step 3 stops that
// tint and keeps it under 3.
void TutorialSpider::visitRoot(VSprite& root, int stepNumber) {
    if (namesByStep.empty()) return;
    const std::string& spriteName = root.name;
    bool listed = false;
    for (const auto& [number, names] : namesByStep) listed = listed || names.contains(spriteName);
    const auto namesOf = [this](int number) -> const std::set<std::string>* {
        const auto found = namesByStep.find(number);
        return found == namesByStep.end() ? nullptr : &found->second;
    };
    const std::set<std::string>* before = namesOf(stepNumber - 1);
    const std::set<std::string>* now = namesOf(stepNumber);
    // Before step 1 nothing is dark, so every sprite counts as bright and needs no brightening
    // tint.
    const bool inPrevious = stepNumber == 1 || (before && before->contains(spriteName));
    const bool inCurrent = now && now->contains(spriteName);
    if (!listed || !dim) return;

    std::shared_ptr<TintEffect> previous;
    if (const auto tints = tintsByStep.find(stepNumber - 1); tints != tintsByStep.end()) {
        if (const auto found = tints->second.find(spriteName); found != tints->second.end()) previous = found->second;
    }
    // Only tints that exist are kept: an empty entry would reach `stopEffects` later.
    const auto keep = [&](const std::shared_ptr<TintEffect>& tint) {
        if (tint) tintsByStep[stepNumber][spriteName] = tint;
    };
    if (inCurrent) {
        root.removeEffect(*dim);
        if (previous) {
            previous->stop();
        } else if (!inPrevious) {
            // The sprite was under the shared dim until now; a tint that starts at the dim's
            // present strength and is stopped at once lets it brighten gradually.
            const std::shared_ptr<TintEffect> brighten = makeTutorialTint(dim->factor);
            root.addEffect(brighten);
            brighten->stop();
        }
        keep(previous);
    } else if (inPrevious) {
        root.removeEffect(*dim);
        // The shared dim may already be at full strength, so the sprite darkens with its own tint,
        // from where its previous one stands.
        const std::shared_ptr<TintEffect> darken = makeTutorialTint(previous ? previous->factor : 0);
        if (previous) previous->finished = true;
        keep(darken);
        root.addEffect(darken);
    } else {
        // Dark in both steps: its own tint moves on to the new step number, or `stopEffects` could
        // no longer find it.
        keep(previous);
    }
}

}  // namespace kestrel::games::zephyr
