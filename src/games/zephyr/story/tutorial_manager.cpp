/*
 * Starts tutorials by name or by trigger, gives the one that runs a window on the top modal, and
 * settles the scene and the state map when it ends. A start has to pass `mayStart`; it then runs
 * the tutorial or, with tutorials switched off, just records it as seen. `running` ties the
 * methods together: while it is set no other tutorial starts, and messages and clicks are passed
 * to it.
 */
#include "games/zephyr/story/tutorial_manager.h"

#include "base/text.h"
#include "games/zephyr/natives/natives.h"
#include "games/zephyr/rules/progress_store.h"
#include "games/zephyr/scene/style_chain.h"
#include "games/zephyr/sprites/sprite_window.h"
#include "games/zephyr/story/tutorial.h"
#include "games/zephyr/story/tutorial_window.h"
#include "script/script_context.h"
#include "ui/map_style.h"
#include "ui/message.h"
#include "ui/modal_window.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {
namespace {

constexpr std::string_view kTutorialEnd = "TutorialEnd";

}  // namespace

TutorialManager::TutorialManager(script::ScriptContext& context, ProgressStore& progress, const bool& fixbugs,
                                 const int& gameMode, StateMap& stateMap, const int& playCount)
    : context_(context),
      progress_(progress),
      fixbugs_(fixbugs),
      gameMode_(gameMode),
      stateMap_(stateMap),
      playCount_(playCount) {}

TutorialManager::~TutorialManager() {
    running.reset();
    tutorials.clear();
}

void TutorialManager::loadFromTable(const ui::Style& table) {
    tutorials.clear();
    const ChainLevel outer(table, nullptr);
    table.forEachEntry([&](const std::string& key, const ui::Style* entry, const std::optional<std::string>&) {
        if (!entry) return;
        const ChainLevel entryLevel(*entry, &outer.chain());
        // `start` looks names up as given, so callers pass them in lower case. Of two keys that
        // differ only in case, the later one replaces the earlier.
        std::string name = asciiLower(key);
        auto tutorial = std::make_shared<Tutorial>(context_, name);
        tutorial->loadFromTable(entryLevel.chain());
        tutorial->finishLoad();
        tutorials.insert_or_assign(std::move(name), std::move(tutorial));
    });
    loadProgress();
}

void TutorialManager::resetAll() {
    // Iterates over a copy, so the loop stays valid and the tutorials stay alive even if a call
    // changes `tutorials`.
    const auto held = tutorials;
    for (const auto& [name, tutorial] : held) tutorial->finishLoad();
    running.reset();
}

void TutorialManager::loadProgress() {
    const auto held = tutorials;
    for (const auto& [name, tutorial] : held) tutorial->loadProgress();
}

std::string TutorialManager::progressKey(const std::string& name) const {
    // Without `fixbugs_` every name maps to one key, so a state saved by one tutorial is what all
    // the others load.
    return fixbugs_ ? "tutorial." + name : std::string("tutorial.shared");
}

int TutorialManager::loadState(const std::string& name) const {
    return progress_.getInt(progressKey(name), 0);
}

void TutorialManager::saveState(const std::string& name, int state) {
    if (fixbugs_ && context_.onceKeys.first("zephyr-F4")) {
        context_.log.log(
            "[fix] F4 tutorials: each tutorial keeps its own state (without the repair every tutorial uses one "
            "shared state)");
    }
    progress_.setInt(progressKey(name), state);
}

bool TutorialManager::tutorialsEnabled() const {
    return progress_.getInt(kTutorialSwitchKey, 1) != 0;
}

bool TutorialManager::isRunning() const {
    return running && !running->finished;
}

void TutorialManager::start(const std::string& name) {
    const auto found = tutorials.find(name);
    if (found != tutorials.end()) tryStart(found->second);
}

void TutorialManager::fireTrigger(const std::string& type, const std::string& object) {
    const auto held = tutorials;
    for (const auto& [name, tutorial] : held) {
        // With tutorials off nothing is set running, so the loop goes on through all matches. It
        // also goes on when `openWindow` finds no modal and ends the tutorial at once.
        if (running) break;
        if (tutorial->getProperty("trigger_type", {}) != type) continue;
        const std::string wanted = tutorial->getProperty("trigger_object", {});
        // A tutorial without a `trigger_object` matches any object.
        if (wanted.empty() || wanted == object) tryStart(tutorial);
    }
}

bool TutorialManager::mayStart(const Tutorial& tutorial) const {
    if (running || !tutorial.modes.contains(gameMode_)) return false;
    // Both ends count: 2 to 4 admits levels 2, 3 and 4. With the default `maxlevel` of -1, level 0
    // and above are refused.
    if (level < tutorial.minlevel || level > tutorial.maxlevel) return false;
    if (tutorial.repeatable) return true;
    switch (tutorial.state) {
        case static_cast<int>(TutorialState::kNew): return true;
        // A tutorial that was begun but not completed may start again, unless it is to be tried
        // once.
        case static_cast<int>(TutorialState::kSeen): return !tutorial.tryonce;
        default: return false;
    }
}

void TutorialManager::tryStart(const std::shared_ptr<Tutorial>& tutorial) {
    if (!mayStart(*tutorial)) return;
    if (tutorialsEnabled()) {
        tutorial->begin(true);
        openWindow(tutorial);
        return;
    }
    tutorial->markState(static_cast<int>(TutorialState::kSeen), true);
    setStateValue(stateMap_, kTutorialEnd, "1");
}

std::string TutorialManager::timeEntry() const {
    return "TutorialTime_" + std::to_string(playCount_);
}

void TutorialManager::openWindow(const std::shared_ptr<Tutorial>& tutorial) {
    // Set before the check for a modal, because `endTutorial` ignores a tutorial that is not the
    // running one.
    running = tutorial;
    ui::WindowManager& windows = context_.windows;
    if (windows.modalStack().empty()) {
        endTutorial(*tutorial);
        return;
    }
    auto* window =
        static_cast<TutorialWindow*>(windows.topModal()->addChild(std::make_unique<TutorialWindow>(windows, context_)));
    window->postChildrenInit(ui::MapStyle{});
    window->setTutorial(tutorial);
    if (SpriteScene* scene = shopScene()) scene->inputBlocked = true;
    setStateValue(stateMap_, timeEntry(), "1");
}

void TutorialManager::endTutorial(const Tutorial& tutorial) {
    // A window may report late, after a reset or once another tutorial runs; that must not end the
    // newer one.
    if (running.get() != &tutorial) return;
    running.reset();
    if (SpriteScene* scene = shopScene()) scene->inputBlocked = false;
    setStateValue(stateMap_, timeEntry(), "0");
    // Reads "1" when the player has switched tutorials off by the time this one ends, the same
    // value `tryStart` sets when it skips one.
    setStateValue(stateMap_, kTutorialEnd, tutorialsEnabled() ? "0" : "1");
}

bool TutorialManager::handleMessage(const ui::Message& message) {
    // Held: the message may end the tutorial.
    const std::shared_ptr<Tutorial> held = running;
    return held && held->handleMessage(message);
}

bool TutorialManager::allowsPoint(ui::Window* window, gfx::PointI point) {
    const std::shared_ptr<Tutorial> held = running;
    return held && held->allowsPoint(window, point);
}

SpriteScene* TutorialManager::shopScene() const {
    // The window is looked up by its id on each call, so no pointer to a closed window is kept.
    if (shopWindowId == 0) return nullptr;
    auto* window = dynamic_cast<VSpriteWindow*>(context_.windows.findWindow(shopWindowId));
    return window ? &window->scene() : nullptr;
}

}  // namespace kestrel::games::zephyr
