/*
 * Tests the panel that lists a level's quests in two text columns over a sliding background.
 * Quests come from a Lua table and are selected for level 1; the panel is then built with its
 * three child windows, which it fills or moves by name when refresh() is called. The tests read
 * the markup left in the labels and the background's position, and a last one checks the colour
 * conversion by itself. Loading comes before refresh(), since the panel shows what is selected at
 * that moment.
 */
#include "games/zephyr/shop/quest_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "games/zephyr/module.h"
#include "games/zephyr/zephyr_world.h"
#include "sdk/user/user_store.h"
#include "support/script/script_fixture.h"
#include "ui/script_sink.h"
#include "ui/widgets/text_window.h"
#include "ui/window_manager.h"

namespace kestrel::test {
namespace {

using games::zephyr::VQuestWindow;

class SpinOffQuestWindow : public ScriptFixture, public testing::Test {
protected:
    // Both values that the quests compare start at 0, so a test changes just the one it needs.
    SpinOffQuestWindow() {
        assets.write("values.xml",
                     R"(<values><value name="served" value="0"/><value name="tips" value="0"/></values>)");
        start(games::zephyr::module());
        context.userStore->createUser("Ann");
        world().reloadProgress(context);
    }

    games::zephyr::ZephyrWorld& world() { return *games::zephyr::findZephyrWorld(context); }
    // The table goes through a Lua global, and withTable() may hand over null, in which case
    // nothing is loaded. Selecting has to follow a load: the panel lists the quests chosen for the
    // level, not all that are known.
    void loadQuests(std::string_view table) {
        run("quests = " + std::string(table));
        manager.scriptSink->withTable("quests", [this](const ui::Style* quests) {
            if (quests) world().quests.loadFromTable(*quests);
        });
        world().quests.selectForLevel(1);
    }
    // `style` is pasted in front of the children, so it must be empty or end with a comma. The
    // names start at y = 10 and the background is 200 high, which the sliding tests count on.
    VQuestWindow& open(std::string_view style) {
        run("PushModal('shop') MakeDialog{VQuestWindow{name='quest_window', w=300, h=200, " + std::string(style) +
            "  Text{name='txt_quest_names', y=10, w=200, h=150}, Text{name='txt_quest_status', y=10, w=80, h=150},"
            "  Window{name='background', w=300, h=200}}}");
        return dynamic_cast<VQuestWindow&>(*manager.findByName("quest_window"));
    }
    std::string label(std::string_view name) { return manager.findByName(name)->label(); }
};

constexpr std::string_view kTwoQuests = R"({
    q_serve = {name = 'serve', minlevel = 1, maxlevel = 3, threshold = 3, compare = 'greaterthan', compvalue = 'served'},
    q_tips = {name = 'tips', minlevel = 1, maxlevel = 3, threshold = 2, compare = 'lessthan', compvalue = 'tips'},
})";

TEST_F(SpinOffQuestWindow, ColoursEachLineByItsLiveState) {
    loadQuests(kTwoQuests);
    world().values.set("tips", 5, false);
    VQuestWindow& panel = open("colors = {{1, 0, 0}, {0, 0.5, 0}}, outlinesize = 2, outlinecolor = {0.5, 1, 0},");
    panel.refresh();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.describe(), " quests=2");
    const std::string names = label("txt_quest_names");
    // The outline's 0.5 becomes 127.5 of 255, cut to 127, which is 7f. Red is the first colour of
    // the list and marks the serve quest, still open with 0 served.
    EXPECT_TRUE(names.starts_with("<outline color='7fff00' size=2><font color='ff0000'>")) << names;
    EXPECT_TRUE(names.ends_with("</font>\n</outline>")) << names;
    // Over its threshold without being met, the tips quest has failed: the list has no third colour, so white.
    EXPECT_NE(names.find("</font>\n<font color='ffffff'>"), std::string::npos) << names;
    EXPECT_TRUE(label("txt_quest_status").starts_with("<outline color='7fff00' size=2>"));
}

TEST_F(SpinOffQuestWindow, HidesWithoutQuestsAndStopsItsTimer) {
    loadQuests(kTwoQuests);
    VQuestWindow& panel = open("");
    panel.refresh();
    const std::string shown = label("txt_quest_names");
    EXPECT_EQ(shown.find("<outline"), std::string::npos) << "no outline size, no outline";
    // An empty table leaves no quests for the level. The refresh then hides the panel without
    // touching the columns, and onTimer() answers false.
    loadQuests("{}");
    panel.refresh();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(label("txt_quest_names"), shown) << "the columns keep their text";
    EXPECT_FALSE(panel.onTimer());
}

TEST_F(SpinOffQuestWindow, SlidesItsBackgroundToEndBelowTheNames) {
    loadQuests(kTwoQuests);
    VQuestWindow& panel = open("marginY = 6,");
    panel.refresh();
    const auto& names = dynamic_cast<const ui::TextWindow&>(*manager.findByName("txt_quest_names"));
    EXPECT_GT(names.layout().totalHeight, 0);
    // The background's lower edge lands at margin plus the names' y plus the height of their text.
    // With text 40 high that edge is at 56, so a background of 200 starts at -144.
    EXPECT_EQ(manager.findByName("background")->rect.y, 6 + 10 + names.layout().totalHeight - 200);
}

TEST_F(SpinOffQuestWindow, HoldsItsBackgroundWithinAnIntForAHugeMargin) {
    loadQuests(kTwoQuests);
    VQuestWindow& panel = open("marginY = 1e12,");
    // Moves the names far enough down that the sum passes the largest int even after the
    // background's 200 are taken off.
    manager.findByName("txt_quest_names")->rect.y = 1000;
    panel.refresh();
    EXPECT_EQ(manager.findByName("background")->rect.y, std::numeric_limits<int>::max())
        << "the margin saturates, and nothing wraps";
}

TEST(QuestWindowColours, TakeTwoHexDigitsOfEachChannel) {
    EXPECT_EQ(games::zephyr::markupColor({0.5F, 1, 0, 1}), "7fff00");
    // 1.5 gives 382, which leaves 126 or 7e after 256 is taken off; -1 gives -255, which wraps to
    // 01; a value that is no number gives 00.
    EXPECT_EQ(games::zephyr::markupColor({1.5F, -1, std::nanf(""), 1}), "7e0100") << "wrapped to a byte as ints are";
}

}  // namespace
}  // namespace kestrel::test
