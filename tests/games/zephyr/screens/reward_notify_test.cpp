/*
 * Opens achievement pop-ups through the world's reward notifier and checks their layout, their
 * timing and their tolerance of odd script values. Each test first writes the pop-up script with
 * the keys it needs, then opens it for some achievement names and a hold time. The pop-up slides
 * its panel in, holds, slides out and removes itself, so tests that outlast it keep its window id
 * and look it up again instead of trusting a pointer.
 */
#include "games/zephyr/screens/reward_notify.h"

#include <gtest/gtest.h>

#include "games/zephyr/module.h"
#include "games/zephyr/zephyr_world.h"
#include "support/gfx/images.h"
#include "support/script/script_fixture.h"
#include "ui/window_manager.h"

namespace kestrel::test {
namespace {

using games::zephyr::VRewardNotify;
using Phase = VRewardNotify::Phase;

// Only "first" has a description, so the rows are also built for an achievement that lacks one.
constexpr std::string_view kAchievements = R"(<list><AchievementCategory name="play">
  <achievement name="first"><title>t_first</title><description>d_first</description><value>a</value>
    <threshold>1</threshold><compare>equal</compare></achievement>
  <achievement name="second"><title>t_second</title><value>b</value><threshold>1</threshold><compare>equal</compare>
  </achievement></AchievementCategory></list>)";

class RewardNotifyPopup : public ScriptFixture, public testing::Test {
protected:
    RewardNotifyPopup() {
        assets.write("achievements.xml", kAchievements);
        assets.write("box.png", solidPng(30, 30, kRed));
        start(games::zephyr::module());
    }

    /// The pop-up script with `extra` keys in the window's description and `background` as its panel's table.
    void script(const std::string& extra, const std::string& background = "x = 300, w = 300, h = 40") {
        // An empty argument leaves out its key together with the comma before it. An empty
        // background therefore means a pop-up without any panel, not one with an empty table.
        assets.write("scripts/rewardnotify.lua", "MakeDialog{VRewardNotify{name = 'reward_notify', w = 300, h = 100" +
                                                     (extra.empty() ? "" : ", " + extra) +
                                                     (background.empty() ? "" : ", background = {" + background + "}") +
                                                     "}}");
    }

    // Names no height for the row, so the least row height applies in the layout test.
    static constexpr const char* kItem =
        "item = {x = 12, y = 10, w = 280, text = {header = {w = 200, h = 20}, description = {w = 200, h = 20}}, "
        "children = {icon = {x = 4}}}";

    games::zephyr::ZephyrWorld& world() { return *games::zephyr::findZephyrWorld(context); }

    // Gives null when the notifier opens nothing or the window is of another type, so callers
    // assert on it first. The newest pop-up is the last in the notifier's list.
    VRewardNotify* open(const std::vector<std::string>& names, int hold) {
        if (!world().rewardNotifier.openNotify(names, hold)) return nullptr;
        return dynamic_cast<VRewardNotify*>(context.windows.findWindow(world().rewardNotifier.openPopups().back()));
    }
};

TEST_F(RewardNotifyPopup, StackItsRowsInItsPanel) {
    script(std::string("spacing = 5, ") + kItem);
    // "missing" is not among the achievements and gets neither a row nor a gap.
    VRewardNotify* popup = open({"first", "missing", "second"}, 1000);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->itemCount, 2);
    const auto& rows = popup->background->children;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[0]->x, 12);
    EXPECT_FLOAT_EQ(rows[0]->y, 10);
    // The first row starts at 10, is 55 high and is followed by the spacing of 5, which makes 70.
    EXPECT_FLOAT_EQ(rows[1]->y, 70) << "rows are at least 55 high, 5 apart";
    // The second row ends at 70 + 55 = 125, and 10 more below it make 135. This replaces the
    // height of 40 from the script, and the window takes the same height.
    EXPECT_EQ(popup->background->h, 135);
    EXPECT_EQ(popup->rect.h, 135);
    // The panel is still at its starting x of 300, as no frame has moved it yet.
    EXPECT_NE(popup->describe().find(" phase=0 items=2 box=300,0,300x135"), std::string::npos) << popup->describe();
}

TEST_F(RewardNotifyPopup, ShowAtMostSixRows) {
    script(kItem);
    // The same name seven times: repeats each get a row of their own, until the limit of six.
    VRewardNotify* popup = open(std::vector<std::string>(7, "first"), 1000);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->itemCount, 6);
    EXPECT_EQ(popup->background->children.size(), 6u);
}

TEST_F(RewardNotifyPopup, SlideInHoldAndSlideOutThenGo) {
    script("transition = 300, duration = 9999");
    VRewardNotify* popup = open({"first"}, 500);
    ASSERT_NE(popup, nullptr);
    // Kept because the pop-up destroys itself during the loop below, after which its pointer must
    // not be used.
    const ui::WindowId id = popup->id;
    EXPECT_EQ(popup->duration, 500u) << "the notifier's hold replaces the script's";

    struct Seen {
        Phase phase;
        float x;
        double at;
    };
    std::vector<Seen> seen;
    // The limit of 2000 ms ends the loop even if the pop-up never goes; the check after it then
    // fails instead of the test hanging.
    for (double at = 0; at < 2000; at += kFrameMs) {
        frame();
        const auto* shown = dynamic_cast<VRewardNotify*>(context.windows.findWindow(id));
        if (!shown) break;
        seen.push_back({shown->phase, shown->background->x, at});
    }
    EXPECT_EQ(context.windows.findWindow(id), nullptr) << "gone by itself";
    EXPECT_TRUE(world().rewardNotifier.openPopups().empty());
    ASSERT_FALSE(seen.empty());
    bool partWayIn = false;
    bool partWayOut = false;
    double holdStart = -1;
    double holdEnd = -1;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (i > 0) {
            // Relies on the phases being declared in the order in which they run.
            EXPECT_GE(seen[i].phase, seen[i - 1].phase);
        }
        // A position strictly between 0 and 300 proves that the panel slides; a jump from one end
        // to the other would leave this false.
        partWayIn = partWayIn || (seen[i].phase == Phase::kSlideIn && seen[i].x > 0 && seen[i].x < 300);
        partWayOut = partWayOut || (seen[i].phase == Phase::kSlideOut && seen[i].x > 0 && seen[i].x < 300);
        if (seen[i].phase == Phase::kHold) {
            EXPECT_FLOAT_EQ(seen[i].x, 0);
            // The first hold frame sets the start, for which -1 means not seen yet, and each later
            // one moves the end.
            if (holdStart < 0) holdStart = seen[i].at;
            holdEnd = seen[i].at;
        }
    }
    EXPECT_TRUE(partWayIn);
    EXPECT_TRUE(partWayOut);
    // The phase is sampled once a frame, so the measured span can differ a little from the 500 ms
    // asked for.
    EXPECT_GE(holdEnd - holdStart, 450) << "holds for its duration";
    EXPECT_LT(holdEnd - holdStart, 600);
}

TEST_F(RewardNotifyPopup, WaitForItsFlagWhateverTheDuration) {
    script("duration = -3");
    // A hold of 0 gives the pop-up a flag to wait for instead of a time.
    VRewardNotify* popup = open({"first"}, 0);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->holdFlag);
    advance(3000);
    EXPECT_EQ(popup->phase, Phase::kHold);
    // Releases the flag. The check 100 ms later comes while the pop-up is still sliding out, so
    // its pointer is still good.
    world().rewardNotifier.dismissAll();
    advance(100);
    EXPECT_EQ(popup->phase, Phase::kSlideOut);
}

TEST_F(RewardNotifyPopup, ReadTheirDurationWithinItsRange) {
    // Negative numbers and NaN become 0, values too large stop at the highest 32-bit number, and a
    // missing key gives 5000.
    for (const auto& [text, expected] : std::vector<std::pair<std::string, std::uint32_t>>{
             {"duration = -3", 0}, {"duration = 1e12", 4294967295u}, {"duration = 0/0", 0}, {"", 5000}}) {
        script(text);
        // Runs the script without the notifier, whose hold time would replace the duration under
        // test.
        run("PushModal('scratch') dofile('scripts/rewardnotify.lua')");
        auto* made = dynamic_cast<VRewardNotify*>(context.windows.findInTopModal("reward_notify"));
        ASSERT_NE(made, nullptr) << text;
        EXPECT_EQ(made->duration, expected) << text;
        // Removes the window before the next round, so that the lookup by name cannot find the old
        // one.
        run("PopModal('scratch')");
        settle();
    }
}

TEST_F(RewardNotifyPopup, ArriveWhereTheSlideCouldNeverEnd) {
    // A negative speed, a panel without width and a panel lower down would each have stalled; without a panel the
    // pop-up would never have closed.
    for (const auto& [extra, background] :
         std::vector<std::pair<std::string, std::string>>{{"transition = -300", "x = 300, w = 300, h = 40"},
                                                          {"transition = 0/0", "x = 300, w = 300, h = 40"},
                                                          {"transition = 1/0", "x = 300, w = 300, h = 40"},
                                                          {"", "x = 300, w = 0, h = 40"},
                                                          {"", "x = 300, y = 20, w = 300, h = 40"},
                                                          {"", ""}}) {
        SCOPED_TRACE(extra + " / " + background);
        script(extra, background);
        ASSERT_TRUE(world().rewardNotifier.openNotify({"first"}, 100));
        const ui::WindowId id = world().rewardNotifier.openPopups().back();
        // Far longer than the 100 ms hold, so a pop-up that is still there has stalled.
        advance(2000);
        settle();
        EXPECT_EQ(context.windows.findWindow(id), nullptr);
    }
    EXPECT_TRUE(world().rewardNotifier.openPopups().empty());
}

TEST_F(RewardNotifyPopup, FillAndRunWhateverTheirTablesHold) {
    // Covers NaN, infinity, a huge negative number, an empty string, an empty and a mixed table,
    // and a boolean.
    for (const char* value : {"0/0", "1/0", "-1e308", "''", "{}", "{1, {}, 'x'}", "true"}) {
        SCOPED_TRACE(value);
        // The script refers to the global v by name, so v has to be set before the notifier runs
        // it. One value thus lands in every key at once.
        run(std::string("v = ") + value);
        script(
            "transition = v, spacing = v, duration = v, item = {x = v, y = v, w = v, h = v, x1 = v, text = {header = "
            "{w = v, h = v, font = v}, description = v}, children = {icon = {x = v, assets = v}}}",
            "x = v, y = v, w = v, h = v, x1 = v, y2 = v, assets = {background = {{file = 'box.png', anim = false}}}");
        // The call has to succeed whatever v holds: a bad value may change the look, but must not
        // keep the pop-up from opening or from leaving.
        ASSERT_TRUE(world().rewardNotifier.openNotify({"first", "second", "first"}, 100));
        advance(3000);
        draw();
        settle();
        EXPECT_TRUE(world().rewardNotifier.openPopups().empty()) << "held for 100 ms, then gone";
    }
}

}  // namespace
}  // namespace kestrel::test
