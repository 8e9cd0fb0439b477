/*
 * Runs a tutorial as a series of numbered steps. begin resets everything and calls advance, which
 * hides the old step and shows the next, or completes the tutorial when none follows. A move that
 * comes too early, during a fade or before the step's duration and delay have passed, is only
 * noted in waiting, and tick retries it. Button messages and points are judged by the action codes
 * of the current step. markState records how far the player got and saves it through the world's
 * tutorial manager.
 */
#include "games/zephyr/story/tutorial.h"

#include <climits>
#include <cstdint>
#include <vector>

#include "base/numbers.h"
#include "games/zephyr/scene/button.h"
#include "games/zephyr/scene/style_chain.h"
#include "games/zephyr/scene/text_sprite.h"
#include "games/zephyr/sprites/effects.h"
#include "games/zephyr/sprites/scene.h"
#include "games/zephyr/story/tutorial_manager.h"
#include "games/zephyr/story/tutorial_spider.h"
#include "games/zephyr/zephyr_world.h"
#include "script/script_context.h"
#include "ui/message.h"
#include "ui/modal_window.h"
#include "ui/window.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {
namespace {

constexpr int kStepDepth = 2;

/// The non-empty strings among the entries 1..n of a list.
std::vector<std::string> namesOf(const ui::Style& list) {
    std::vector<std::string> names;
    const int count = list.size();
    for (int entry = 1; entry <= count; ++entry) {
        if (std::optional<std::string> text = list.stringAt(entry); text && !text->empty()) {
            names.push_back(std::move(*text));
        }
    }
    return names;
}

SpriteScene* shopSceneOf(script::ScriptContext& context) {
    ZephyrWorld* world = findZephyrWorld(context);
    return world ? world->tutorials.shopScene() : nullptr;
}

std::shared_ptr<AlphaEffect> makeFade(bool fadeIn) {
    return std::make_shared<AlphaEffect>(fadeIn, 1.0F, Tutorial::kFadeMs, fadeIn ? 0.0F : -1.0F, 0.0);
}

}  // namespace

// Outside a scene the topmost modal's clock stands in, and the result is 0 when no modal is open.
// Step times use 0 to mean not set.
double tutorialClock(const VSprite& sprite) {
    if (sprite.scene) return sprite.sceneTime();
    const ui::WindowManager& windows = sprite.context.windows;
    if (windows.modalStack().empty()) return 0;
    return windows.windowClock(*windows.topModal());
}

// Steps

void TutorialStep::loadFromTable(const StyleChain& chain) {
    listenObjects.clear();
    highlightObjects.clear();
    allowObjects.clear();
    actions.clear();
    duration = chain.getInt("duration", duration, kStepDepth);
    delay = chain.getInt("delay", delay, kStepDepth);
    pause = chain.getBool("pause", true, kStepDepth);
    dim = chain.getBool("dim", true, kStepDepth);
    skip = chain.getBool("skip", true, kStepDepth);
    readObjectLists(chain);
    loadButton(chain);
    clickAny = chain.getBool("clickAny", clickAny, -1);
    // Overrules the table: even a clickAny of false becomes true here. The test needs
    // listenObjects, so the lists are read first.
    if (duration < 0 && listenObjects.empty()) clickAny = true;
    TiledObject::loadFromTable(chain);
    noBox = !hasBox();
    if (!noBox) layOutBox(chain);
}

void TutorialStep::readObjectLists(const StyleChain& chain) {
    if (const std::unique_ptr<ui::Style> list = chain.lookupChild("highlight_objects", kStepDepth)) {
        for (std::string& objectName : namesOf(*list)) highlightObjects.insert(std::move(objectName));
    }
    if (const std::unique_ptr<ui::Style> list = chain.lookupChild("action_objects", kStepDepth)) {
        for (const std::string& objectName : namesOf(*list)) {
            listenObjects.insert(objectName);
            highlightObjects.insert(objectName);
            allowObjects.insert(objectName);
        }
    }
    // Each trigger is a table with a name, a code and an optional action flag. For {"map", 2,
    // action = false} the object gets code 2, is listened for and highlighted, but not allowed.
    // Without a number the code is 0.
    const std::unique_ptr<ui::Style> triggers = chain.lookupChild("trigger_objects", kStepDepth);
    if (!triggers) return;
    const int count = triggers->size();
    for (int entry = 1; entry <= count; ++entry) {
        const std::unique_ptr<ui::Style> trigger = triggers->childAt(entry);
        if (!trigger) continue;
        const std::string objectName = trigger->stringAt(1).value_or("");
        if (objectName.empty()) continue;
        actions.insert_or_assign(objectName, saturate<int>(trigger->numberAt(2).value_or(0)));
        listenObjects.insert(objectName);
        highlightObjects.insert(objectName);
        if (trigger->boolean("action").value_or(true)) allowObjects.insert(objectName);
    }
}

void TutorialStep::loadButton(const StyleChain& chain) {
    const std::unique_ptr<ui::Style> table = chain.lookupChild("button", 1);
    if (!table) return;
    const ChainLevel level(*table, nullptr);
    std::shared_ptr<VButton> button = makeButton(context, 0, {});
    button->loadFromTable(level.chain());
    button->finishLoad();
    addChild(button);
}

void TutorialStep::layOutBox(const StyleChain& chain) {
    if (!text) {
        text = makeTextSprite(context, {});
        addChild(text);
    }
    text->loadFromStyle(chain);
    // The text was loaded from the step's own table, so any place it took from there is the box's;
    // inside the box it starts at the corner.
    text->x = 0;
    text->y = 0;
    text->matrixDirty = true;
    // The table gives the children's places on the screen; they stand inside the box.
    for (const auto& [key, child] : childObjects) {
        if (!child) continue;
        child->mouse = false;
        // A child at 130 in a box at 100 moves to 30. matrixDirty must follow, or combineState
        // would keep the old place.
        child->x -= x;
        child->y -= y;
        child->matrixDirty = true;
    }
}

void TutorialStep::finishLoad() {
    startTime = 0;
    if (fadeIn) {
        fadeIn->finished = true;
        fadeIn.reset();
    }
    if (fadeOut) {
        fadeOut->finished = true;
        fadeOut.reset();
    }
    visible = false;
    TiledObject::finishLoad();
}

void TutorialStep::tick(bool paused) {
    const std::shared_ptr<VSprite> self = shared_from_this();
    TiledObject::tick(paused);
    if (fadeOut && !fadeOut->isActive()) {
        // With startTime back at 0, showStep treats the step as new if it comes up again.
        startTime = 0;
        visible = false;
        fadeOut.reset();
    }
}

bool TutorialStep::durationElapsed() const {
    // A step that has not started, or has a negative duration, holds nothing back. One started at
    // 1000 with duration 3000 can be left from 4000 on.
    if (startTime == 0 || duration < 0) return true;
    return tutorialClock(*this) - startTime >= duration;
}

bool TutorialStep::delayElapsed() const {
    // If shownAt is still 0, advance sets it on the first attempt to leave, and the delay counts
    // from there: with delay 2000 and an attempt at 5000, the step can go at 7000.
    if (shownAt == 0 || delay < 0) return true;
    return tutorialClock(*this) - shownAt >= delay;
}

int TutorialStep::actionCode(const std::string& objectName) const {
    const auto found = actions.find(objectName);
    return found == actions.end() ? static_cast<int>(TutorialAction::kNone) : found->second;
}

// With a box, the effect becomes the fade-out, and tick makes the step invisible when it ends.
// Without one, nothing would run the effect, so it is stopped. The shop scene is released either
// way, so advance calls this before showStep, which may pause the shop again for the new step.
void TutorialStep::hide(const std::shared_ptr<AlphaEffect>& effect) {
    if (!noBox) {
        if (fadeIn) {
            removeEffect(*fadeIn);
            fadeIn.reset();
        }
        fadeOut = effect;
        if (effect) addEffect(effect);
    } else if (effect) {
        effect->stop();
    }
    if (SpriteScene* shop = shopSceneOf(context)) shop->paused = false;
}

// Tutorials

Tutorial::Tutorial(script::ScriptContext& runContext, std::string key)
    : VObject(runContext, {}, {}), tutorialName(std::move(key)) {}

Tutorial::~Tutorial() = default;

void Tutorial::loadFromTable(const StyleChain& chain) {
    // The old steps are children too, so they leave the tree before the map lets go of them;
    // otherwise they would stay beside the new ones.
    for (const auto& [stepNumber, held] : steps) removeChild(held.get());
    if (skipButton) removeChild(skipButton.get());
    skipButton.reset();
    steps.clear();
    modes.clear();
    VObject::loadFromTable(chain);
    minlevel = chain.getInt("minlevel", 0, -1);
    maxlevel = saturate<int>(chain.getNumber("maxlevel", INT_MAX, 0));
    window = chain.getString("window", {}, 0);
    pause = chain.getBool("pause", pause, -1);
    repeatable = chain.getBool("repeatable", repeatable, 0);
    tryonce = chain.getBool("tryonce", tryonce, 0);
    if (const std::unique_ptr<ui::Style> list = chain.lookupChild("modes", -1)) {
        const int count = list->size();
        for (int entry = 1; entry <= count; ++entry) modes.insert(saturate<int>(list->numberAt(entry).value_or(0)));
    }
    loadSteps(chain);
    loadSkipButton(chain);
}

void Tutorial::loadSteps(const StyleChain& chain) {
    const std::unique_ptr<ui::Style> table = chain.lookupChild("steps", 0);
    if (!table) return;
    const ChainLevel stepsLevel(*table, &chain);
    const int count = table->size();
    for (int stepNumber = 1; stepNumber <= count; ++stepNumber) {
        const std::unique_ptr<ui::Style> entry = table->childAt(stepNumber);
        // An entry that is not a table leaves a gap in the numbers, and advance completes the
        // tutorial when it reaches one.
        if (!entry) continue;
        const ChainLevel entryLevel(*entry, &stepsLevel.chain());
        auto made = std::make_shared<TutorialStep>(context, stepNumber);
        made->loadFromTable(entryLevel.chain());
        made->finishLoad();
        addChild(made);
        steps.insert_or_assign(stepNumber, std::move(made));
    }
}

void Tutorial::loadSkipButton(const StyleChain& chain) {
    const std::unique_ptr<ui::Style> table = chain.lookupChild("skip", 1);
    if (!table) return;
    const ChainLevel level(*table, nullptr);
    skipButton = makeButton(context, 0, {});
    skipButton->loadFromTable(level.chain());
    skipButton->finishLoad();
    addChild(skipButton);
}

void Tutorial::finishLoad() {
    index = 0;
    if (fade) {
        fade->finished = true;
        fade.reset();
    }
    idle = true;
    waiting = false;
    // Here finished means not running: advance does nothing until begin clears it.
    finished = true;
    // Held, as a step's load may change the map.
    const auto held = steps;
    for (const auto& [stepNumber, each] : held) each->finishLoad();
    if (spider) {
        spider->clear(true);
    } else {
        spider = std::make_shared<TutorialSpider>(*this);
    }
}

bool Tutorial::begin(bool show) {
    const std::shared_ptr<VSprite> self = shared_from_this();
    if (!show) {
        // Ends a running tutorial without showing more: with 5 steps index becomes 5, and advance,
        // unless a fade or the last step's times hold it back, looks for step 6, finds none and
        // completes. If finished is already set, advance returns at once.
        index = stepCount();
        advance();
        return true;
    }
    // The order matters: finishLoad sets finished and idle and makes sure there is a spider, so
    // the flags are cleared and the spider is used after it.
    finishLoad();
    finished = false;
    idle = false;
    spider->reset();
    advance();
    markState(static_cast<int>(TutorialState::kSeen), true);
    return true;
}

void Tutorial::advance() {
    const std::shared_ptr<VSprite> self = shared_from_this();
    if (finished) return;
    if (fade && fade->isActive()) {
        waiting = true;
        return;
    }
    const double now = tutorialClock(*this);
    if (const std::shared_ptr<TutorialStep> current = currentStep()) {
        if (current->shownAt == 0) current->shownAt = now;
        if (!current->durationElapsed() || !current->delayElapsed()) {
            waiting = true;
            return;
        }
    }
    ZephyrWorld* world = findZephyrWorld(context);
    // Checked at each move, so switching tutorials off ends a running one when it would go to its
    // next step.
    if (world && !world->tutorials.tutorialsEnabled()) {
        endWithSwitchOff();
        return;
    }
    index = saturatingAdd(index, 1);
    const std::shared_ptr<TutorialStep> next = currentStep();
    if (!next) {
        complete();
        return;
    }
    if (index > 1) {
        if (const std::shared_ptr<TutorialStep> previous = step(index - 1)) previous->hide(makeFade(false));
    }
    // The step's fade-in is this same effect, so advance can tell from fade whether the step is
    // still appearing.
    fade = makeFade(true);
    showStep(*next, now);
    if (spider) spider->setStep(index);
    waiting = false;
}

void Tutorial::showStep(TutorialStep& next, double now) {
    if (next.startTime == 0) {
        next.startTime = now;
        if (!next.noBox) {
            next.fadeIn = fade;
            next.addEffect(fade);
            next.visible = true;
        } else {
            // Nothing will run this effect, and advance would hold moves back for as long as it
            // counted as active.
            fade->stop();
        }
    } else {
        // A step still on show from before never takes the fade, which would then hold every move back.
        fade->stop();
    }
    if (SpriteScene* shop = shopSceneOf(context)) shop->paused = next.pause && pause;
}

void Tutorial::endWithSwitchOff() {
    // One past the last step, so there is no current step and objectAction answers 0.
    index = saturatingAdd(stepCount(), 1);
    markState(static_cast<int>(TutorialState::kSeen), true);
    if (spider) spider->clear(false);
    finished = true;
}

void Tutorial::complete() {
    if (const std::shared_ptr<TutorialStep> previous = step(index - 1)) previous->hide(nullptr);
    if (spider) spider->clear(false);
    finished = true;
    if (findZephyrWorld(context)) markState(static_cast<int>(TutorialState::kCompleted), true);
    waiting = false;
}

void Tutorial::tick(bool paused) {
    const std::shared_ptr<VSprite> self = shared_from_this();
    VObject::tick(paused);
    const std::shared_ptr<TutorialStep> current = currentStep();
    if (!current || (fade && fade->isActive()) || !waiting) return;
    if (current->durationElapsed() && current->delayElapsed()) {
        // Cleared first, because advance may set it again.
        waiting = false;
        advance();
    }
}

std::shared_ptr<TutorialStep> Tutorial::step(int stepNumber) const {
    const auto found = steps.find(stepNumber);
    return found == steps.end() ? nullptr : found->second;
}

int Tutorial::stepCount() const {
    // The highest number, not how many there are: steps 1, 2 and 4 give 4.
    return steps.empty() ? 0 : steps.rbegin()->first;
}

int Tutorial::objectAction(const std::string& objectName) const {
    const std::shared_ptr<TutorialStep> current = currentStep();
    return current ? current->actionCode(objectName) : 0;
}

bool Tutorial::handleMessage(const ui::Message& message) {
    if (message.type != ui::kButtonPress) return false;
    if (skipButton && message.name == skipButton->name) {
        // The switch is written before advance, which asks tutorialsEnabled on its way. The press
        // counts as handled even if advance only notes the move in waiting.
        if (ZephyrWorld* world = findZephyrWorld(context)) world->progress.setInt(kTutorialSwitchKey, 0);
        advance();
        return true;
    }
    if (objectAction(message.name) == static_cast<int>(TutorialAction::kClick)) {
        advance();
        return true;
    }
    return false;
}

namespace {

/// The deepest visible window under the point, from `from` down, passing over those in `skipped`.
ui::Window* windowAt(ui::Window& from, gfx::PointF point, const std::set<const ui::Window*>& skipped) {
    ui::Window* found = &from;
    for (;;) {
        ui::Window* inner = nullptr;
        // The first child in order that contains the point wins, and its siblings are not tried
        // afterwards. The point is then made relative to it: 25 with a child at 10 becomes 15.
        for (const std::unique_ptr<ui::Window>& child : found->children) {
            if (skipped.contains(child.get()) || !child->isVisible()) continue;
            const gfx::RectI& box = child->rect;
            if (point.x >= static_cast<float>(box.x) &&
                point.x < static_cast<float>(box.x) + static_cast<float>(box.w) &&
                point.y >= static_cast<float>(box.y) &&
                point.y < static_cast<float>(box.y) + static_cast<float>(box.h)) {
                inner = child.get();
                break;
            }
        }
        if (!inner) return found;
        point.x -= static_cast<float>(inner->rect.x);
        point.y -= static_cast<float>(inner->rect.y);
        found = inner;
    }
}

}  // namespace

bool Tutorial::allowsPoint(ui::Window* root, gfx::PointI point) {
    if (!root || window.empty()) return true;
    ui::Window* target = root->findByName(window);
    if (!target) target = root;
    const gfx::PointF origin = target->absolutePosition();
    const gfx::PointF local{static_cast<float>(point.x) - origin.x, static_cast<float>(point.y) - origin.y};
    // Windows of code 4 are passed over as if they were not there, until the window found has another code. The
    // target itself ends the search, whatever its code.
    std::set<const ui::Window*> skipped;
    ui::Window* found = windowAt(*target, local, skipped);
    // Each round adds the window it found to skipped, so that window is not found again and the
    // loop comes to an end.
    while (found != target && objectAction(found->name) == static_cast<int>(TutorialAction::kPassOver)) {
        skipped.insert(found);
        found = windowAt(*target, local, skipped);
    }
    if (found == target) return false;
    // A window inside an object counts through its parents: a label within a button that has a
    // code is allowed. A point on the bare target has been refused above.
    for (ui::Window* walk = found; walk && walk != target; walk = walk->parent) {
        if (objectAction(walk->name) != static_cast<int>(TutorialAction::kNone)) return true;
    }
    return false;
}

void Tutorial::markState(int newState, bool save) {
    // The state only rises here: at 2, a call with 1 changes nothing and saves nothing.
    if (state >= newState) return;
    state = newState;
    if (!save) return;
    if (ZephyrWorld* world = findZephyrWorld(context)) world->tutorials.saveState(tutorialName, newState);
}

void Tutorial::loadProgress() {
    ZephyrWorld* world = findZephyrWorld(context);
    const int stored = world ? world->tutorials.loadState(tutorialName) : 0;
    // The state is kept as one signed byte.
    const unsigned byte = static_cast<unsigned>(stored) & 0xFFU;
    // Bytes from 128 up are negative: 255 becomes -1 and 200 becomes -56, while 5 stays 5. The
    // state is set directly, so unlike markState this can also lower it.
    state = byte >= 0x80U ? static_cast<int>(byte) - 0x100 : static_cast<int>(byte);
}

}  // namespace kestrel::games::zephyr
