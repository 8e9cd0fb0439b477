/*
 * The achievement chooser is run as a window of a script-made dialog, and the tests check its
 * buttons, its scroll height and the progress it writes. ChooserRun writes the achievement list,
 * starts the module, creates a player and reloads the progress, in that order. open() then builds
 * the dialog from Lua, and press() hands button messages straight to the window. The outcome is
 * read from the world's achievements, progress and values, or from the window's description.
 */
#include "games/zephyr/screens/achievement_chooser.h"

#include <gtest/gtest.h>

#include "games/zephyr/module.h"
#include "games/zephyr/scene/button.h"
#include "games/zephyr/scene/text_sprite.h"
#include "games/zephyr/zephyr_world.h"
#include "sdk/user/user_store.h"
#include "support/script/script_fixture.h"
#include "ui/message.h"
#include "ui/window_manager.h"

namespace kestrel::test {
namespace {

using games::zephyr::VChooseAchievements;

// The names are out of order, spread over two categories and partly capitalised, so the sorted
// lower-case layout cannot come from the order of the list.
constexpr std::string_view kFive = R"(<list>
  <achievementcategory name="b"><achievement name="Delta"><value>d</value></achievement>
    <achievement name="echo"><value>e</value></achievement></achievementcategory>
  <achievementcategory name="a"><achievement name="charlie"><value>c</value></achievement>
    <achievement name="alpha"><value>a</value></achievement><achievement name="bravo"><value>b</value></achievement>
  </achievementcategory></list>)";

/// A spin-off run with these achievements and a current player.
class ChooserRun : public ScriptFixture {
public:
    explicit ChooserRun(std::string_view achievements) {
        assets.write("achievements.xml", std::string(achievements));
        start(games::zephyr::module());
        context.userStore->createUser("Ann");
        world().reloadProgress(context);
    }

    games::zephyr::ZephyrWorld& world() { return *games::zephyr::findZephyrWorld(context); }
    // The sprite window starts at 10 by 10, so any other size found later was set by the chooser.
    // The cast to a reference throws if the named window is of another type.
    VChooseAchievements& open(std::string_view inside =
                                  "RScrollable{name='scroller', w=440, h=200,"
                                  "  VSpriteWindow{name='sprite_window', w=10, h=10}}") {
        run("PushModal('chooser_modal') MakeDialog{VChooseAchievements{name='chooser', w=440, h=400, "
            "checkstyle={text={label={w=100, h=20}}}, " +
            std::string(inside) + "}}");
        return dynamic_cast<VChooseAchievements&>(*manager.findByName("chooser"));
    }
    // The message alone does not flip a check button, so tests call setOn() first where the state
    // matters. The result tells whether the window handled the message.
    bool press(VChooseAchievements& window, const std::string& button) {
        return window.handleMessage({ui::kButtonPress, button, window.id});
    }
};

// The run is kept apart from testing::Test so that the height test can make a fresh one for each
// count.
class SpinOffAchievementChooser : public ChooserRun, public testing::Test {
protected:
    SpinOffAchievementChooser() : ChooserRun(kFive) {}
};

TEST_F(SpinOffAchievementChooser, LaysOutOneCheckButtonPerAchievementInTwoColumns) {
    // Earned before the window opens, so the button must pick up its state while it is being
    // built.
    world().achievements.acquire("b", "echo");
    VChooseAchievements& window = open();
    std::vector<std::string> placed;
    for (const char* name : {"alpha", "bravo", "charlie", "delta", "echo"}) {
        const auto& button = window.buttons().at(std::string("btn_achieve_") + name);
        placed.push_back(std::to_string(static_cast<int>(button->x)) + "," +
                         std::to_string(static_cast<int>(button->y)) + (button->isOn() ? " on" : ""));
        EXPECT_EQ(button->texts.at("label")->text, name);
    }
    // Buttons fill two columns at x 20 and 220, row by row and 25 apart. The fifth goes to the
    // first column of the third row, at y 20 + 2 * 25 = 70.
    EXPECT_EQ(placed, (std::vector<std::string>{"20,20", "220,20", "20,45", "220,45", "20,70 on"}));
    const ui::Window& sprites = *manager.findByName("sprite_window");
    EXPECT_EQ(sprites.rect.w, 440);
    // Three rows of 25 and margins of 30 in total make 105.
    EXPECT_EQ(sprites.rect.h, 105);
    EXPECT_TRUE(window.describe().ends_with(" toggles=5 selected=1")) << window.describe();
}

TEST(SpinOffAchievementChooserHeight, HoldsItsLastRowWholeWhenHalfFilled) {
    // Achievements, then the height of the scene that scrolls: a row of 25 for each two, and the margins.
    const std::pair<int, int> cases[] = {{1, 55}, {3, 80}, {4, 80}, {5, 105}, {6, 105}};
    for (const auto& [count, height] : cases) {
        std::string list = "<list><achievementcategory name=\"a\">";
        // Counts stay below ten, so the names sort in the order of their numbers and the highest
        // one is the last button.
        for (int i = 0; i < count; ++i) {
            list += "<achievement name=\"n" + std::to_string(i) + "\"><value>v</value></achievement>";
        }
        ChooserRun run(list + "</achievementcategory></list>");
        const VChooseAchievements& window = run.open();
        const ui::Window& sprites = *run.manager.findByName("sprite_window");
        EXPECT_EQ(sprites.rect.h, height) << count;
        const auto& last = window.buttons().at("btn_achieve_n" + std::to_string(count - 1));
        // With five achievements the last button is at y 70 and its row ends at 95, inside the
        // height of 105.
        EXPECT_LE(static_cast<int>(last->y) + VChooseAchievements::kRowHeight, sprites.rect.h) << count;
    }
}

TEST_F(SpinOffAchievementChooser, EarnsAndTakesBackWhatItsButtonsSay) {
    VChooseAchievements& window = open();
    // A count of 4 under the achievement's value name lets the check below see that taking it back
    // also sets the count to 0.
    world().values.set("c", 4, false);
    const auto& charlie = window.buttons().at("btn_achieve_charlie");
    charlie->setOn(true);
    EXPECT_TRUE(press(window, "btn_achieve_charlie"));
    EXPECT_EQ(world().progress.getString("achievement.charlie", ""), "1");
    charlie->setOn(false);
    EXPECT_TRUE(press(window, "btn_achieve_charlie"));
    // The default comes back, so the entry was removed and not merely set to another value.
    EXPECT_EQ(world().progress.getString("achievement.charlie", "gone"), "gone");
    EXPECT_EQ(world().values.getReal("c", -1), 0);

    EXPECT_TRUE(press(window, "btn_acquire"));
    EXPECT_EQ(world().achievements.earnedNames().size(), 5U);
    // Earning everything by this button leaves nothing in the list of newly earned achievements.
    EXPECT_TRUE(world().achievements.takeNewlyEarned().empty());
    EXPECT_TRUE(window.describe().ends_with(" selected=5"));
    EXPECT_TRUE(press(window, "btn_release"));
    EXPECT_TRUE(window.describe().ends_with(" selected=0"));
    // This button is handled as well, while an unknown name is refused with false.
    EXPECT_TRUE(press(window, "btn_notify"));
    EXPECT_FALSE(press(window, "btn_other"));
}

TEST_F(SpinOffAchievementChooser, MakesNoButtonsWithoutItsSpriteWindow) {
    // The name matches, but this is a plain Window and not a VSpriteWindow, so there is no scene
    // to put buttons in.
    VChooseAchievements& window = open("RScrollable{name='scroller', w=440, h=200, Window{name='sprite_window'}}");
    EXPECT_TRUE(window.buttons().empty());
    EXPECT_TRUE(press(window, "btn_acquire"));
    // Earning all works on the world's achievements and does not depend on buttons being there.
    EXPECT_EQ(world().achievements.earnedNames().size(), 5U);
}

}  // namespace
}  // namespace kestrel::test
