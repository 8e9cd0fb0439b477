/*
 * Takes a map pin from its style tables to an open location and back. Loading makes the globes and
 * the box; finishLoad then dresses each globe from the world's level records, so it has to run
 * after loadFromTable and again when those records change. Clicks and other pins change the wish
 * open_ through setOpen, and tick compares that wish with phase_ to start the animations, the
 * reveal and the closing. The globes report the pointer through one shared listener, which leads
 * to showLevelInfo and the fading box.
 */
#include "games/zephyr/screens/push_pin.h"

#include <cstdint>
#include <cstdio>
#include <limits>

#include "base/numbers.h"
#include "base/text.h"
#include "games/zephyr/scene/button.h"
#include "games/zephyr/scene/style_chain.h"
#include "games/zephyr/scene/text_sprite.h"
#include "games/zephyr/scene/tiled_object.h"
#include "games/zephyr/sprites/effects.h"
#include "games/zephyr/sprites/scene.h"
#include "games/zephyr/zephyr_world.h"
#include "script/script_context.h"

namespace kestrel::games::zephyr {
namespace {

constexpr std::string_view kGlobePrefix = "globe_";
constexpr float kHoverGlowStrength = 0.15F;
constexpr double kTextMoveMs = 200;
constexpr double kTextMoveDelayMs = 450;
constexpr double kRevealStepMs = 25;
constexpr double kGlobeFadeMs = 300;
/// The globes are revealed from `baseLevel`; two steps past the tenth make the last two glow.
constexpr int kRevealSteps = 11;

enum LevelStatus : int { kNotPassed = 0, kPassed = 1, kMastered = 2 };

std::string levelButtonName(int level) {
    // Room for any int: the ten fixed characters, a sign with ten digits and the end mark take 22
    // of the 32. Level 3 gives "level_btn_03".
    char text[32];
    std::snprintf(text, sizeof text, "level_btn_%02d", level);
    return text;
}

std::shared_ptr<HoverGlow> hoverGlow(bool propagate) {
    return std::make_shared<HoverGlow>(kHoverGlowStrength, propagate, true, true);
}

std::string dollars(double amount) {
    return "$" + std::to_string(saturate<int>(amount));
}

}  // namespace

// The button's id is its level, as addGlobe left it. The weak pointer keeps pin and listener from
// owning each other, and a pin already gone is passed over.
void PushPin::Listener::onEnter(VSprite& sprite) {
    const auto* button = dynamic_cast<VButton*>(&sprite);
    if (const std::shared_ptr<PushPin> owner = pin.lock(); owner && button) owner->showLevelInfo(true, button->id);
}

void PushPin::Listener::onLeave(VSprite& sprite) {
    const auto* button = dynamic_cast<VButton*>(&sprite);
    if (const std::shared_ptr<PushPin> owner = pin.lock(); owner && button) owner->showLevelInfo(false, button->id);
}

PushPin::PushPin(script::ScriptContext& runContext) : VObject(runContext, {}, {}) {
    clickable = true;
}

std::shared_ptr<PushPin> makePushPin(script::ScriptContext& context) {
    return std::make_shared<PushPin>(context);
}

// Can run again on a loaded pin: the old globes leave both the map and the children first, while
// the box is kept and loaded anew. baseLevel is read before the globes, since addGlobe adds it to
// their ids.
void PushPin::loadFromTable(const StyleChain& chain) {
    for (const auto& [level, button] : globes_) removeChild(button.get());
    globes_.clear();
    baseLevel = chain.getInt("baseLevel", 0, -1);
    movex = static_cast<float>(chain.getNumber("movex", 0, -1));
    movey = static_cast<float>(chain.getNumber("movey", 0, -1));
    if (const std::unique_ptr<ui::Style> table = chain.lookupChild("globes", 0)) {
        const ChainLevel level(*table, &chain);
        table->forEachEntry([&](const std::string& key, const ui::Style* entry, const std::optional<std::string>&) {
            if (!entry) return;
            const ChainLevel entryLevel(*entry, &level.chain());
            addGlobe(asciiLower(key), entryLevel.chain());
        });
    }
    if (const std::unique_ptr<ui::Style> table = chain.lookupChild("box", 0)) {
        if (!box_) {
            box_ = makeTiledObject(context, {}, {});
            addChild(box_);
        }
        const ChainLevel level(*table, &chain);
        box_->loadFromTable(level.chain());
    }
    VObject::loadFromTable(chain);
    // The homes are noted once the base class has loaded, so that moveTexts can bring the texts
    // back to them after any number of moves.
    textHome_.clear();
    for (const auto& [textName, text] : texts) {
        if (text) textHome_.insert_or_assign(textName, gfx::PointF{text->x, text->y});
    }
}

void PushPin::addGlobe(const std::string& key, const StyleChain& chain) {
    if (!key.starts_with(kGlobePrefix)) return;
    std::shared_ptr<VButton> button = makeButton(context, 0, {});
    button->loadFromTable(chain);
    // The table counts from the pin's base: with baseLevel 11, an id of 2 becomes level 13, which
    // is also the label and gives the name "level_btn_13".
    button->id = saturatingAdd(button->id, baseLevel);
    const int level = button->id;
    button->name = levelButtonName(level);
    button->x += kGlobeOffsetX;
    button->y += kGlobeOffsetY;
    button->matrixDirty = true;
    button->setLabel(std::to_string(level));
    globes_.insert_or_assign(level, button);
    addChild(button);
}

void PushPin::finishLoad() {
    setState("base", "enabled", "default");
    setGlobesVisible(false);
    currentGlobe_.reset();
    phase_ = Phase::kClosed;
    ZephyrWorld* world = findZephyrWorld(context);
    if (!world) return;
    // With highest_level 9 the next level is 10, so a pin with baseLevel 11 stays hidden. At 10 it
    // appears, unless current_level is 11 and do_map_transition is 1.
    const int next = saturatingAdd(world->values.getInt("highest_level", 0), 1);
    const int current = world->values.getInt("current_level", 0);
    const bool awaiting = current == baseLevel && world->values.getInt("do_map_transition", 0) == 1;
    visible = next >= baseLevel && !awaiting;
    if (box_) {
        box_->finishLoad();
        box_->visible = false;
    }
    // Made here because shared_from_this needs a shared_ptr that already owns the pin, which the
    // constructor cannot have. It is kept over reloads, so showGlobe removes the same listener
    // that it added.
    if (!listener_) listener_ = std::make_shared<Listener>(std::static_pointer_cast<PushPin>(shared_from_this()));
    for (const auto& [level, button] : globes_) showGlobe(level, *button, world->levels.levelStatus(level), next);
    if (!pinGlow_ && !open_) {
        pinGlow_ = hoverGlow(false);
        addEffect(pinGlow_);
    }
}

// With next at 13, a passed level 12 shows as cleared or mastered, an unpassed 13 as current, and
// an unpassed 14 as none, disabled and without the listener. Old effects go first, or each
// finishLoad would add another hover glow. Visibility is left to the reveal.
void PushPin::showGlobe(int level, VButton& button, int status, int next) {
    button.setDisabled(status == kNotPassed && level != next);
    button.clearEffects();
    if (status == kPassed || status == kMastered) {
        button.addListener(listener_);
        button.addEffect(hoverGlow(true));
        button.setState(status == kMastered ? "mastered" : "cleared", "default", "default");
    } else if (status == kNotPassed && level == next) {
        button.setState("current", "default", "default");
        button.addListener(listener_);
        button.addEffect(hoverGlow(true));
        currentGlobe_ = std::static_pointer_cast<VButton>(button.shared_from_this());
    } else {
        button.setState("none", "default", "default");
        button.removeListener(listener_);
    }
}

// Opening aims from where a text stands, closing at its noted home, so a slide cut short leaves no
// lasting shift. With movex 30 and movey -5, a text at 10,20 heads for 40,15 and later back to
// 10,20.
void PushPin::moveTexts(bool opening) {
    for (const auto& [textName, text] : texts) {
        if (!text) continue;
        text->clearEffects();
        if (opening) {
            text->addEffect(std::make_shared<SpriteMove>(gfx::PointF{text->x + movex, text->y + movey}, kTextMoveMs, 0,
                                                         kTextMoveDelayMs));
        } else {
            const auto home = textHome_.find(textName);
            const gfx::PointF target = home == textHome_.end() ? gfx::PointF{0, 0} : home->second;
            text->addEffect(std::make_shared<SpriteMove>(target, kTextMoveMs, 0, 0));
        }
    }
}

// Leaves phase_ to tick. A closing call returns before the loop over the other pins, so the calls
// made there go no deeper. Asking an open pin to open again moves nothing but still closes the
// others.
void PushPin::setOpen(bool shouldOpen) {
    if (shouldOpen != open_) {
        moveTexts(shouldOpen);
        if (!shouldOpen) {
            pinGlow_ = hoverGlow(false);
            addEffect(pinGlow_);
            open_ = false;
            return;
        }
        if (pinGlow_) {
            pinGlow_->stop();
            pinGlow_.reset();
        }
    }
    open_ = shouldOpen;
    if (!shouldOpen || !scene) return;
    // Runs over a copy, so that a change to the scene's roots on the way cannot break the loop.
    for (const auto& root : std::vector(scene->roots)) {
        auto* other = dynamic_cast<PushPin*>(root.get());
        if (other && other != this) other->setOpen(false);
    }
}

void PushPin::playNamed(const char* animation) {
    playAnim(animation, false, false, 0);
}

// The wish is not read during an animation: a pin told to close while it opens finishes opening,
// then plays the reverse. One told so during the reveal first reaches kOpen.
void PushPin::tick(bool paused) {
    switch (phase_) {
        case Phase::kClosed:
            if (open_) {
                phase_ = Phase::kOpening;
                playNamed("DoAnim");
            }
            break;
        case Phase::kOpening:
            if (isAnimating()) break;
            if (open_) {
                // Globes still fading in take no pointer; revealStep turns it on again after its
                // last step.
                setGlobesMouse(false);
                phase_ = Phase::kRevealing;
                nextGlobe_ = baseLevel;
                revealTime_ = 0;
            } else {
                setGlobesVisible(false);
                playNamed("ReverseAnim");
                phase_ = Phase::kClosing;
            }
            break;
        case Phase::kRevealing: revealStep(); break;
        case Phase::kOpen:
            if (!open_) {
                phase_ = Phase::kClosing;
                setGlobesVisible(false);
                if (currentGlobe_) currentGlobe_->clearEffects();
                playNamed("ReverseAnim");
            }
            break;
        case Phase::kClosing:
            if (isAnimating()) break;
            if (open_) {
                phase_ = Phase::kOpening;
                playNamed("DoAnim");
            } else {
                phase_ = Phase::kClosed;
            }
            break;
    }
    VObject::tick(paused);
}

// Does at most one step per tick and carries the surplus time over. At 16 ms a frame, the second
// frame reaches 32, shows a globe and leaves 7; the next two bring 23 and 39, so the fourth shows
// another.
void PushPin::revealStep() {
    revealTime_ += frameDelta();
    if (revealTime_ > kRevealStepMs - 1) {
        if (VButton* shown = globeAt(nextGlobe_)) {
            shown->visible = true;
            shown->addEffect(std::make_shared<AlphaEffect>(true, 1.0F, kGlobeFadeMs, 0.0F, 0));
        }
        // Runs two steps behind the reveal, so a globe has had time to fade in before it glows.
        // The current globe is left out, as it gets its own glow at the end.
        VButton* passed = globeAt(nextGlobe_ - 2);
        if (passed && passed->currentAsset != "none" && passed != currentGlobe_.get()) {
            passed->addEffect(std::make_shared<GlowEffect>(1.0F, 800, 1.0F, 1.0F));
        }
        revealTime_ -= kRevealStepMs;
        ++nextGlobe_;
    }
    // With baseLevel 11 the steps run from 11 to 22, and the last one lights globe 20. The sum is
    // taken in 64 bits, so a base near the int limit cannot overflow.
    if (nextGlobe_ > static_cast<std::int64_t>(baseLevel) + kRevealSteps) {
        setGlobesMouse(true);
        phase_ = Phase::kOpen;
        if (currentGlobe_) currentGlobe_->addEffect(std::make_shared<GlowEffect>(1.0F, 600, 0.0F, 0.0F));
    }
}

void PushPin::onClick() {
    const ZephyrWorld* world = findZephyrWorld(context);
    if (!world) return;
    if (world->gameMode != static_cast<int>(GameMode::kStory)) {
        // Outside story mode the pin does not open; its click is passed on to the globe of its
        // base level.
        if (VButton* first = globe(baseLevel)) first->sendMouseEvent(MouseEvent::kClick, {0, 0});
        return;
    }
    // phase_ moves on only in tick, so a second click before the next tick takes the first back.
    // Once the pin is open, clicking it does nothing.
    if (phase_ == Phase::kClosed) setOpen(!open_);
}

void PushPin::showLevelInfo(bool entering, int level) {
    ZephyrWorld* world = findZephyrWorld(context);
    if (!box_ || !world) return;
    float startAlpha = 1;
    if (entering) {
        const auto setText = [&](const char* textName, std::string value) {
            if (TextSprite* text = box_->findText(textName)) text->setText(std::move(value));
        };
        setText("level", context.strings.format("map_level") + "  " + std::to_string(level));
        setText("best", dollars(world->levels.bestScore(level)));
        setText("goal", "$" + std::to_string(world->levels.goalScore(level)));
        setText("mastery", "$" + std::to_string(world->levels.masteryScore(level)));
        box_->visible = true;
        startAlpha = 0;
    }
    // The new fade starts from the alpha the old one had reached, and the old one ends, so the box
    // does not jump. Leaving at 0.4 fades from 0.4 at once; leaving at 1 waits 500 ms, which
    // bridges the way to a neighbouring globe.
    if (boxFade_) {
        startAlpha = boxFade_->currentAlpha;
        boxFade_->finished = true;
    }
    const double delayMs = !entering && startAlpha >= 1 ? 500 : 0;
    boxFade_ = std::make_shared<AlphaEffect>(entering, 1.0F, entering ? 200 : 500, startAlpha, delayMs);
    boxFade_->update(sceneTime());
    box_->addEffect(boxFade_);
}

// Checked before the cast, as the reveal's numbers can leave the int range and a wrapped one could
// name a real globe.
VButton* PushPin::globeAt(std::int64_t level) const {
    const bool inRange = level >= std::numeric_limits<int>::min() && level <= std::numeric_limits<int>::max();
    return inRange ? globe(static_cast<int>(level)) : nullptr;
}

VButton* PushPin::globe(int level) const {
    const auto found = globes_.find(level);
    return found == globes_.end() ? nullptr : found->second.get();
}

void PushPin::setGlobesVisible(bool on) {
    for (const auto& [level, button] : globes_) button->visible = on;
}

void PushPin::setGlobesMouse(bool on) {
    for (const auto& [level, button] : globes_) button->mouse = on;
    // A resting pointer sends no event, so the scene is told that what lies under it may have
    // changed.
    if (scene) scene->hoverDirty = true;
}

}  // namespace kestrel::games::zephyr
