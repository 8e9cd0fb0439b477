/*
 * Draws framed panels from small generated sprite sheets and checks the recorded draw calls:
 * opacity, tiling, clipping, drawing order and what happens with bad sheets. The pieces stand in
 * one row of 10-pixel cells, so the source x of a call divided by 10 tells which piece was drawn.
 */
#include "support/gfx/sheet_writer.h"
#include "ui_test.h"

namespace kestrel::ui {
namespace {

class Panels : public UiTest {
protected:
    /// Pieces of 10 by 10, anchored at 2, 3.
    void writeBorder(std::string_view name, int pieces) {
        writeImage("border.png", 90, 10);
        assets.write(name, test::writeAnimXml({.image = "border.png", .frames = test::frameRow(pieces, 10, 10, 2, 3)}));
    }

    Window& panel(const gfx::RectI& rect, const char* border) {
        return add("HSQWindow", at(rect, {{"frame", border}, {"fill", false}, {"color", Numbers{0, 0, 0, 0.5}}}));
    }
};

TEST_F(Panels, TheAlphaOfTheColourIsTheOpacityOfEverythingInside) {
    const auto addText = [&] { add("Text", {{"name", "text"}}); };
    add("HSQWindow", at({1, 2, 3, 4}), addText);
    // Without a colour the alpha is 0, and it passes to the children, so neither panel nor text is
    // drawn.
    EXPECT_EQ(named("text").alpha, 0);
    EXPECT_TRUE(draw().empty());

    const Window& window = add("HSQWindow", at({1, 2, 3, 4}, {{"color", Numbers{1, 0, 0, 0.5}}}), addText);
    EXPECT_EQ(named("text").alpha, 0.5F);
    EXPECT_EQ(str(draw().at(0).color), "1,0,0,0.5");
    EXPECT_EQ(window.describe(), " color=1.00,0.00,0.00,0.50");
    EXPECT_EQ(errors, Lines{});
}

TEST_F(Panels, TheBorderIsTiledAlongTheEdgesUnderTheCorners) {
    writeBorder("panel.xml", 9);
    EXPECT_EQ(panel({100, 200, 15, 10}, "panel").describe(), " color=0.00,0.00,0.00,0.50 nofill");
    Lines pieces;
    for (const DrawCall& call : draw()) {
        // Adding the anchor of 2, 3 back turns the drawn corner into the point at which the piece
        // was placed.
        pieces.push_back(format("%g at %g,%g in %s", call.source.x / 10, call.destination.x + 2, call.destination.y + 3,
                                str(*call.clip).c_str()));
        // The border takes over the panel's opacity but not its colour, which is black here.
        EXPECT_EQ(str(call.color), "1,1,1,0.5");
    }
    // Edges come first, so the corners cover their ends. Two tiles of 10 are needed for the width
    // of 15, and the clip cuts the second at 115. The right and bottom pieces sit at 100 + 15 and
    // 200 + 10. The ninth piece is centred on top: 100 + 15 / 2 = 107, rounded down.
    EXPECT_EQ(pieces,
              (Lines{"6 at 100,200 in 100,0,15,600", "6 at 110,200 in 100,0,15,600", "7 at 100,210 in 100,0,15,600",
                     "7 at 110,210 in 100,0,15,600", "4 at 100,200 in 0,200,800,10", "5 at 115,200 in 0,200,800,10",
                     "0 at 100,200 in 0,0,800,600", "1 at 115,200 in 0,0,800,600", "2 at 100,210 in 0,0,800,600",
                     "3 at 115,210 in 0,0,800,600", "8 at 107,200 in 0,0,800,600"}));
}

TEST_F(Panels, AVastOneDrawsOnlyTheTilesOnTheCanvas) {
    writeBorder("panel.xml", 8);
    panel({}, "panel.xml").rect = {-1000000005, 50, 2000000000, 10};
    std::vector<float> topTiles;
    for (const DrawCall& call : draw()) {
        if (call.source.x == 60) topTiles.push_back(call.destination.x);
    }
    // Tiles keep their step of 10 from the far left edge, so the first visible one is placed at -5
    // and the last at 795: 81 tiles instead of the 200 million along the whole edge.
    ASSERT_EQ(topTiles.size(), 81U);
    EXPECT_LE(topTiles.front(), 0);
    EXPECT_GE(topTiles.back() + 10, 800);
}

// A damaged sheet may give a piece no positive size; it cannot fill the edge, and only its first tile is drawn.
TEST_F(Panels, APieceWithoutAPositiveSizeIsDrawnOnlyAsItsFirstTile) {
    writeImage("border.png", 90, 10);
    std::vector<gfx::SpriteFrame> frames = test::frameRow(8, 10, 10, 2, 3);
    // Pieces 4, 5 and 6 are the left, right and top edges. A step of zero would never get along an
    // edge, and a negative one would move away from its end. The last value is the lowest that 32
    // bits can hold.
    frames[4].h = -65536;
    frames[5].h = 0;
    frames[6].w = -2147483648;
    assets.write("damaged.xml", test::writeAnimXml({.image = "border.png", .frames = frames}));
    panel({100, 200, 400, 300}, "damaged");
    Lines pieces;
    for (const DrawCall& call : draw()) {
        // Keeps the three damaged pieces only; the bottom edge and the corners are tiled or placed
        // as usual.
        if (call.source.x >= 40 && call.source.x < 70) {
            pieces.push_back(format("%g at %g,%g", call.source.x / 10, call.destination.x + 2, call.destination.y + 3));
        }
    }
    EXPECT_EQ(pieces, (Lines{"6 at 100,200", "4 at 100,200", "5 at 500,200"}));
}

TEST_F(Panels, ABadBorderIsNotDrawnAndAMissingOneIsReportedOnce) {
    writeBorder("short.xml", 7);
    for (const char* name : {"short", "absent", "absent"}) panel({100, 100, 50, 50}, name);
    EXPECT_TRUE(draw().empty());
    // Seven pieces are too few for a border, but the sheet itself loads, so there is no message.
    // The missing sheet is asked for twice and reported once.
    EXPECT_EQ(errors, Lines{"[frame] 'absent' is not a sprite sheet; the border is not drawn"});
}

}  // namespace
}  // namespace kestrel::ui
