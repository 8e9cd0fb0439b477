/*
 * Loads the stories of a location and moves them on by clicks and ticks. A click reaches
 * PlotListener, which has the world's PlotManager look the story up by name and advance it. The
 * first advance of a story fades its page in; the next fades it out and, with no page to follow,
 * ends the story. tick takes the old page away once its fade-out is over. Stories must be loaded
 * before setActive, since loading clears the active names.
 */
#include "games/zephyr/story/plot.h"

#include <algorithm>

#include "base/text.h"
#include "games/zephyr/natives/lua_commands.h"
#include "games/zephyr/scene/button.h"
#include "games/zephyr/scene/style_chain.h"
#include "games/zephyr/sprites/effects.h"
#include "games/zephyr/zephyr_world.h"
#include "script/script_context.h"
#include "ui/style.h"

namespace kestrel::games::zephyr {
namespace {

constexpr std::string_view kStoryPrefix = "story_";
constexpr std::string_view kOpenPlotWindow = "DoModal ( 'scripts/plotwindow.lua' );";
constexpr double kFadeMs = 500;

/// Whether a `responses` table holds any answer: a table under a text key.
bool hasResponses(const ui::Style* responses) {
    if (!responses) return false;
    bool found = false;
    responses->forEachEntry([&](const std::string&, const ui::Style* entry, const std::optional<std::string>&) {
        if (entry) found = true;
    });
    return found;
}

/// Ends a fade at once, so that the scene drops it.
void retire(std::shared_ptr<AlphaEffect>& fade) {
    if (!fade) return;
    // The sprite may still hold the effect, so dropping this reference alone would not stop it.
    fade->finished = true;
    fade.reset();
}

}  // namespace

void PlotStep::loadFromTable(const StyleChain& chain) {
    speaker = chain.getString("speaker", "", -1);
    const std::unique_ptr<ui::Style> responses = chain.lookupChild("responses", -1);
    // Any answer rules out the button: with both tables given, default_button is not read.
    if (hasResponses(responses.get())) {
        context.logOnce("zephyr-plot-responses",
                        "[zephyr] a plot step has `responses`: they are not built (no shipped plot has any)");
    } else if (const std::unique_ptr<ui::Style> table = chain.lookupChild("default_button", -1)) {
        const ChainLevel level(*table, &chain);
        button = makeButton(context, 0, {});
        button->loadFromTable(level.chain());
        addChild(button);
    }
    VObject::loadFromTable(chain);
}

void PlotStep::finishLoad() {
    VObject::finishLoad();
    if (button) button->finishLoad();
    retire(fade);
    shown = false;
    fadedOut = false;
}

bool PlotStep::fadeStep() {
    if (fadedOut) return true;
    std::shared_ptr<AlphaEffect> next;
    if (!shown) {
        shown = true;
        next = std::make_shared<AlphaEffect>(true, 1.0f, kFadeMs, -1.0f, 0.0);
    } else {
        fadedOut = true;
        // A page left during its fade-in drops that effect first, so that two fades do not work on
        // its alpha together.
        if (fade) removeEffect(*fade);
        next = std::make_shared<AlphaEffect>(false, 1.0f, kFadeMs, alpha, 0.0);
    }
    fade = next;
    addEffect(next);
    return fadedOut;
}

PlotItem::PlotItem(script::ScriptContext& runContext, const std::string& storyName, bool quest)
    : VObject(runContext, storyName, "plot item"), isQuest(quest) {
    clickable = true;
}

void PlotItem::loadFromTable(const StyleChain& chain) {
    if (const std::unique_ptr<ui::Style> page = chain.lookupChild("nextStep", 0)) {
        const ChainLevel level(*page, &chain);
        firstPage = std::make_shared<PlotStep>(context);
        firstPage->loadFromTable(level.chain());
    }
    VObject::loadFromTable(chain);
    // Readies the first advance, which takes its page from nextPage. The page becomes a child only
    // when it is shown.
    nextPage = firstPage;
}

void PlotItem::finishLoad() {
    VObject::finishLoad();
    if (firstPage) firstPage->finishLoad();
}

// Clears the flags only; unlike the page's finishLoad, it leaves a running fade alone.
void PlotItem::resetPageFade() {
    if (!firstPage) return;
    firstPage->shown = false;
    firstPage->fadedOut = false;
}

bool PlotItem::advance() {
    // The page's effects and children may hold the last other reference to this story.
    const std::shared_ptr<VSprite> hold = shared_from_this();
    // True comes from the call that ends the story. Later calls return false here, whereas
    // advanceByButton goes on returning true.
    if (done) return false;
    if (currentPage) {
        // False means that the fade-in has just begun, so the page stays until the next call.
        if (!currentPage->fadeStep()) return done;
    } else if (!nextPage) {
        // A story without a page has nothing to show: it is over at once, or its window would wait for good.
        done = true;
        return true;
    }
    done = showNextPage();
    return done;
}

bool PlotItem::showNextPage() {
    previousPage = currentPage;
    currentPage = nextPage;
    nextPage.reset();
    if (!currentPage) return true;
    // The listener is attached here, as the page comes up, so it has to be set before that.
    if (listener) {
        // A page without a button takes the click itself, so that the story can be clicked on.
        if (currentPage->button) {
            currentPage->button->addListener(listener);
        } else {
            currentPage->clickable = true;
            currentPage->addListener(listener);
        }
    }
    // The new page waits until the old one has faded; tick then adds it and calls advance, which
    // starts its fade-in.
    if (previousPage && (!previousPage->fadedOut || (previousPage->fade && previousPage->fade->isActive()))) {
        return false;
    }
    addChild(currentPage);
    return advance();
}

bool PlotItem::advanceByButton(const std::string& /*buttonText*/) {
    const std::shared_ptr<VSprite> hold = shared_from_this();
    if (done || !currentPage) {
        done = true;
        return true;
    }
    // A button leaves no page to follow, so the story ends as soon as this page starts to fade
    // out.
    nextPage.reset();
    if (currentPage->fadeStep()) {
        done = showNextPage();
        return done;
    }
    return done;
}

void PlotItem::tick(bool paused) {
    const std::shared_ptr<VSprite> hold = shared_from_this();
    VObject::tick(paused);
    if (!previousPage || !previousPage->fadedOut) return;
    if (previousPage->fade && previousPage->fade->isActive()) return;
    removeChild(previousPage.get());
    if (currentPage) addChild(currentPage);
    previousPage.reset();
    if (!done) advance();
}

void PlotListener::onClick(VSprite& sprite) {
    ZephyrWorld* world = findZephyrWorld(context);
    if (!world) return;
    if (auto* button = dynamic_cast<VButton*>(&sprite)) {
        world->plots.advanceByButton(storyName, button->text());
    } else {
        world->plots.advance(storyName);
    }
}

void PlotManager::loadFromTable(const ui::Style& plot) {
    stories_.clear();
    active_.clear();
    const ChainLevel outer(plot, nullptr);
    plot.forEachEntry([&](const std::string& key, const ui::Style* entry, const std::optional<std::string>&) {
        // Put in lower case before the prefix test, so Story_Intro is kept as story_intro. Of two
        // keys that differ only in case, the later replaces the earlier.
        const std::string name = asciiLower(key);
        if (!entry || !name.starts_with(kStoryPrefix)) return;
        const ChainLevel level(*entry, &outer.chain());
        const bool quest = asciiLower(entry->string("type").value_or("")) == "quest";
        auto story = std::make_shared<PlotItem>(context_, name, quest);
        story->loadFromTable(level.chain());
        stories_.insert_or_assign(name, std::move(story));
    });
}

void PlotManager::clear() {
    stories_.clear();
    active_.clear();
}

void PlotManager::setActive(const std::vector<std::string>& names) {
    active_.clear();
    for (const std::string& name : names) {
        // The names a, b, a give the list a, b, while finishLoad simply runs again for the repeat.
        // It resets the page, so that it can fade in anew.
        if (std::find(active_.begin(), active_.end(), name) == active_.end()) active_.push_back(name);
        if (const std::shared_ptr<PlotItem> story = find(name)) story->finishLoad();
    }
}

bool PlotManager::isActive(const std::string& name) const {
    return std::find(active_.begin(), active_.end(), name) != active_.end();
}

bool PlotManager::openWindow() {
    if (active_.empty()) return false;
    queueLuaCommand(context_, kOpenPlotWindow);
    return true;
}

std::shared_ptr<PlotItem> PlotManager::find(const std::string& name) const {
    const auto found = stories_.find(name);
    return found == stories_.end() ? nullptr : found->second;
}

// False also when no story has the name, so the result does not tell a missing story from one
// still running.
bool PlotManager::advance(const std::string& storyName) {
    const std::shared_ptr<PlotItem> story = find(storyName);
    return story && story->advance();
}

bool PlotManager::advanceByButton(const std::string& storyName, const std::string& buttonText) {
    const std::shared_ptr<PlotItem> story = find(storyName);
    return story && story->advanceByButton(buttonText);
}

}  // namespace kestrel::games::zephyr
