/*
 * Tests the cell grid of the coffee belt alone, without a factory. gridOf() turns rows of letters
 * into a grid, so cell indices run row by row from the top left; searches, clearing and scrolling
 * are then checked by index.
 */
#include "game/factory/coffee_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/factory/ingredient.h"
#include "game/scene/sprite_image_cache.h"
#include "ui/window_manager.h"

namespace kestrel::game {
namespace {

using Rows = std::vector<std::string>;

/// A letter is a kind, a dot a free cell.
CoffeeGrid gridOf(const Rows& rows) {
    // The first row sets the width and no length is checked, so there must be a row and all have
    // to be equally long.
    CoffeeGrid grid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), {50, 40});
    int index = 0;
    for (const std::string& row : rows) {
        for (const char letter : row) grid.cell(index++).kind = letter == '.' ? "" : std::string(1, letter);
    }
    return grid;
}

TEST(CoffeeGrid, FindsTheCellUnderAPoint) {
    CoffeeGrid grid = gridOf({"...", "..."});
    grid.origin = {10, 20};
    // The grid spans 10 to 160 and 20 to 100. The left and top edges belong to it, the right and
    // bottom ones do not; 9.9 must not be cut to column 0.
    const std::pair<gfx::PointF, int> cases[] = {{{10, 20}, 0},    {{159.9F, 99.9F}, 5}, {{60, 60}, 4},
                                                 {{9.9F, 30}, -1}, {{160, 30}, -1},      {{30, 100}, -1},
                                                 {{NAN, 30}, -1}};
    for (const auto& [point, index] : cases) EXPECT_EQ(grid.cellAt(point), index) << point.x << "," << point.y;
}

TEST(CoffeeGrid, ALineEndsAtAnotherKindAndAtTheEdge) {
    const CoffeeGrid grid = gridOf({"baaa", "a.ab", "a.a."});
    EXPECT_EQ(grid.rowRun(2), 3);
    // Cell 3 is an 'a' as well but ends the row above, so it does not join.
    EXPECT_EQ(grid.rowRun(4), 1);
    EXPECT_EQ(grid.columnRun(6), 3);
    for (const int nothing : {5, -1, 12}) EXPECT_EQ(grid.rowRun(nothing), 0);
}

TEST(CoffeeGrid, ClearsWhatIsJoinedBySidesButNotByCorners) {
    CoffeeGrid grid = gridOf({"a.a.", "aaa.", "ba.a"});
    std::vector<int> order;
    for (const ClearedSlot& slot : grid.floodClear(5)) order.push_back(slot.index);
    EXPECT_EQ(order, (std::vector{0, 4, 5, 2, 6, 9}));
    // Cell 11 meets 6 only at a corner and stays, as does the 'b' in 8.
    EXPECT_EQ(grid.occupiedCount(), 2);
    EXPECT_TRUE(grid.floodClear(5).empty());

    EXPECT_EQ(gridOf(Rows(64, std::string(64, 'a'))).floodClear(4095).size(), 4096U);
}

TEST(CoffeeGrid, TheBestCellMakesTheLongestLineAwayFromTheEnds) {
    // The first and last rows are not chosen: in the second case cells 2 and 8 would also make
    // three, but 4 wins. Equal cells go to the first, 3 in an empty grid.
    const std::pair<Rows, int> cases[] = {{{"...", "...", "..."}, 3},
                                          {{"aa.", "b..", "aa."}, 4},
                                          {{"....", "a...", ".a.a", "...."}, 10},
                                          {{"...", "bbb", "..."}, -1},
                                          {{"..."}, -1}};
    for (const auto& [rows, index] : cases) EXPECT_EQ(gridOf(rows).bestCellFor("a"), index);
}

TEST(CoffeeGrid, ScrollingMovesTheSpritesAndGivesBackThoseThatFallOff) {
    ui::WindowManager manager;
    SpriteImageCache images(manager, nullptr);
    Ingredient high("a", nullptr, images);
    Ingredient low("b", nullptr, images);
    CoffeeGrid grid = gridOf({".a", "b."});
    grid.cell(1).sprite = &high;
    grid.cell(2).sprite = &low;

    RandomEngine engine(1);
    // Without kinds the new row stays free, the empty maker is not called and nothing is drawn
    // from the engine.
    EXPECT_EQ(grid.scroll(engine, {}, {}), std::vector{&low});
    EXPECT_EQ(grid.cell(3).kind, "a");
    EXPECT_EQ(high.position(), (gfx::PointF{75, 60}));
    EXPECT_EQ(grid.occupiedCount(), 1);
    EXPECT_EQ(engine, RandomEngine(1));
}

TEST(CoffeeGrid, EachOfTwoKindsFillsAFifthOfANewRow) {
    CoffeeGrid grid(50, 2, {1, 1});
    RandomEngine engine(1);
    std::map<std::string, int> made;
    for (int row = 0; row < 100; ++row) {
        grid.scroll(engine, {"a", "b"}, [&](const std::string& kind) {
            ++made[kind];
            return nullptr;
        });
    }
    // 100 rows of 50 are 5000 cells, a fifth of them for each kind.
    EXPECT_NEAR(made["a"], 1000, 100);
    EXPECT_NEAR(made["b"], 1000, 100);
}

}  // namespace
}  // namespace kestrel::game
