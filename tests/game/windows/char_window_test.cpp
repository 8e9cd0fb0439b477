/*
 * Covers the character portrait: which sheet frame a mood selects, how the window fades from one
 * mood to the next, and what it shows when a character has no picture. The fixture writes tiny
 * sheets and starts the script host, and the tests then open windows and set moods through Lua and
 * read the recorded draw calls.
 */
#include "game/windows/char_window.h"

#include <gtest/gtest.h>

#include "game/natives/registrars.h"
#include "support/gfx/images.h"
#include "support/gfx/sheet_writer.h"
#include "support/script/script_fixture.h"

namespace kestrel::game {
namespace {

TEST(CharMoods, SpreadOverTheSheetsFrames) {
    // With five frames each step is 25 wide: 24 gives frame 1, 25 gives 2 and 75 gives 4, where
    // larger moods stay. With three, a middling mood shows frame 0: 33 gives 1, 34 gives 0 and 67
    // gives 2. A lone frame has no mood to show, and a huge number must not overflow the
    // conversion to int.
    const struct {
        int frames;
        double mood;
        std::optional<int> frame;
    } cases[] = {{1, 50, {}}, {2, -99, 1}, {2, -100, 0}, {3, 33, 1},  {3, 34, 0},    {3, 67, 2},    {3, -40, 2},
                 {5, 24, 1},  {5, 25, 2},  {5, 75, 4},   {5, 100, 4}, {5, -250, {}}, {5, 1e300, 4}, {5, -1e300, {}}};
    for (const auto& [frames, mood, frame] : cases) {
        EXPECT_EQ(charMoodFrame(frames, mood), frame) << frames << " " << mood;
    }
}

class Portrait : public test::ScriptFixture, public testing::Test {
protected:
    Portrait() {
        assets.write("characters/ann.png", test::solidPng(60, 30));
        assets.write("characters/ann.xml",
                     test::writeAnimXml({.image = "ann.png", .frames = test::frameRow(3, 20, 30, 10, 15)}));
        assets.write("characters/temp_char.png", test::solidPng(120, 150));
        // The window type and the natives have to be in the module before start(), which reads it.
        module.windowTypes.emplace_back("CharWindow");
        module.registrars = {script::registerPortNatives};
        start();
    }

    /// The index and the opacity of each frame that is drawn.
    std::vector<std::pair<float, float>> drawnFrames() {
        std::vector<std::pair<float, float>> drawn;
        // Frames are 20 wide and lie in a row, so x = 40 in the sheet is frame 2.
        for (const test::DrawCall& call : draw()) drawn.emplace_back(call.source.x / 20, call.color.a);
        return drawn;
    }
};

TEST_F(Portrait, CrossFadesToANewMood) {
    using Drawn = std::vector<std::pair<float, float>>;
    run("MakeDialog{CharWindow{name='ann', x=5, y=7, scale=2, happiness=90, fill=false}}");
    EXPECT_EQ(drawnFrames(), (Drawn{{0, 1}, {2, 1}}));
    EXPECT_EQ(draw().back().destination, (gfx::RectF{5, 7, 40, 60}));

    run("SetMood('Ann', 50) SetMood('ann', 10)");
    EXPECT_EQ(drawnFrames(), (Drawn{{0, 1}, {2, 1}}));
    // The fade takes 200 ms, so each 50 ms adds 0.25. The old mood stays fully opaque beneath the
    // new one until the end; fading both would let the background shine through halfway.
    for (const float opacity : {0.25F, 0.5F, 0.75F}) {
        frame(50);
        EXPECT_EQ(drawnFrames(), (Drawn{{0, 1}, {2, 1}, {1, opacity}}));
    }
    frame(50);
    EXPECT_EQ(drawnFrames(), (Drawn{{0, 1}, {1, 1}}));
    EXPECT_EQ(manager.findByName("ann")->describe(), " character=ann frame=1 target=1 timer=200");
}

TEST_F(Portrait, FallsBackOnAStandInAndOnlyGrows) {
    run("MakeDialog{CharWindow{name='small', w=300, h=200}, CharWindow{name='large', w=300, h=200, scale=3}}");
    run("SetMood('large', 0)");
    EXPECT_EQ(manager.findByName("small")->rect, (gfx::RectI{0, 0, 300, 200}));
    EXPECT_EQ(manager.findByName("large")->rect, (gfx::RectI{0, 0, 360, 450}));
    EXPECT_EQ(draw().back().texturePath, "characters/temp_char.png");
}

}  // namespace
}  // namespace kestrel::game
