/*
 * Drives the high score dialog with submitted scores and button messages, and reads the outcome
 * back from cell labels, panel visibility and the script's natives. The constructor starts the
 * module with one user, Ann, and a Lua stub that counts the calls of UpdateButtons. open() builds
 * the dialog with the cells and panels that are looked up by name, so it has to run before row(),
 * press() or shownPanels(). After filing a score with the dialog open, the tests call UpdateText()
 * before they look again.
 */
#include "games/zephyr/screens/hiscore_window.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "games/zephyr/module.h"
#include "games/zephyr/zephyr_world.h"
#include "sdk/user/user_store.h"
#include "support/script/script_fixture.h"
#include "ui/message.h"
#include "ui/window_manager.h"

namespace kestrel::test {
namespace {

constexpr std::string_view kPanels =
    "leftpanel rightpanel rightpanelsmall local topplayers info eligible eligibleasterisk";

class SpinOffHiscores : public ScriptFixture, public testing::Test {
protected:
    SpinOffHiscores() {
        start(games::zephyr::module());
        // The strings count modes from 1 and gameMode counts from 0, so mode 3 is labelled 'Mode
        // 4'.
        for (int mode = 1; mode <= 4; ++mode) {
            context.strings.set(assets::StringTarget::kGame, "scores_gamemode" + std::to_string(mode),
                                "Mode " + std::to_string(mode));
        }
        run("updates = 0 function UpdateButtons() updates = updates + 1 end");
        context.userStore->createUser("Ann");
        takeLog();
    }

    void open() {
        run("panels = '" + std::string(kPanels) + R"('
            local description = {name='scores', w=800, h=600}
            local function add(name) table.insert(description, Text{name=name, x=10, w=100, h=24}) end
            for row = 1, 10 do
                for _, prefix in ipairs{'', 'name', 'score', 'p1_'} do add(prefix .. row) end
            end
            string.gsub(panels .. ' gamemode', '%S+', add)
            PushModal('dialog') MakeDialog{HiscoreWindow(description)})");
    }

    games::zephyr::ZephyrWorld& world() { return *games::zephyr::findZephyrWorld(context); }
    // Throws for a missing window, so a wrong name ends the test with that name instead of a null
    // access.
    ui::Window& window(std::string_view name) {
        ui::Window* found = manager.findByName(name);
        if (!found) throw std::runtime_error("no window " + std::string(name));
        return *found;
    }
    // Joins the visible cells only, so a hidden row gives an empty string.
    std::string row(int number) {
        std::string text;
        for (const char* prefix : {"", "name", "score", "p1_"}) {
            const ui::Window& cell = window(prefix + std::to_string(number));
            if (cell.isVisible()) text += "<" + cell.label() + ">";
        }
        return text;
    }
    std::string shownPanels() {
        std::string shown;
        for (const std::string_view name : split(kPanels, ' ')) {
            if (window(name).isVisible()) shown += (shown.empty() ? "" : " ") + std::string(name);
        }
        return shown;
    }
    bool press(const char* button) {
        return window("scores").handleMessage({ui::kButtonPress, button, window("scores").id});
    }
    // submitScore() takes no player: the score goes to the current user. A new name becomes
    // current when it is created, but an existing one is not switched to, so Ann can be filed for
    // only while she is current.
    void file(std::string_view player, std::int64_t score) {
        if (!context.userStore->hasUserNamed(player)) context.userStore->createUser(player);
        world().submitScore(context, score, "t1", "t2");
    }
};

TEST_F(SpinOffHiscores, ListTheCurrentModesTable) {
    file("Ann", 500);
    file("Bob", 700);
    file("Cy", 500);
    file("Dee", 0);
    open();
    EXPECT_EQ(row(1), "<1.><Bob><700>");
    // Ann and Cy tie at 500, so both are ranked 2 and the one filed first stands first.
    EXPECT_EQ(row(2), "<2.><Ann><500>");
    EXPECT_EQ(row(3), "<2.><Cy><500>");
    EXPECT_EQ(row(4), "") << "a score of 0 is refused";
    EXPECT_EQ(window("gamemode").label(), "<outline color='000000' size='1'>Mode 1</outline>");
    EXPECT_EQ(window("scores").describe(), " state=0 rows=3");
    EXPECT_EQ(eval("ScoreAvailable(), GetState(), updates"), "false, 0, 1") << "Dee's score was refused";
    context.userStore->setCurrentUser(0);
    EXPECT_EQ(eval("ScoreAvailable()"), "true");

    // The scores 1 to 12 join the three above. Rows 4 to 10 go to P12 down to P6, and the rest
    // find no place in the ten rows.
    for (int more = 1; more <= 12; ++more) file("P" + std::to_string(more), more);
    run("UpdateText()");
    EXPECT_EQ(window("scores").describe(), " state=0 rows=10");
    EXPECT_EQ(row(10), "<10.><P6><6>");
}

TEST_F(SpinOffHiscores, SwitchTheModeAroundAndStoreIt) {
    world().setGameMode(context, 3);
    file("Ann", 900);
    open();
    EXPECT_EQ(row(1), "<1.><Ann><900>");
    // Right of the last mode, 3, comes mode 0, and left of 0 comes 3 again.
    EXPECT_TRUE(press("gamemoderight"));
    EXPECT_EQ(world().gameMode, 0);
    EXPECT_EQ(context.userStore->globalPref("gamemode"), "0");
    EXPECT_EQ(row(1), "");
    EXPECT_EQ(eval("ScoreAvailable(), updates"), "false, 2");
    EXPECT_TRUE(press("gamemodeleft"));
    EXPECT_EQ(world().gameMode, 3);
    EXPECT_EQ(window("gamemode").label(), "<outline color='000000' size='1'>Mode 4</outline>");
    EXPECT_FALSE(press("viewlocal"));
    EXPECT_FALSE(press("scrolldown"));
    // The count was 2 before the left press, so that press and the two refused ones add two calls
    // together.
    EXPECT_EQ(eval("updates"), "4");
}

TEST_F(SpinOffHiscores, ShowTheLocalPanelsByTheSetting) {
    const int leftX = 10;
    open();
    EXPECT_EQ(shownPanels(), "leftpanel topplayers");
    // Without the local panels the left panel moves by 130, from 10 to 140.
    EXPECT_EQ(window("leftpanel").rect.x, leftX + 130);
    // The first dialog has to be gone before the second opens, because both use the same window
    // names and window() searches by name.
    run("PopModal('dialog')");
    settle();

    context.config.values["hiscorelocal"] = "0";
    open();
    EXPECT_EQ(window("leftpanel").rect.x, leftX);
    EXPECT_EQ(shownPanels(), "leftpanel rightpanel local info");
    // The eligible panels need a score of the current user, which Ann has only from here on.
    file("Ann", 10);
    run("UpdateText()");
    EXPECT_EQ(shownPanels(), "leftpanel rightpanel local info eligible eligibleasterisk");
}

TEST_F(SpinOffHiscores, OnlyLogWhatNeedsTheOnlineService) {
    open();
    for (const char* button : {"view", "categoryleft", "categoryright", "submit"}) {
        EXPECT_FALSE(press(button));
        EXPECT_EQ(timesLogged("[zephyr] high scores: '" + std::string(button) +
                              "' needs the online service, which does not exist here"),
                  1);
    }
    run("LaunchPrivacyPolicy() LaunchPrivacyPolicy()");
    EXPECT_EQ(timesLogged("[zephyr] LaunchPrivacyPolicy: no browser is opened (the page is gone)"), 2);
}

TEST_F(SpinOffHiscores, TakeTheirNativesAlongWhenTheyClose) {
    open();
    run("PopModal('dialog')");
    settle();
    EXPECT_EQ(eval("GetState, ScoreAvailable, UpdateText, LaunchPrivacyPolicy"), "nil, nil, nil, nil");
}

}  // namespace
}  // namespace kestrel::test
