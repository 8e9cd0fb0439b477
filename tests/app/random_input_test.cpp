/*
 * Feeds thousands of frames of seeded random input into a counting injector and checks the totals.
 * Each call lands in Tally, whose own expectations fail at the offending call, while the tests
 * compare the counts once finish() has run.
 */
#include "app/random_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/input_injector.h"

namespace kestrel::app {
namespace {

/// Counts what arrives and checks that a real window could take it.
struct Tally final : platform::InputInjector {
    void moveMouse(float x, float y) override { place("move", x, y); }
    void mouseButton(float x, float y, bool down) override {
        place(down ? "down" : "up", x, y);
        if (down) leftmostPress = std::min(leftmostPress, x);
        // Goes 0, 1, 0 in a correct run. A second press would make it 2 and a release without a
        // press -1, and both fail at once.
        held += down ? 1 : -1;
        EXPECT_TRUE(held == 0 || held == 1) << "a button pressed twice or let go twice";
    }
    void moveMouseWindow(float, float) override { ++counts["window"]; }
    void mouseButtonWindow(float, float, bool) override { ++counts["window"]; }
    bool pressKey(std::string_view key) override {
        EXPECT_TRUE(platform::keyFromName(key)) << key;
        ++counts["key"];
        return true;
    }
    void typeText(const std::string& text) override {
        EXPECT_FALSE(text.empty());
        ++counts["type"];
    }
    void requestQuit() override { ++counts["quit"]; }
    void setFocus(bool gained) override {
        ++counts[gained ? "gained" : "lost"];
        // The counter is raised first, so a loss must leave a difference of 1 and the return of
        // the focus 0. A kind not yet counted reads as 0.
        EXPECT_EQ(counts["lost"] - counts["gained"], gained ? 0 : 1) << "the focus lost twice or gained twice";
    }
    void resize(int, int) override { ++counts["resize"]; }

    void place(const std::string& what, float x, float y) {
        ++counts[what];
        // Points may lie up to 20 outside an 800 by 600 area, so input beyond the edges is allowed
        // too.
        EXPECT_TRUE(x >= -20 && x <= 820 && y >= -20 && y <= 620) << x << "," << y;
    }

    std::map<std::string, int> counts;
    int held = 0;
    // Starts above any coordinate, so the first press replaces it.
    float leftmostPress = 1e9F;
};

TEST(RandomInput, GivesEveryKindOfInputAndLeavesNothingHeld) {
    Tally tally;
    RandomInput input(20261229, {});
    for (int frame = 0; frame < 20000; ++frame) input.frame(tally);
    // Must come before the totals are read, since the last frame may fall between a press and its
    // release.
    input.finish(tally);

    EXPECT_EQ(tally.held, 0);
    EXPECT_EQ(tally.counts["down"], tally.counts["up"]);
    EXPECT_EQ(tally.counts["lost"], tally.counts["gained"]);
    for (const char* kind : {"move", "down", "key", "type", "lost"}) EXPECT_GT(tally.counts[kind], 10) << kind;
    // The window's own edges and the quit request are left to the player: a run should end when its script says.
    for (const char* kind : {"window", "quit", "resize"}) EXPECT_EQ(tally.counts[kind], 0) << kind;
    EXPECT_GT(input.events(), 20000U);
}

TEST(RandomInput, NeverPressesOrTypesKeysWhereItsRulesForbid) {
    Tally tally;
    RandomInput input(7,
                      {.mayPress = [](gfx::PointF point) { return point.x >= 400; }, .mayKey = [] { return false; }});
    for (int frame = 0; frame < 5000; ++frame) input.frame(tally);
    input.finish(tally);
    EXPECT_GT(tally.counts["down"], 100);
    EXPECT_EQ(tally.counts["down"], tally.counts["up"]);
    // Would also hold without a single press, which is why the number of presses is checked first.
    EXPECT_GE(tally.leftmostPress, 400);
    EXPECT_EQ(tally.counts["key"], 0);
}

}  // namespace
}  // namespace kestrel::app
