#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/random.h"
#include "gfx/geometry.h"

namespace kestrel::game {

class Ingredient;

struct CoffeeCell {
    /// Empty when the cell is free.
    std::string kind;
    /// Not owned; may be null.
    Ingredient* sprite = nullptr;
};

/// What a cell held when it was cleared.
struct ClearedSlot {
    int index = 0;
    std::string kind;
    Ingredient* sprite = nullptr;
};

/// The cells of the coffee factory's belt, counted row by row from the top left.
class CoffeeGrid {
public:
    using SpriteMaker = std::function<Ingredient*(const std::string& kind)>;

    static constexpr int kNoCell = -1;

    /// `columns` and `rows` are at least 1.
    CoffeeGrid(int columns, int rows, gfx::PointF cellSize);

    /// The cell under a point of the window.
    int cellAt(gfx::PointF point) const;
    /// From the grid's origin, which is where its sprites count from.
    gfx::PointF cellCentre(int index) const;
    /// False for what is no cell.
    bool isFree(int index) const { return contains(index) && cell(index).kind.empty(); }

    /// The length of the unbroken line of one kind through a cell; 0 for a free one.
    int rowRun(int index) const;
    int columnRun(int index) const;
    /// The first free cell in which `kind` would make the longest line, but never one in the top or the bottom row.
    int bestCellFor(const std::string& kind) const;

    /// Frees a cell and all of its kind that are joined to it by their sides. The sprites are left alone.
    std::vector<ClearedSlot> floodClear(int index);
    /// Moves the rows down by one and scatters new ingredients over the top row. Gives the sprites that fell off.
    std::vector<Ingredient*> scroll(RandomEngine& engine, const std::vector<std::string>& recipe,
                                    const SpriteMaker& makeSprite);

    CoffeeCell& cell(int index) { return cells_[static_cast<std::size_t>(index)]; }
    const CoffeeCell& cell(int index) const { return cells_[static_cast<std::size_t>(index)]; }
    int cellCount() const { return columns_ * rows_; }
    int occupiedCount() const;

    /// The top-left corner in the window.
    gfx::PointF origin;

private:
    bool contains(int index) const { return index >= 0 && index < cellCount(); }
    bool holds(gfx::PointI place, const std::string& kind) const;
    gfx::PointI placeOf(int index) const { return {index % columns_, index / columns_}; }
    int indexOf(gfx::PointI place) const { return place.x + place.y * columns_; }
    /// As if the cell held `kind`.
    int lineThrough(int index, gfx::PointI direction, const std::string& kind) const;
    int runThrough(int index, gfx::PointI direction) const;

    int columns_;
    int rows_;
    gfx::PointF cellSize_;
    std::vector<CoffeeCell> cells_;
};

}  // namespace kestrel::game
