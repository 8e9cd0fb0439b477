/*
 * Turns a style into the settings of a coffee factory. The general factory settings are read
 * first, then the numbers from a table of keys, then the lists, paths and the grid. For the
 * table's numbers and the grid's values, a missing key leaves the default in the spec.
 */
#include "game/factory/coffee_spec.h"

#include <algorithm>
#include <utility>

#include "ui/style_values.h"

namespace kestrel::game {
namespace {

// Bounds the grid at 64 by 64, or 4096 cells.
constexpr int kMaxGridSide = 64;

// Pairs each key with the member it fills. Another setting of type double needs just a row here
// and its default in the struct.
constexpr std::pair<const char*, double CoffeeSpec::*> kNumberKeys[] = {
    {"speedup", &CoffeeSpec::speedup},
    {"maxspeed", &CoffeeSpec::maxSpeed},
    {"gridspeed", &CoffeeSpec::rowTimeMs},
    {"gunspeed", &CoffeeSpec::gunSpeedMs},
    {"conveyortime", &CoffeeSpec::conveyorTimeMs},
    {"producttime", &CoffeeSpec::productTimeMs},
    {"productspacing", &CoffeeSpec::productSpacingMs},
};

std::vector<int> readMatchBonus(const ui::Style& style) {
    std::vector<int> points;
    ui::forEachListed(style, "matchBonus", [&](const ui::Style& list, int index) {
        // An entry that is no number counts as 0 and is not skipped, so the entries after it keep
        // their group size.
        points.push_back(saturate(list.numberAt(index).value_or(0)));
    });
    return points;
}

gfx::PointF readPoint(const ui::Style& style, const char* key) {
    const auto xy = style.numbers(key, 2, 0);
    return xy ? gfx::PointF{static_cast<float>(xy->front()), static_cast<float>(xy->back())} : gfx::PointF{};
}

}  // namespace

// With the bonuses 10, 30, 60, a group of 2 earns 30 and a group of 5 earns 60. A size of 0 or an
// empty list earns 0.
int CoffeeSpec::pointsForGroup(std::size_t size) const {
    const std::size_t entries = std::min(size, matchBonus.size());
    return entries > 0 ? matchBonus[entries - 1] : 0;
}

CoffeeSpec readCoffeeSpec(const ui::Style& style) {
    CoffeeSpec spec{readFactorySettings(style)};
    for (const auto& [key, field] : kNumberKeys) spec.*field = style.number(key).value_or(spec.*field);
    spec.recipe = readFactoryRecipe(style);
    spec.matchBonus = readMatchBonus(style);
    spec.conveyorPath = readFactoryPath(style, "conveyorpath");
    spec.spacing = readConveyorSpacing(style);
    spec.colorCount = readColorCount(style);
    spec.productPath = readFactoryPath(style, "productpath");
    spec.appearance = readProductAppearance(style);
    spec.bottomHood = readPoint(style, "bottom_hood");
    spec.topHood = readPoint(style, "top_hood");
    // At least 1, because the grid divides by its column count to find a cell's place.
    spec.columns = std::clamp(ui::readInt(style, "columns", spec.columns), 1, kMaxGridSide);
    spec.rows = std::clamp(ui::readInt(style, "rows", spec.rows), 1, kMaxGridSide);
    spec.gridOrigin = {ui::readFloat(style, "gridx", spec.gridOrigin.x),
                       ui::readFloat(style, "gridy", spec.gridOrigin.y)};
    spec.cellSize = {ui::readFloat(style, "griddx", spec.cellSize.x), ui::readFloat(style, "griddy", spec.cellSize.y)};
    return spec;
}

}  // namespace kestrel::game
