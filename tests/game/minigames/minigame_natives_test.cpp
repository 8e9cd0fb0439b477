/*
 * Tests what the minigame natives do when their window is missing, lies below another modal or is
 * of the wrong kind. The first two tests read the log, where a native reports a missing window
 * only once. A call that ought to find its window therefore has to come before the one that is
 * meant to fail.
 */
#include "minigame_fixture.h"
#include "ui/widgets/bitmap_window.h"

namespace kestrel::game {
namespace {

using MinigameNatives = test::MinigameFixture;

TEST_F(MinigameNatives, WithoutTheirWindowReportOnceAndGiveANeutralResult) {
    const struct {
        std::string name;
        // An empty text stands for no value as well as for an empty string; the check of
        // GetLayerImage after the loop settles which one it returns.
        const char* result;
        std::string remark;
    } cases[] = {
        {"PrepareGame", "0", "no CratesGame window is open"},
        {"SelectPrize", "0", "no CratesGame window is open"},
        {"RandomDesign", "", "no RecipeDesigner window is open"},
        {"SetRecipeType", "", "no RecipeDesigner window is open"},
        {"SetLayer", "0", "no RecipeDesigner window is open"},
        {"GetLayerImage", "", "no RecipeDesigner window is open"},
        {"UpdateText", "", "no HiscoreWindow is open"},
        {"SubmissionDone", "", "no HiscoreWindow is open"},
        {"LaunchPrivacyPolicy", "", "offline; no browser is opened"},
        {"StartSlots", "", "no SlotMachine window is open"},
        {"StopSlots", "", "no SlotMachine window is open"},
        {"StartFireworks", "", "no FireworksWindow is open"},
    };
    // Drops what the start has logged, so that the comparisons below see only the natives' own
    // remarks.
    takeLog();
    for (const auto& [name, result, remark] : cases) {
        for (int call = 0; call < 3; ++call) EXPECT_EQ(eval(name + "(1, 1)"), result) << name;
        // Three calls leave one line in the log, while the counter goes on to 3.
        EXPECT_EQ(takeLog(), std::vector{"[unimplemented] " + name + " (" + remark + ")"});
        EXPECT_EQ(context.unimplementedCounts[name], 3);
    }
    // Four calls give three values, because StopFireworks returns none. None of the four adds to
    // the log.
    EXPECT_EQ(eval("GetState(), ScoreAvailable(), GetLayerImage(0) == '', StopFireworks()"), "0, false, true");
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(MinigameNatives, OnlyTheDesignerFallsBackOnAnOlderWindow) {
    const std::string all = "RecipeDesigner{}, CratesGame{}, HiscoreWindow{}, SlotMachine{}, FireworksWindow{}";
    const char* const calls = "RandomDesign() PrepareGame(1) UpdateText() StopSlots() StartFireworks()";
    open(all);
    open(all);
    run(calls);
    EXPECT_EQ(timesLogged("is open)"), 0);
    // This takes away the upper dialog only. The lower one still holds a window of each type, yet
    // just RandomDesign accepts it, and the other four natives report theirs missing.
    close();
    run(calls);
    EXPECT_EQ(timesLogged("is open)"), 4);
    EXPECT_EQ(timesLogged("no RecipeDesigner"), 0);
}

TEST_F(MinigameNatives, ColourOnlyTheirOwnKindOfWindowInTheTopModal) {
    open("BitmapTint{name='tinted'}, Bitmap{name='plain'}, Rectangle{name='box', w=9, h=9}");
    // A tint without blue and alpha gets 1 for both, whereas a rectangle gets 0 for what is
    // missing or is no number, such as true. A string that holds a number is accepted.
    run("for _, name in ipairs{'tinted', 'plain', 'box', 'none'} do"
        "  BTSetTint(name, {0.25, '0.5'}) SetRectangleColor(name, {0.25, '0.5', true}) end");
    EXPECT_EQ(window<ui::BitmapWindow>("tinted").tint(), (gfx::Color{0.25F, 0.5F, 1, 1}));
    EXPECT_EQ(window<ui::BitmapWindow>("plain").tint(), gfx::kWhite);
    EXPECT_EQ(window("box").describe(), " color=0.25,0.50,0.00,0.00");

    run("BTSetTint('tinted', 7)");
    // One entry in the whole log also shows that the wrong kinds and the unknown name above passed
    // in silence.
    EXPECT_EQ(timesLogged("[lua-arg] BTSetTint"), 1);
    // With an empty modal on top, the tinted bitmap can still be looked up by name but no longer
    // coloured.
    open("");
    run("BTSetTint('tinted', {0, 0, 0})");
    EXPECT_EQ(window<ui::BitmapWindow>("tinted").tint().r, 0.25F);
}

}  // namespace
}  // namespace kestrel::game
