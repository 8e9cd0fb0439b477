/*
 * Checks how a simple animation tiles its art, picks frames by time, follows a path and mirrors
 * itself. Most tests open windows from script, draw, and search the recorded draw calls by texture
 * path, with describe giving the position and mirroring. Time is counted from the first draw, so
 * tests that depend on elapsed time draw once, advance the clock and draw again.
 */
#include "games/orv1/windows/simple_animation.h"

#include <algorithm>
#include <map>

#include "window_fixture.h"

namespace kestrel::test {
namespace {

using game::orv1::tilePositions;

TEST(Orv1Tiles, RepeatToTheRightAndDownOnly) {
    // Positions run from the start up to the limit, so 800 is the last one below 832.
    EXPECT_EQ(tilePositions(0, 100, 832), (std::vector<float>{0, 100, 200, 300, 400, 500, 600, 700, 800}));
    EXPECT_EQ(tilePositions(50, 8000, 900), (std::vector<float>{50}));
    // A negative step yields the start alone instead of running away from the limit.
    EXPECT_EQ(tilePositions(50, -10, 900), (std::vector<float>{50}));
    // A tiny step over a huge range is cut off at 64 positions, which bounds the work per frame.
    EXPECT_EQ(tilePositions(0, 1, 1e9F).size(), 64u);
}

class Orv1SimpleAnimation : public Orv1WindowTest {
protected:
    Orv1SimpleAnimation() {
        addImage("image/cloud", 40, 20);
        addSheet("image/bird", 4, 16, 10, 4, 5);
        addVastSheet("image/vast");
        startGame();
    }

    const game::orv1::SimpleAnimation& animation(std::string_view name) {
        return window<game::orv1::SimpleAnimation>(name);
    }
};

TEST_F(Orv1SimpleAnimation, TakesTheSizeOfItsArtAndTilesTheScreen) {
    // The cloud is 40 by 20 and is drawn around its centre, so the tile at (100, 50) has its
    // corner at (80, 40) and the last one, at (700, 450), at (680, 440). Missing art leaves the
    // window with no width.
    open(
        "SimpleAnimation{name='sky', image='image/cloud', animx=100, animy=50, xtile=300, ytile=400},"
        " SimpleAnimation{name='none', image='image/missing_art'}");
    EXPECT_EQ(animation("sky").rect.w, 40);
    EXPECT_EQ(animation("none").rect.w, 0);
    const auto calls = drawn();
    const gfx::PointF at = window("sky").absolutePosition();
    std::vector<gfx::RectF> tiles;
    for (const DrawCall& call : calls) {
        if (call.texturePath.find("cloud") != std::string::npos) tiles.push_back(call.destination);
    }
    ASSERT_EQ(tiles.size(), 6u) << "columns 100, 400, 700 and rows 50, 450";
    EXPECT_EQ(tiles.front(), (gfx::RectF{at.x + 80, at.y + 40, 40, 20}));
    EXPECT_EQ(tiles.back(), (gfx::RectF{at.x + 680, at.y + 440, 40, 20}));
    EXPECT_EQ(animation("sky").describe(),
              " source=\"image/cloud\" frames=1 fps=10 scale=1.00 pos=100,50 mirror=0 top=40");
}

TEST_F(Orv1SimpleAnimation, PicksTheFrameFromTheWindowClock) {
    // A rate of 0 holds the first frame, and 2000 is limited to one frame per millisecond. Without
    // fps the rate is 10, so after 250 ms the third frame shows, index 2.
    open(
        "SimpleAnimation{name='slow', anim='image/bird', fps=0}, SimpleAnimation{name='fast', x=100, anim='image/bird',"
        " fps=2000}, SimpleAnimation{name='ten', x=200, anim='image/bird'}");
    drawn();
    const double startMs = manager.windowClock(window("fast"));
    advance(250);
    const auto calls = drawn();
    // The fast frame changes every millisecond, so the expected one is worked out from the
    // window's clock and not from the 250 asked for.
    const auto fastFrame =
        static_cast<int>(static_cast<std::int64_t>(manager.windowClock(window("fast")) - startMs) % 4);
    std::map<float, float> sourceX;  // by the destination's left edge, which differs per window
    for (const DrawCall& call : calls) {
        if (call.texturePath.find("bird") != std::string::npos) sourceX[call.destination.x] = call.source.x;
    }
    auto frameOf = [&](std::string_view name) {
        // The bird's art begins 4 pixels left of its window. A window whose draw is not found
        // gives -1, which fails the comparison instead of passing as frame 0.
        const float left = window(name).absolutePosition().x - 4;
        return sourceX.contains(left) ? static_cast<int>(sourceX[left] / 16) : -1;
    };
    EXPECT_EQ(frameOf("slow"), 0);
    EXPECT_EQ(frameOf("ten"), 2) << "a new frame every 100 ms";
    EXPECT_EQ(frameOf("fast"), fastFrame) << "a new frame every millisecond";
    EXPECT_EQ(animation("ten").describe(), " source=\"image/bird\" frames=4 fps=10 scale=1.00 pos=0,0 mirror=0");
}

TEST_F(Orv1SimpleAnimation, MirrorsOnAPathToTheRightWhenAskedTo) {
    // Halfway through its 1000 ms 'right' stands at 50 and is mirrored, while flip=false keeps
    // 'fixed' unmirrored on the same path. 'left' has already reached the path's end, 0, so its
    // position is animx alone.
    open(
        "SimpleAnimation{name='right', image='image/cloud', path={{0, 0}, {100, 0}, time=1000}},"
        " SimpleAnimation{name='fixed', image='image/cloud', flip=false, path={{0, 0}, {100, 0}, time=1000}},"
        " SimpleAnimation{name='left', image='image/cloud', animx=300, path={{100, 0}, {0, 0}, time=0}}");
    drawn();
    advance(500);
    drawn();
    EXPECT_NE(animation("right").describe().find("mirror=1"), std::string::npos);
    EXPECT_NE(animation("right").describe().find("pos=50,0"), std::string::npos) << animation("right").describe();
    EXPECT_NE(animation("fixed").describe().find("mirror=0"), std::string::npos);
    EXPECT_NE(animation("left").describe().find("pos=300,0 mirror=0"), std::string::npos)
        << "a path of 0 ms lasts 1 and ends at once";
    int flipped = 0;
    // Of the three windows one is drawn flipped, so the mirror flag in describe matches what
    // reaches the renderer.
    for (const DrawCall& call : renderer.callsOf(DrawCall::Kind::kTexture)) flipped += call.flipX ? 1 : 0;
    EXPECT_EQ(flipped, 1);
}

TEST_F(Orv1SimpleAnimation, AVastFrameIsMirroredAboutTheEndOfTheRange) {
    open("SimpleAnimation{name='vast', anim='image/vast', w=100, h=100, path={{0, 0}, {100, 0}, time=1000}}");
    drawn();
    advance(500);
    const auto calls = drawn();
    const auto vast = std::ranges::find_if(
        calls, [](const DrawCall& call) { return call.texturePath.find("vast") != std::string::npos; });
    ASSERT_NE(vast, calls.end());
    EXPECT_TRUE(vast->flipX);
    // Floats of this size lie 128 or more apart, so the 50 pixels travelled along the path can't
    // be checked exactly and the tolerance is wide.
    EXPECT_NEAR(vast->destination.x, 2147483648.0, 1000) << "the anchor is the width less 1, at its lowest";
}

TEST_F(Orv1SimpleAnimation, ARandomStartLiesWithinThePath) {
    // The path's 700 ms and its 1000 pixels differ on purpose: a start time drawn from a longer
    // range would often land on the end, x 1000.
    open("SimpleAnimation{name='a', image='image/cloud', random=true, path={{0, 0}, {1000, 0}, time=700}}");
    drawn();
    const std::string described = animation("a").describe();
    const auto at = described.find("pos=");
    ASSERT_NE(at, std::string::npos);
    // stoi stops at the comma, so "pos=412,0" would give 412.
    const int x = std::stoi(described.substr(at + 4));
    EXPECT_LT(x, 1000) << "an offset beyond the path's time would put it at the end";
}

}  // namespace
}  // namespace kestrel::test
