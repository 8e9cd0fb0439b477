/*
 * Drives the medals window through Lua and reads it back through its C++ class. The fixture puts
 * an achievements file in place, starts the module, creates a user and reloads the progress; a
 * test then builds the window from a script table and finds it by name. From there the tests call
 * the medals' mouse handlers directly or let time pass, and check the dimming, the tooltip with
 * its fades, the lid and the words of describe().
 */
#include "games/zephyr/screens/rewards_window.h"

#include <gtest/gtest.h>

#include "games/zephyr/module.h"
#include "games/zephyr/scene/text_sprite.h"
#include "games/zephyr/scene/tiled_object.h"
#include "games/zephyr/sprites/effects.h"
#include "games/zephyr/zephyr_world.h"
#include "sdk/user/user_store.h"
#include "support/script/script_fixture.h"
#include "ui/window_manager.h"

namespace kestrel::test {
namespace {

using games::zephyr::VRewardsWindow;

// Silver has no description, which is what gives the tooltip test its missing string.
constexpr std::string_view kTwo = R"(<list><achievement name="gold"><title>t_gold</title>
    <description>d_gold</description><value>g</value></achievement>
    <achievement name="silver"><title>t_silver</title><value>s</value></achievement></list>)";

class SpinOffRewardsWindow : public ScriptFixture, public testing::Test {
protected:
    // The file is written before start() and the user exists before reloadProgress(), so the
    // reload finds both the achievements and somebody to hold progress.
    SpinOffRewardsWindow() {
        assets.write("achievements.xml", std::string(kTwo));
        start(games::zephyr::module());
        context.strings.set(assets::StringTarget::kGame, "t_gold", "Gold");
        context.strings.set(assets::StringTarget::kGame, "d_gold", "All of it");
        context.userStore->createUser("Ann");
        world().reloadProgress(context);
    }

    games::zephyr::ZephyrWorld& world() { return *games::zephyr::findZephyrWorld(context); }
    // `lid` is pasted into the Lua table as it stands, so it must be empty or end with a comma. Of
    // the four entries, three become medals: REWARD_Gold is found under the lower-case key
    // reward_gold, and medal_other is left out because its key lacks the prefix, although its name
    // is a real achievement. The cast throws if the window found has another class.
    VRewardsWindow& open(std::string_view lid = "") {
        run("PushModal('case') MakeDialog{VRewardsWindow{name='rewards', w=400, h=300, " + std::string(lid) +
            R"(rewards = {
                style = {box = {w = 120, h = 60}, headerStyle = {font = {'__DEFAULT', 16}}, contentStyle = {}},
                REWARD_Gold = {name = 'gold', x = 10, tint = {0.5, 0.5, 0.5, 1}, boxX = 5, boxY = 70},
                reward_silver = {name = 'silver', x = 100},
                reward_ghost = {name = 'ghost', x = 200},
                medal_other = {name = 'gold'},
            }}})");
        return dynamic_cast<VRewardsWindow&>(*manager.findByName("rewards"));
    }
};

TEST_F(SpinOffRewardsWindow, DimsTheMedalsOfAchievementsNotEarned) {
    world().achievements.acquire("", "gold");
    VRewardsWindow& window = open();
    ASSERT_EQ(window.rewards().size(), 3U) << "capitals count, other keys do not";
    const auto& gold = *window.rewards().at("reward_gold");
    EXPECT_FLOAT_EQ(gold.alpha, 1);
    EXPECT_FLOAT_EQ(gold.tint.r, 0.5F) << "an earned medal keeps its table's tint";
    // Nobody acquired silver, so its alpha and tint both drop to 0.2. Gold's tint of 0.5 differs
    // from that, so a dimmed gold medal could not pass for an earned one.
    const auto& silver = *window.rewards().at("reward_silver");
    EXPECT_FLOAT_EQ(silver.alpha, 0.2F);
    EXPECT_FLOAT_EQ(silver.tint.g, 0.2F);
    EXPECT_TRUE(window.describe().find(" rewards=3 earned=1") != std::string::npos) << window.describe();
    EXPECT_EQ(window.rewards().at("reward_ghost")->header, nullptr) << "no achievement, no texts";
}

TEST_F(SpinOffRewardsWindow, WritesTheTooltipBelowTheTitleByItsFontSize) {
    const VRewardsWindow& window = open();
    const auto& gold = *window.rewards().at("reward_gold");
    ASSERT_TRUE(gold.box && gold.header && gold.content);
    EXPECT_EQ(gold.header->text, "Gold");
    EXPECT_EQ(gold.content->text, "All of it");
    // The header's font size in the style is 16, so the description starts 16 below the top of the
    // title.
    EXPECT_FLOAT_EQ(gold.content->y, 16);
    EXPECT_EQ(window.rewards().at("reward_silver")->content->text, "#####") << "a missing string";
    EXPECT_FLOAT_EQ(gold.box->x, 5);
    EXPECT_FLOAT_EQ(gold.box->y, 70);
    EXPECT_FALSE(gold.box->visible);
}

TEST_F(SpinOffRewardsWindow, FadesTheTooltipInFromWhereItStood) {
    const VRewardsWindow& window = open();
    auto& gold = *window.rewards().at("reward_gold");
    gold.onMouseEnter();
    EXPECT_TRUE(gold.box->visible);
    EXPECT_NE(window.describe().find(" tip=gold lines="), std::string::npos) << window.describe();
    // Stands for a fade-in caught partway. A fade-out that began at 1 or a fade-in that began at 0
    // would not match 0.6 below.
    gold.box->alpha = 0.6F;
    gold.onMouseLeave();
    ASSERT_TRUE(gold.fadeOut);
    EXPECT_FLOAT_EQ(gold.fadeOut->currentAlpha, 0.6F);
    gold.onMouseEnter();
    EXPECT_EQ(gold.fadeOut, nullptr) << "coming back cancels the fade-out";
    // Exactly one effect: the fade-in of the first visit must not stay on the box beside the new
    // one.
    ASSERT_EQ(gold.box->effects.size(), 1U);
    const auto& fadeIn = dynamic_cast<const games::zephyr::AlphaEffect&>(*gold.box->effects.begin()->second.effect);
    EXPECT_TRUE(fadeIn.fadeIn);
    EXPECT_FLOAT_EQ(fadeIn.currentAlpha, 0.6F);

    gold.onMouseLeave();
    advance(300);
    EXPECT_FALSE(gold.box->visible) << "hidden once the fade-out ended";
}

TEST_F(SpinOffRewardsWindow, SendsTheLidAwayOncePerCall) {
    VRewardsWindow& window = open("box_top = {x = 3, y = 4},");
    ASSERT_TRUE(window.lid());
    EXPECT_NE(window.describe().find(" lid=3,4"), std::string::npos);
    // The second call adds an effect of its own instead of replacing the first, hence two.
    run("RewardWindowReady() RewardWindowReady()");
    EXPECT_EQ(window.lid()->effects.size(), 2U);
    // The script function goes with the window, so it reads as nil once the modal is popped and
    // the queued work has settled.
    run("PopModal('case')");
    settle();
    EXPECT_EQ(eval("RewardWindowReady"), "nil");
}

TEST_F(SpinOffRewardsWindow, DescribesAFarLidWithinAnInt) {
    // Values beyond an int are held at its limits, so 1e10 prints as 2147483647; 0/0 is not a
    // number and prints as 0, and 2.9 loses its fraction.
    const std::pair<std::string, std::string> cases[] = {{"x = 1e10, y = -1e10", " lid=2147483647,-2147483648"},
                                                         {"x = 0/0, y = 2.9", " lid=0,2"}};
    for (const auto& [place, words] : cases) {
        VRewardsWindow& window = open("box_top = {" + place + "},");
        EXPECT_NE(window.describe().find(words), std::string::npos) << window.describe();
        // The next round looks the window up by the same name, so this one has to be gone first.
        run("PopModal('case')");
        settle();
    }
}

}  // namespace
}  // namespace kestrel::test
