/*
 * Checks the layout of a border as plain arithmetic, then the window that draws it. The layout
 * tests hand layoutFrame a frame size, the size of each piece and a visible rectangle, and compare
 * the list of pieces it returns. The window test opens frames from script with one border image
 * absent, then reads the log and the recorded draw calls.
 */
#include "games/orv1/windows/frame_window.h"

#include "window_fixture.h"

namespace kestrel::test {
namespace {

using game::orv1::FramePiece;
using game::orv1::FrameSlot;
using game::orv1::layoutFrame;
using Sizes = std::array<gfx::PointI, game::orv1::kFrameSlots>;

// Keeps the order of the list, so a comparison checks the sequence of the tiles as well as their
// places.
std::vector<int> xsOf(const std::vector<FramePiece>& pieces, FrameSlot slot, int y) {
    std::vector<int> xs;
    for (const FramePiece& piece : pieces) {
        if (piece.piece == slot && piece.y == y) xs.push_back(piece.x);
    }
    return xs;
}

TEST(Orv1FrameLayout, TilesTheEdgesBetweenTheCorners) {
    // Four corners come first, then the horizontal and the vertical piece. Tiles start after the
    // 16 wide corner and step by their own length: 16, 46, 76 across and 16, 56, 96 down. The tile
    // at 96 starts below the top of the lower corner at 84, so the column runs on to the frame's
    // end at 100.
    const Sizes sizes{{{16, 16}, {16, 16}, {16, 16}, {16, 16}, {30, 8}, {8, 40}}};
    const auto pieces = layoutFrame(100, 100, sizes, {0, 0, 100, 100});
    EXPECT_EQ(xsOf(pieces, FrameSlot::kHorizontal, 0), (std::vector<int>{16, 46, 76}));
    EXPECT_EQ(xsOf(pieces, FrameSlot::kHorizontal, 92), (std::vector<int>{16, 46, 76}));
    EXPECT_EQ(pieces.front(), (FramePiece{FrameSlot::kUpperLeft, 0, 0, 16, 16}));
    EXPECT_EQ(pieces.back(), (FramePiece{FrameSlot::kLowerRight, 84, 84, 16, 16}));
    std::vector<int> rightColumn;
    for (const FramePiece& piece : pieces) {
        if (piece.piece == FrameSlot::kVertical && piece.x == 92) rightColumn.push_back(piece.y);
    }
    EXPECT_EQ(rightColumn, (std::vector<int>{16, 56, 96}));
}

TEST(Orv1FrameLayout, WithOnlyCornersEachSitsInItsCorner) {
    const Sizes sizes{{{10, 12}, {14, 16}, {18, 20}, {22, 24}, {0, 0}, {0, 0}}};
    // Each corner is placed by its own size: the upper right at 200 - 14 = 186, the lower left at
    // 100 - 20 = 80. Edge pieces of size zero add nothing to the list.
    EXPECT_EQ(layoutFrame(200, 100, sizes, {0, 0, 200, 100}),
              (std::vector<FramePiece>{{FrameSlot::kUpperLeft, 0, 0, 10, 12},
                                       {FrameSlot::kUpperRight, 186, 0, 14, 16},
                                       {FrameSlot::kLowerLeft, 0, 80, 18, 20},
                                       {FrameSlot::kLowerRight, 178, 76, 22, 24}}));
}

TEST(Orv1FrameLayout, LaysOnlyTheTilesThatCanBeSeen) {
    const Sizes sizes{{{16, 16}, {16, 16}, {16, 16}, {16, 16}, {1, 8}, {8, 1}}};
    const int huge = 2000000000;
    // With tiles one unit wide the whole top edge would take about two billion pieces. The visible
    // part runs from 1000 to 1799, which is 800 tiles.
    const auto pieces = layoutFrame(huge, huge, sizes, {1000, 0, 800, 600});
    const auto top = xsOf(pieces, FrameSlot::kHorizontal, 0);
    ASSERT_EQ(top.size(), 800u);
    EXPECT_EQ(top.front(), 1000);
    EXPECT_EQ(top.back(), 1799);
    EXPECT_LT(pieces.size(), 900u) << "the far edges are out of sight";
}

class Orv1FrameWindow : public Orv1WindowTest {
protected:
    Orv1FrameWindow() {
        // The vertical piece framev gets no image here, which the warning about a missing piece
        // depends on.
        for (const char* piece : {"frameul", "frameur", "framell", "framelr", "frameh"}) {
            addImage(std::string("image/") + piece, 10, 10);
        }
        startGame();
    }
};

TEST_F(Orv1FrameWindow, FillsInsideItsBorderAndReportsAMissingPieceOnce) {
    open(
        "Frame{name='big', w=100, h=60, color={0.5, 0.25}}, Frame{name='small', x=200, w=15, h=15, hollow=false},"
        " Frame{name='open', x=300, w=40, h=40, hollow=true}");
    EXPECT_EQ(window("big").typeName(), "Frame");
    EXPECT_EQ(window("open").describe(), " hollow");
    EXPECT_EQ(timesLogged("[orv1] Frame: image/framev not found, that part of the border is not drawn"), 1);

    renderer.calls.clear();
    manager.draw(renderer);
    const gfx::PointF big = window("big").absolutePosition();
    const gfx::PointF small = window("small").absolutePosition();
    int bigFills = 0;
    for (const DrawCall& call : renderer.callsOf(DrawCall::Kind::kFill)) {
        // The fill starts 5 inside the frame and is 15 smaller each way: 100 - 15 = 85 and 60 - 15
        // = 45. By the same sum the 15 by 15 frame has nothing left to fill.
        if (call.destination == gfx::RectF{big.x + 5, big.y + 5, 85, 45}) {
            ++bigFills;
            // The script gave two color parts; the other two come out as 1.
            EXPECT_EQ(call.color, (gfx::Color{0.5, 0.25, 1, 1}));
        }
        EXPECT_FALSE(call.destination.x == small.x + 5 && !call.destination.empty()) << "a small frame shows no fill";
        EXPECT_NE(call.destination.x, window("open").absolutePosition().x + 5) << "a hollow frame has none";
    }
    EXPECT_EQ(bigFills, 1);
}

}  // namespace
}  // namespace kestrel::test
