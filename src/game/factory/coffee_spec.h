#pragma once

#include <string>
#include <vector>

#include "game/factory/factory_settings.h"

namespace kestrel::game {

/// The settings of a coffee factory. Times are for speed 1.
struct CoffeeSpec : FactorySettings {
    std::vector<std::string> recipe;
    /// The points for a group of one ingredient, of two, and so on; the last entry serves all larger groups.
    std::vector<int> matchBonus;
    /// Each match multiplies the speed by this.
    double speedup = 1.1;
    double maxSpeed = 8;
    /// For the grid to move down by one row.
    double rowTimeMs = 3000;
    /// For a shot to cover `kShotRangePx`.
    double gunSpeedMs = 250;

    /// Ends at the gun.
    gfx::BezierPath conveyorPath;
    double conveyorTimeMs = 1200;
    /// The share of the conveyor between two ingredients.
    double spacing = 0.2;
    int colorCount = 1;

    gfx::BezierPath productPath;
    double productTimeMs = 3000;
    /// The least time between two cases.
    double productSpacingMs = 1000;
    std::vector<ItemLayer> appearance;

    gfx::PointF bottomHood;
    gfx::PointF topHood;
    int columns = 9;
    int rows = 9;
    /// The grid's top-left corner before it has moved.
    gfx::PointF gridOrigin{10, 10};
    gfx::PointF cellSize{50, 50};

    int pointsForGroup(std::size_t size) const;
};

CoffeeSpec readCoffeeSpec(const ui::Style& style);

}  // namespace kestrel::game
