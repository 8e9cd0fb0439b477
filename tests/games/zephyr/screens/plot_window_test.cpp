/*
 * Runs the plot window through a list of stories and checks that it shows them one after another
 * and closes once. The fixture loads two stories from a Lua table and replaces DoTransition and
 * PopModal with recorders. A test sets the active stories, opens the window, ends a story through
 * the world's plots and lets the window's timer notice it. The closing command travels through the
 * script's command queue, so its effects appear only after time has passed.
 */
#include "games/zephyr/screens/plot_window.h"

#include <gtest/gtest.h>

#include "games/zephyr/module.h"
#include "games/zephyr/story/plot.h"
#include "games/zephyr/zephyr_world.h"
#include "support/script/script_fixture.h"
#include "ui/script_sink.h"
#include "ui/window_manager.h"

namespace kestrel::test {
namespace {

using games::zephyr::VPlotWindow;

class SpinOffPlotWindow : public ScriptFixture, public testing::Test {
protected:
    SpinOffPlotWindow() {
        start(games::zephyr::module());
        run(R"(plot = {
            story_a = {nextStep = {default_button = {name = 'next_a'}}},
            story_b = {nextStep = {default_button = {name = 'next_b'}}},
        })");
        manager.scriptSink->withTable("plot", [this](const ui::Style* plot) { world().plots.loadFromTable(*plot); });
        // The play count forms the state key that the tests read, "DiaryTime_3".
        world().playCount = 3;
        // The closing command only records what it does, so that the window can still be looked at afterwards.
        run("transitions = {} function DoTransition(kind) table.insert(transitions, kind) end "
            "function PopModal(name) popped = (popped or '') .. name end");
    }

    games::zephyr::ZephyrWorld& world() { return *games::zephyr::findZephyrWorld(context); }
    VPlotWindow& open(const std::vector<std::string>& active) {
        // The active names are set before the window is made, as it takes its first story while
        // opening.
        world().plots.setActive(active);
        run("PushModal('plot_modal') MakeDialog{VPlotWindow{name='plot', w=800, h=600}}");
        return dynamic_cast<VPlotWindow&>(*manager.findByName("plot"));
    }
    /// Ends the story on show as its button would, and lets the window's timer see it.
    void finish(const std::string& story) {
        world().plots.advanceByButton(story, "");
        advance(40);
    }
    std::string queued() { return eval("table.getn(gCommandQueue)"); }
};

TEST_F(SpinOffPlotWindow, ShowsTheStoriesInTurnAndClosesOnce) {
    // Starts from false, so that the true read at the end must come from the closing of the plot.
    run("InsideGame(false)");
    VPlotWindow& window = open({"story_a", "story_b"});
    EXPECT_EQ(world().stateMap.at("DiaryTime_3"), "1");
    EXPECT_EQ(window.storiesShown(), (std::vector<std::string>{"story_a"}));
    EXPECT_NE(window.describe().find(" page=story_a shown=1 left=1"), std::string::npos) << window.describe();
    finish("story_a");
    EXPECT_EQ(window.storiesShown(), (std::vector<std::string>{"story_a", "story_b"}));
    // Two stories have been shown by now, so a second root would mean that the first was never
    // taken down.
    EXPECT_EQ(window.scene().roots.size(), 1U) << "the first story left the scene";
    EXPECT_FALSE(window.closed());
    finish("story_b");
    EXPECT_TRUE(window.closed());
    EXPECT_EQ(world().stateMap.at("DiaryTime_3"), "0");
    // Lets the timer run on after closing; a command sent twice would show as two transitions and
    // a doubled "popped" text.
    advance(200);
    EXPECT_EQ(eval("table.getn(transitions), transitions[1], popped, AreInsideGame()"), "1, 1007, plot_modal, true")
        << "the timer fired on, the command went once";
    EXPECT_NE(window.describe().find(" done shown=2 left=0 closed"), std::string::npos) << window.describe();
}

TEST_F(SpinOffPlotWindow, EndsThePlotAtANameWithoutAStory) {
    // No story is loaded under "story_x". It is taken off the list and ends the plot, so "story_b"
    // is left over and never shown.
    VPlotWindow& window = open({"story_a", "story_x", "story_b"});
    finish("story_a");
    EXPECT_TRUE(window.closed());
    EXPECT_EQ(window.storiesShown().size(), 1U);
    EXPECT_EQ(window.storiesLeft(), (std::vector<std::string>{"story_b"}));
}

TEST_F(SpinOffPlotWindow, ClosesAtOnceWithNothingToShow) {
    const VPlotWindow& window = open({});
    EXPECT_TRUE(window.closed());
    // No time has passed since opening, so the command is still waiting in the queue.
    EXPECT_EQ(queued(), "1");
    EXPECT_EQ(world().stateMap.at("DiaryTime_3"), "0");
}

}  // namespace
}  // namespace kestrel::test
