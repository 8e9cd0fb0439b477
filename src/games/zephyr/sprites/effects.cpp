/*
 * Changes how sprites look or where they stand over time: alpha, additive glow, position, tint and
 * clip. The work is split in two: update() takes the clock once per tick and moves numbers, with
 * no sprite at hand, and the drawing hooks then apply those numbers to each sprite that holds the
 * effect. The two halves meet in the effect's fields, so one effect on several sprites shows the
 * same stage on all. Fades, moves and wipes set `finished` in a hook rather than in update(), so
 * the last value reaches a sprite before the scene drops the effect.
 */
#include "games/zephyr/sprites/effects.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "games/zephyr/sprites/sprite.h"
#include "gfx/renderer.h"
#include "ui/style.h"

namespace kestrel::games::zephyr {

namespace {

// Ids order the effects' hooks on a sprite by age; a counter for the whole process keeps them apart in every run.
int nextEffectId() {
    // The first id is 1. The counter is not synchronised, so effects must be made on one thread.
    static int counter = 0;
    return ++counter;
}

/// A copy of the sprite's image drawn additively at `strength`, its matrix moved by (ox, oy) in local space.
void drawGlowCopy(VSprite& sprite, DrawHookRecord& record, float strength, float ox = 0, float oy = 0) {
    // A copy, so the record keeps the sprite's normal blend and alpha for the hooks that follow.
    SpriteDrawState state = record.ownState;
    state.blend = kAdditiveBlend;
    state.alpha *= strength;
    Mat3& m = state.matrix;
    // Same as putting a translation in front of the matrix, so the offset is scaled and rotated
    // with the sprite: at scale 2 an `ox` of 0.5 moves the copy by 1 pixel.
    m.at(2, 0) += ox * m.at(0, 0) + oy * m.at(1, 0);
    m.at(2, 1) += ox * m.at(0, 1) + oy * m.at(1, 1);
    sprite.drawSelf(record.renderer, state);
}

// Time between dark and full, used for the fall as well as the rise.
constexpr double kHoverGlowRiseMs = 100;
constexpr float kHoverGlowSpread = 0.5F;
constexpr double kDefaultMoveMs = 300;

}  // namespace

SpriteEffect::SpriteEffect() : id(nextEffectId()) {}

// Overrides must call this: isFinished() takes a count of 0 as the end, and the scene would drop
// the effect at its next pass.
void SpriteEffect::attach(VSprite&) {
    ++attachCount;
}

void SpriteEffect::detach(VSprite&) {
    --attachCount;
}

// Time starts at the first update, not at construction, so an effect made long before its use does
// not jump ahead.
double SpriteEffect::advance(double now) {
    const double elapsed = timeValid ? now - lastTime : 0;
    lastTime = now;
    timeValid = true;
    return elapsed;
}

bool SpriteEffect::update(double now) {
    advance(now);
    return true;
}

AlphaEffect::AlphaEffect(bool fadingIn, float maximum, double durationMs, float startAlpha, double delayMs)
    : fadeIn(fadingIn),
      maxAlpha(maximum),
      duration(durationMs),
      currentAlpha(startAlpha < 0 ? (fadingIn ? 0.0F : 1.0F) : startAlpha),
      delay(delayMs) {}

// Shows the start value at once; later values come through beforeImage(), as update() has no
// sprite to write to.
void AlphaEffect::attach(VSprite& sprite) {
    SpriteEffect::attach(sprite);
    sprite.setAlpha(currentAlpha);
}

bool AlphaEffect::update(double now) {
    const double elapsed = advance(now);
    // The update that uses up the delay does not fade, and its surplus is not carried over: with
    // 30 ms left and 40 ms elapsed, the fade starts at the next update with that update's own
    // time.
    if (delay > 0) {
        delay -= elapsed;
        return true;
    }
    if (active) {
        // `duration` is the time for the whole range from 0 to `maxAlpha`: with 0.8 over 200 ms,
        // 50 ms make a step of 0.2. A fade that starts partway ends sooner, and a duration of 0
        // takes the whole step at once.
        const double step = duration > 0 ? maxAlpha * elapsed / duration : maxAlpha;
        if (fadeIn) {
            currentAlpha = static_cast<float>(std::min<double>(currentAlpha + step, maxAlpha));
            active = currentAlpha < maxAlpha;
        } else {
            currentAlpha = static_cast<float>(std::max<double>(currentAlpha - step, 0));
            active = currentAlpha > 0;
        }
    }
    return true;
}

void AlphaEffect::beforeImage(VSprite& sprite, DrawHookRecord&) {
    sprite.setAlpha(currentAlpha);
}

// Also ends a fade halted by stop(), which leaves the sprite at the alpha reached so far.
void AlphaEffect::afterImage(VSprite&, DrawHookRecord&) {
    if (!active) finished = true;
}

GlowEffect::GlowEffect(float maximum, double periodMs, float cycles, float acceleration)
    : maxGlow(maximum), period(periodMs), maxCycles(cycles), accel(acceleration) {
    propagates = true;
}

bool GlowEffect::update(double now) {
    const double elapsed = advance(now);
    if (active) {
        phase += elapsed + accel * elapsed * elapsed / 2;
        if (period > 0) {
            const double cycles = phase / period;
            if (maxCycles > 0 && cycles > maxCycles) {
                // The last brightness is kept and becomes the start of the fall in the next
                // updates.
                active = false;
            } else {
                const double whole = std::floor(cycles);
                double fraction = cycles - whole;
                // Odd cycles run backwards, which makes a triangle wave without a jump: at a
                // period of 1000, phase 1250 is cycle 1 with fraction 0.25, turned into 0.75 of
                // `maxGlow`.
                if (std::fmod(whole, 2) != 0) fraction = 1 - fraction;
                glow = static_cast<float>(maxGlow * fraction);
            }
        }
    } else {
        // Falls from full to nothing in one period, so a dimmer glow is gone sooner; without a
        // period it ends at once.
        glow -= narrowToFloat(period > 0 ? maxGlow * elapsed / period : maxGlow);
        if (glow <= 0) {
            glow = 0;
            finished = true;
        }
    }
    return true;
}

void GlowEffect::afterImage(VSprite& sprite, DrawHookRecord& record) {
    if (glow > 0) drawGlowCopy(sprite, record, glow);
}

void HoverGlow::Hover::onEnter(VSprite&) {
    if (owner) owner->hovered = true;
}

void HoverGlow::Hover::onLeave(VSprite&) {
    if (owner) owner->hovered = false;
}

HoverGlow::HoverGlow(float maximum, bool propagate, bool spreadAcross, bool spreadDown)
    : maxGlow(maximum), spreadX(spreadAcross), spreadY(spreadDown) {
    propagates = propagate;
}

HoverGlow::~HoverGlow() {
    // The listener may outlive this effect in a sprite's lists.
    if (listener) listener->owner = nullptr;
}

void HoverGlow::attach(VSprite& sprite) {
    SpriteEffect::attach(sprite);
    // One listener serves all sprites that hold the glow, so entering any of them lights it on
    // all.
    if (!listener) listener = std::make_shared<Hover>(this);
    sprite.addListener(listener);
}

void HoverGlow::detach(VSprite& sprite) {
    SpriteEffect::detach(sprite);
    if (listener) {
        sprite.removeListener(listener);
        // The base call above has already lowered the count, so this holds when the last sprite
        // lets go. Clearing `owner` makes late events harmless, and `removed` lets sprites drop
        // the listener from their lists.
        if (attachCount <= 0) {
            listener->owner = nullptr;
            listener->removed = true;
        }
    }
}

bool HoverGlow::update(double now) {
    const double elapsed = advance(now);
    const float step = narrowToFloat(maxGlow * elapsed / kHoverGlowRiseMs);
    glow = hovered ? std::min(glow + step, maxGlow) : std::max(glow - step, 0.0F);
    // A stopped glow still follows the pointer and ends only when it has faded to 0.
    if (!active && glow <= 0) finished = true;
    return true;
}

void HoverGlow::afterImage(VSprite& sprite, DrawHookRecord& record) {
    if (glow <= 0) return;
    const float across = spreadX ? kHoverGlowSpread : 0;
    const float down = spreadY ? kHoverGlowSpread : 0;
    // Four copies are drawn whatever the spread. With both directions off they fall on the same
    // spot and their light adds up; with both on they sit half a local unit off, one per corner.
    for (const float ox : {-across, across}) {
        for (const float oy : {-down, down}) drawGlowCopy(sprite, record, glow, ox, oy);
    }
}

SpriteMove::SpriteMove(gfx::PointF destination, double durationMs, float acceleration, double delayMs)
    : target(destination), duration(durationMs), accel(acceleration), delay(delayMs) {}

void SpriteMove::attach(VSprite& sprite) {
    SpriteEffect::attach(sprite);
    // Read here rather than at construction, so a move made in advance starts from where the
    // sprite stands when it gets it.
    start = {sprite.x, sprite.y};
}

bool SpriteMove::update(double now) {
    elapsedTotal += advance(now);
    // The clamp holds t at 0 during the delay, when the difference is negative. A duration of 0
    // gives 1 at the first update, whatever the delay.
    const double t = std::clamp(duration > 0 ? (elapsedTotal - delay) / duration : 1.0, 0.0, 1.0);
    // The weights add up to 1, so t = 1 lands on the target for any `accel`. Halfway, `accel` 0
    // gives 0.5 and 2 gives 0.25. The cap stops a strongly negative `accel` from passing the
    // target: -4 would reach 1.125 at t = 0.75.
    const double eased = std::min((1 - accel / 2.0) * t + (accel / 2.0) * t * t, 1.0);
    progress = static_cast<float>(eased);
    if (progress >= 1) active = false;
    return true;
}

void SpriteMove::beforeTransform(VSprite& sprite, DrawHookRecord&) {
    // Computed from the start each time, not added to the current position, so extra draws within
    // a tick do not move the sprite further.
    sprite.x = start.x + (target.x - start.x) * progress;
    sprite.y = start.y + (target.y - start.y) * progress;
    sprite.matrixDirty = true;
    if (progress >= 1) finished = true;
}

TintEffect::TintEffect(gfx::Color tintColour, float targetFactor, double durationMs, float startFactor)
    : colour(tintColour), target(targetFactor), duration(durationMs), factor(startFactor) {
    propagates = true;
}

bool TintEffect::update(double now) {
    const double elapsed = advance(now);
    const double span = std::abs(target);
    const float step = narrowToFloat(duration > 0 ? span * elapsed / duration : span);
    // An active tint holds at its target until stop(); only the branch below ends it.
    if (active) {
        factor = factor < target ? std::min(factor + step, target) : std::max(factor - step, target);
    } else {
        // Runs down toward 0, so a factor that is already negative ends at the first update after
        // stop().
        factor -= step;
        if (factor <= 0) {
            factor = 0;
            finished = true;
        }
    }
    return true;
}

void TintEffect::beforeImage(VSprite& sprite, DrawHookRecord&) {
    // Only the outermost call saves: an inner one would store the already blended colour, and
    // afterImage() would then leave the sprite tinted. Each call needs its matching afterImage().
    if (nesting++ == 0) savedTint = sprite.tint;
    gfx::Color& tint = sprite.tint;
    tint.r += (colour.r - tint.r) * factor;
    tint.g += (colour.g - tint.g) * factor;
    tint.b += (colour.b - tint.b) * factor;
    tint.a = 1;
}

void TintEffect::afterImage(VSprite& sprite, DrawHookRecord&) {
    if (nesting <= 0) return;
    if (--nesting == 0) sprite.tint = savedTint;
}

WipeEffect::WipeEffect(WipeDirection wipeDirection, bool revealing, double durationMs)
    : direction(wipeDirection), wipeIn(revealing), duration(durationMs) {}

bool WipeEffect::update(double now) {
    const double elapsed = advance(now);
    progress = static_cast<float>(std::min(progress + (duration > 0 ? elapsed / duration : 1.0), 1.0));
    return true;
}

// Wiping in and out with the same direction and progress split the box between them: for kDown
// over a height of 100 at 0.3, wiping in shows the top 30 and wiping out the lower 70.
gfx::RectF wipeClip(const gfx::RectF& box, WipeDirection direction, bool wipeIn, float p) {
    const float q = 1 - p;
    switch (direction) {
        case WipeDirection::kDown:
            return wipeIn ? gfx::RectF{box.x, box.y, box.w, p * box.h}
                          : gfx::RectF{box.x, box.y + p * box.h, box.w, q * box.h};
        case WipeDirection::kUp:
            return wipeIn ? gfx::RectF{box.x, box.y + q * box.h, box.w, p * box.h}
                          : gfx::RectF{box.x, box.y, box.w, q * box.h};
        case WipeDirection::kRight:
            return wipeIn ? gfx::RectF{box.x, box.y, p * box.w, box.h}
                          : gfx::RectF{box.x + p * box.w, box.y, q * box.w, box.h};
        case WipeDirection::kLeft:
            return wipeIn ? gfx::RectF{box.x + q * box.w, box.y, p * box.w, box.h}
                          : gfx::RectF{box.x, box.y, q * box.w, box.h};
    }
    return box;
}

void WipeEffect::beforeTransform(VSprite& sprite, DrawHookRecord& record) {
    // An entry left from an earlier draw would make afterChildren() pop a clip that was not pushed
    // this time, as an empty box returns before any push.
    clipPushed.erase(&sprite);
    // Covers the whole subtree, because the clip stays in force until the children are drawn.
    const gfx::RectF box = sprite.bounds(record.parentState, sdk::kWholeSubtree);
    if (box.empty()) return;
    const gfx::RectF clip = wipeClip(box, direction, wipeIn, progress);
    record.renderer.pushClip({saturate(std::floor(clip.x)), saturate(std::floor(clip.y)), saturate(std::ceil(clip.w)),
                              saturate(std::ceil(clip.h))});
    clipPushed.insert(&sprite);
}

void WipeEffect::afterChildren(VSprite& sprite, DrawHookRecord& record) {
    if (clipPushed.erase(&sprite) != 0) record.renderer.popClip();
    if (progress >= 1) {
        active = false;
        finished = true;
        // Once the effect is gone no clip holds the sprite back, so a wipe-out must hide it for
        // good.
        if (!wipeIn) sprite.visible = false;
    }
}

std::vector<std::shared_ptr<SpriteEffect>> readTableEffects(const ui::Style& description) {
    std::vector<std::shared_ptr<SpriteEffect>> made;
    const std::unique_ptr<ui::Style> list = description.child("effects");
    if (!list) return made;
    // The list counts from 1. Entries of other types are skipped, and the type is matched without
    // regard to case.
    for (int index = 1; index <= list->size(); ++index) {
        const std::unique_ptr<ui::Style> entry = list->childAt(index);
        if (!entry || asciiLower(entry->string("type").value_or("")) != "move") continue;
        // A missing coordinate means 0, not "stay": an entry with only x also moves the sprite to
        // y = 0.
        const gfx::PointF target{narrowToFloat(entry->number("x").value_or(0)),
                                 narrowToFloat(entry->number("y").value_or(0))};
        made.push_back(std::make_shared<SpriteMove>(target, entry->number("time").value_or(kDefaultMoveMs),
                                                    narrowToFloat(entry->number("accel").value_or(0)),
                                                    entry->number("delay").value_or(0)));
    }
    return made;
}

}  // namespace kestrel::games::zephyr
