/*
 * Plays a queue of stories in the window's scene. start takes the active names, showNextStory
 * moves one from the queue into the scene, and onTimer watches its done flag and asks for the
 * next. When no further story goes on show, close queues the script command that leaves the plot.
 */
#include "games/zephyr/screens/plot_window.h"

#include <algorithm>

#include "base/format.h"
#include "games/zephyr/natives/lua_commands.h"
#include "games/zephyr/natives/natives.h"
#include "games/zephyr/scene/text_sprite.h"
#include "games/zephyr/story/plot.h"
#include "games/zephyr/zephyr_world.h"

namespace kestrel::games::zephyr {
namespace {

constexpr int kCloseTransition = 1007;

}  // namespace

VPlotWindow::~VPlotWindow() {
    if (isSceneRoot(story_.get())) scene().removeSprite(story_.get());
}

void VPlotWindow::postChildrenInit(const ui::Style& style) {
    VSpriteWindow::postChildrenInit(style);
    start();
}

bool VPlotWindow::isSceneRoot(const VSprite* sprite) const {
    if (!sprite) return false;
    const auto& roots = scene().roots;
    return std::ranges::any_of(roots, [sprite](const std::shared_ptr<VSprite>& root) { return root.get() == sprite; });
}

void VPlotWindow::markDiary(std::string_view value) {
    if (ZephyrWorld* world = findZephyrWorld(context)) {
        // With a play count of 3 the key is "DiaryTime_3"; start sets it to "1" and close to "0".
        setStateValue(world->stateMap, "DiaryTime_" + std::to_string(world->playCount), value);
    }
}

void VPlotWindow::start() {
    if (const ZephyrWorld* world = findZephyrWorld(context)) {
        markDiary("1");
        listener_ = std::make_shared<PlotListener>(context, std::string());
        storiesLeft_ = world->plots.active();
        if (showNextStory()) return;
    }
    close();
}

// The name leaves the queue before its story is looked up, and both callers take false as the end
// of the plot. The old story leaves the scene before the next one enters. The one listener is
// shared, and gets the new name before advance() runs.
bool VPlotWindow::showNextStory() {
    if (story_) story_->resetPageFade();
    const ZephyrWorld* world = findZephyrWorld(context);
    if (!world || storiesLeft_.empty()) return false;
    const std::string storyName = storiesLeft_.front();
    storiesLeft_.erase(storiesLeft_.begin());
    std::shared_ptr<PlotItem> next = world->plots.find(storyName);
    if (!next) return false;
    if (isSceneRoot(story_.get())) scene().removeSprite(story_.get());
    listener_->storyName = storyName;
    next->listener = listener_;
    scene().addSprite(next);
    next->advance();
    story_ = std::move(next);
    storiesShown_.push_back(storyName);
    return true;
}

bool VPlotWindow::onTimer() {
    // The story on show may be the last reference to itself once it leaves the scene.
    const std::shared_ptr<PlotItem> shown = story_;
    if (shown && shown->done && !closed_ && !showNextStory()) close();
    return VSpriteWindow::onTimer();
}

void VPlotWindow::close() {
    if (closed_) return;
    // Set first, so a second call queues no second command and onTimer stops asking for stories.
    closed_ = true;
    queueLuaCommand(context,
                    format("DoTransition( %i ); PopModal( 'plot_modal' ); InsideGame( true );", kCloseTransition));
    markDiary("0");
}

std::string VPlotWindow::describe() const {
    std::string text = VSpriteWindow::describe();
    if (story_) {
        text += " page=" + story_->name;
        if (story_->done) text += " done";
    }
    text += " shown=" + std::to_string(storiesShown_.size()) + " left=" + std::to_string(storiesLeft_.size());
    if (closed_) text += " closed";
    if (story_) {
        const auto [fitting, all] = countTextLines(*story_);
        // Given as fitting lines over the total, such as "lines=4/6"; left out when the story has
        // no text lines.
        if (all > 0) text += " lines=" + std::to_string(fitting) + "/" + std::to_string(all);
    }
    return text;
}

}  // namespace kestrel::games::zephyr
