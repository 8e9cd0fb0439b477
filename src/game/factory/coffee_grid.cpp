/*
 * Keeps the belt's cells in one array, row after row, and works out on it which cell lies under a
 * point, how long a line of one kind is and where a kind fits best. Line counts and the flood
 * clear step from cell to cell through one bounds-checked test, so they may walk off an edge and
 * simply stop there. The array itself changes in a flood clear, in a scroll, or through the cell
 * accessor. Both of the former hand the removed sprites back, and the caller has to deal with
 * them.
 */
#include "game/factory/coffee_grid.h"

#include <algorithm>
#include <utility>

#include "game/factory/ingredient.h"

namespace kestrel::game {
namespace {

constexpr gfx::PointI kAcross{1, 0};
constexpr gfx::PointI kDown{0, 1};

}  // namespace

CoffeeGrid::CoffeeGrid(int columns, int rows, gfx::PointF cellSize)
    : columns_(columns), rows_(rows), cellSize_(cellSize), cells_(static_cast<std::size_t>(cellCount())) {}

// With the origin at (10, 10) and cells of 50 by 50, the point (130, 65) lies (120, 55) inside,
// which is column 2 of row 1, or index 11 in a grid of 9 columns. The min keeps a quotient that
// comes out as the full column or row count in the last one. Points outside give kNoCell.
int CoffeeGrid::cellAt(gfx::PointF point) const {
    const gfx::PointF inside = point - origin;
    const gfx::RectF area{0, 0, static_cast<float>(columns_) * cellSize_.x, static_cast<float>(rows_) * cellSize_.y};
    if (!area.contains(inside)) return kNoCell;
    return indexOf({std::min(columns_ - 1, saturate(inside.x / cellSize_.x)),
                    std::min(rows_ - 1, saturate(inside.y / cellSize_.y))});
}

// Index 11 in 9 columns is column 2 of row 1; with cells of 50 its centre is (125, 75).
gfx::PointF CoffeeGrid::cellCentre(int index) const {
    const gfx::PointI place = placeOf(index);
    return {(static_cast<float>(place.x) + 0.5F) * cellSize_.x, (static_cast<float>(place.y) + 0.5F) * cellSize_.y};
}

int CoffeeGrid::occupiedCount() const {
    return static_cast<int>(std::ranges::count_if(cells_, [](const CoffeeCell& each) { return !each.kind.empty(); }));
}

bool CoffeeGrid::holds(gfx::PointI place, const std::string& kind) const {
    // The bounds must be tested on the place, not on the index: in 9 columns, column -1 of row 1
    // would give index 8, the last cell of the row above.
    return gfx::RectI{0, 0, columns_, rows_}.contains(place.x, place.y) && cell(indexOf(place)).kind == kind;
}

int CoffeeGrid::lineThrough(int index, gfx::PointI direction, const std::string& kind) const {
    const gfx::PointI start = placeOf(index);
    // The start counts as 1 without being looked at, so a free cell can be tried out. For a row A,
    // A, free, A the free cell gives 1 + 2 + 1 = 4 for kind A. The kind must not be empty, or free
    // cells would count as matches.
    int length = 1;
    for (const int sense : {-1, 1}) {
        for (int away = sense; holds({start.x + direction.x * away, start.y + direction.y * away}, kind);
             away += sense) {
            ++length;
        }
    }
    return length;
}

int CoffeeGrid::runThrough(int index, gfx::PointI direction) const {
    // cell() checks no bounds, so contains has to come first.
    return !contains(index) || isFree(index) ? 0 : lineThrough(index, direction, cell(index).kind);
}

int CoffeeGrid::rowRun(int index) const {
    return runThrough(index, kAcross);
}

int CoffeeGrid::columnRun(int index) const {
    return runThrough(index, kDown);
}

int CoffeeGrid::bestCellFor(const std::string& kind) const {
    int best = kNoCell;
    int bestLength = 0;
    // Skips the first and last rows: a 9 by 9 grid is searched from index 9 to 71. With fewer than
    // 3 rows the loop never runs and the answer is kNoCell.
    for (int index = columns_; index < cellCount() - columns_; ++index) {
        if (!isFree(index)) continue;
        const int length = std::max(lineThrough(index, kAcross, kind), lineThrough(index, kDown, kind));
        // A strict comparison keeps the earliest of equal cells. Since a line is at least 1 long,
        // any free cell in the searched rows beats the initial 0.
        if (length > bestLength) {
            best = index;
            bestLength = length;
        }
    }
    return best;
}

std::vector<ClearedSlot> CoffeeGrid::floodClear(int index) {
    std::vector<ClearedSlot> cleared;
    if (!contains(index) || isFree(index)) return cleared;
    // A copy, because taking the cell empties the name that the later comparisons need.
    const std::string kind = cell(index).kind;

    // A cell is taken after what lies to its left and above it, and before what lies to its right and below it.
    enum class Task { kSpread, kTake };
    std::vector<std::pair<Task, gfx::PointI>> tasks{{Task::kSpread, placeOf(index)}};
    while (!tasks.empty()) {
        const auto [task, place] = tasks.back();
        tasks.pop_back();
        // Drops places off the grid, of another kind or already taken. A cell can be queued
        // several times, but is taken once, since taking it clears its kind.
        if (!holds(place, kind)) continue;
        if (task == Task::kTake) {
            cleared.push_back({indexOf(place), kind, std::exchange(cell(indexOf(place)), {}).sprite});
            continue;
        }
        // The last task added is the first one run, so the list stands in reverse. Starting from
        // the right one of two joined cells 10 and 11, cell 10 is taken first, then 11.
        tasks.insert(tasks.end(), {{Task::kSpread, {place.x, place.y + 1}},
                                   {Task::kSpread, {place.x + 1, place.y}},
                                   {Task::kTake, place},
                                   {Task::kSpread, {place.x, place.y - 1}},
                                   {Task::kSpread, {place.x - 1, place.y}}});
    }
    return cleared;
}

std::vector<Ingredient*> CoffeeGrid::scroll(RandomEngine& engine, const std::vector<std::string>& recipe,
                                            const SpriteMaker& makeSprite) {
    // Rows A, B, C become C, A, B. The bottom row that left the belt now lies on top, where the
    // loop below empties it and collects its sprites.
    std::rotate(cells_.begin(), cells_.end() - columns_, cells_.end());

    std::vector<Ingredient*> fallen;
    const int kindCount = static_cast<int>(recipe.size());
    for (int index = 0; index < columns_; ++index) {
        if (Ingredient* sprite = std::exchange(cell(index), {}).sprite) fallen.push_back(sprite);
        if (recipe.empty()) continue;
        // A little more than half of the draws name no entry, and leave the cell free.
        const auto drawn = static_cast<std::size_t>(script::randomInt(engine, 0, 2 * kindCount));
        // With 3 entries the draws run from 0 to 6: 0 to 2 fill the cell, 3 to 6 leave it free. A
        // kind listed twice comes up twice as often.
        if (drawn < recipe.size()) cell(index) = {recipe[drawn], makeSprite(recipe[drawn])};
    }

    for (int index = 0; index < cellCount(); ++index) {
        if (Ingredient* sprite = cell(index).sprite) sprite->setPosition(cellCentre(index));
    }
    return fallen;
}

}  // namespace kestrel::game
