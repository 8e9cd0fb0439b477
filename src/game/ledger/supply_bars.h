#pragma once

#include <span>
#include <vector>

#include "gfx/geometry.h"

namespace kestrel::game {

/// A production display is divided into this many slots, one for each ingredient that it can show.
inline constexpr int kSupplySlots = 6;

/// How much of one ingredient is in store, in the display's coordinates.
struct SupplyBar {
    /// Empty when there is nothing to draw.
    gfx::RectI rect;
    gfx::Color color;
    /// Of the slot, where the ingredient's icon goes.
    float centreX = 0;
};

float supplySlotWidth(int windowWidth);

/// The bars stand on `ingredientY`, side by side in the middle of the window. A higher rank needs more to fill one.
std::vector<SupplyBar> supplyBars(std::span<const double> supplies, int rank, int windowWidth, int ingredientY,
                                  int barHeight);

}  // namespace kestrel::game
