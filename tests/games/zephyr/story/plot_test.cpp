/*
 * Loads plot stories from a Lua table and follows them from parsing to the end of a page. The
 * manager lives in the world object, so the fixture creates the world first and then loads the
 * table into it. A story is a sprite: put into a scene with a listener, it shows its pages as
 * children, fades them by the scene's clock and ends when the reader clicks. Advancing reports
 * true when that call ends the story, and false while a page is showing.
 */
#include "games/zephyr/story/plot.h"

#include "../scene/scene_fixture.h"
#include "games/zephyr/scene/button.h"
#include "games/zephyr/zephyr_world.h"

namespace kestrel::games::zephyr::test {
namespace {

// Keys must start with "story_" once lowercased, and their values must be tables. So Story_Intro
// is stored as story_intro, a bare "story_" counts, and style, story, stories and story_text are
// passed over.
constexpr const char* kPlot = R"({
    style = {x = 5},
    Story_Intro = {type = 'Quest', nextStep = {speaker = 'captain', default_button = {name = 'next'}}},
    story_ = {style = {type = 'quest'}, nextStep = {}},
    story_answers = {nextStep = {responses = {yes = {}}, default_button = {name = 'never'}}},
    story_numbered = {nextStep = {responses = {{}, {}}, default_button = {name = 'go'}}},
    story_empty = {},
    story_text = 'not a table',
    story = {}, stories = {},
})";

class Plot : public testing::Test, public SceneFixture {
protected:
    Plot() : scene(context) {
        // The plot manager belongs to the world, so the world has to exist before the table is
        // loaded.
        context.world = std::make_unique<ZephyrWorld>(context);
        withChain(kPlot, [&](const StyleChain& chain) { plot().loadFromTable(*chain.primary); });
    }

    PlotManager& plot() { return findZephyrWorld(context)->plots; }
    std::shared_ptr<PlotItem> shown(const std::string& name) {
        // The name must be one that was loaded, as the result is used without a check.
        std::shared_ptr<PlotItem> story = plot().find(name);
        story->listener = std::make_shared<PlotListener>(context, name);
        scene.addSprite(story);
        return story;
    }
    void tickAt(double now) {
        scene.clock = now;
        scene.tick();
    }
    bool hasChild(const VSprite& parent, const VSprite* child) {
        for (const auto& entry : parent.children) {
            if (entry.get() == child) return true;
        }
        return false;
    }

    SpriteScene scene;
};

TEST_F(Plot, ReadsTheStoriesOfItsTable) {
    std::vector<std::string> names;
    for (const auto& [name, story] : plot().stories()) names.push_back(name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"story_", "story_answers", "story_empty", "story_intro", "story_numbered"}));
    const auto intro = plot().find("story_intro");
    EXPECT_STREQ(intro->className(), "VQuestItem");
    EXPECT_STREQ(plot().find("story_")->className(), "VPlotItem") << "a type in the style does not count";
    ASSERT_TRUE(intro->firstPage);
    EXPECT_EQ(intro->firstPage->speaker, "captain");
    ASSERT_TRUE(intro->firstPage->button);
    EXPECT_EQ(intro->firstPage->button->name, "next");
    EXPECT_EQ(intro->nextPage, intro->firstPage);
    EXPECT_EQ(plot().find("Story_Intro"), nullptr);

    // Named responses suppress the default button, and only this story logs the message below;
    // numbered ones leave the button in place.
    EXPECT_FALSE(plot().find("story_answers")->firstPage->button);
    EXPECT_TRUE(plot().find("story_numbered")->firstPage->button) << "answers under numbers count as none";
    EXPECT_EQ(timesLogged("[zephyr] a plot step has `responses`: they are not built"), 1);
}

TEST_F(Plot, KeepsTheLevelsActiveStories) {
    // Opening the window posts a command to this queue, so its length shows whether anything was
    // sent.
    run("gCommandQueue = {}");
    EXPECT_FALSE(plot().openWindow());
    EXPECT_EQ(eval("table.getn(gCommandQueue)"), "0");
    // Repeats are dropped and the order is kept, while names that match no loaded story are
    // accepted. Lookups are case-sensitive.
    plot().setActive({"story_intro", "missing", "story_intro"});
    EXPECT_EQ(plot().active(), (std::vector<std::string>{"story_intro", "missing"}));
    EXPECT_TRUE(plot().isActive("missing"));
    EXPECT_FALSE(plot().isActive("STORY_INTRO"));
    EXPECT_TRUE(findZephyrWorld(context)->values.plotPredicate("story_intro"));
    EXPECT_TRUE(plot().openWindow());
    EXPECT_EQ(eval("table.getn(gCommandQueue)"), "1");
}

TEST_F(Plot, FadesAPageInAndOutAndTakesItOff) {
    const auto story = shown("story_intro");
    tickAt(1000);
    EXPECT_FALSE(plot().advance("story_intro"));
    const std::shared_ptr<PlotStep> page = story->currentPage;
    ASSERT_TRUE(page);
    EXPECT_TRUE(hasChild(*story, page.get()));
    EXPECT_TRUE(page->shown);
    ASSERT_TRUE(page->button);
    tickAt(1016);
    ASSERT_EQ(page->button->listeners.size(), 1u);
    // Calls the listener directly, so no pointer or hit search is involved.
    page->button->listeners.front()->onClick(*page->button);
    EXPECT_TRUE(story->done) << "done while the page still fades";
    EXPECT_TRUE(page->fadedOut);
    EXPECT_TRUE(hasChild(*story, page.get()));
    // Steps of 16 ms from 1032 to 1688 give the fade time to finish; only then is the page taken
    // off the story.
    for (double now = 1032; now < 1700; now += 16) tickAt(now);
    EXPECT_FALSE(hasChild(*story, page.get()));
    EXPECT_FALSE(story->previousPage);
    // A story that is already done reports false, not true, when it is advanced again.
    EXPECT_FALSE(plot().advance("story_intro"));
}

TEST_F(Plot, EndsAStoryWithoutAPageAndLetsAPageWithoutAButtonBeClicked) {
    EXPECT_TRUE(plot().advance("story_empty")) << "nothing to show: over at once";
    // An unknown name also gives false, so false alone does not mean that a page is showing.
    EXPECT_FALSE(plot().advance("nothing"));

    const auto story = shown("story_answers");
    tickAt(1000);
    EXPECT_FALSE(story->advance());
    const std::shared_ptr<PlotStep> page = story->currentPage;
    // Without a button the page itself takes the click, so the reader can still move on.
    EXPECT_TRUE(page->clickable);
    tickAt(1016);
    ASSERT_EQ(page->listeners.size(), 1u);
    page->listeners.front()->onClick(*page);
    EXPECT_TRUE(story->done);
}

}  // namespace
}  // namespace kestrel::games::zephyr::test
