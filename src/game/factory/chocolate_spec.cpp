/*
 * Fills a ChocolateSpec from a window's style. The base settings come first, then the plain
 * numbers from a table, then the fields that need a reader of their own.
 */
#include "game/factory/chocolate_spec.h"

#include <algorithm>
#include <utility>

#include "ui/style_values.h"

namespace kestrel::game {
namespace {

// Pairs each style key with the field it sets, so another plain number needs only a new row. Only
// double fields fit.
constexpr std::pair<const char*, double ChocolateSpec::*> kNumberKeys[] = {
    {"conveyortime", &ChocolateSpec::conveyorTimeMs},
    {"producttime", &ChocolateSpec::productTimeMs},
    {"speedup", &ChocolateSpec::speedup},
    {"maxspeed", &ChocolateSpec::maxSpeed},
    {"traytime", &ChocolateSpec::trayTimeMs},
    {"trayend", &ChocolateSpec::trayEnd},
    {"gunspeed", &ChocolateSpec::gunSpeedMs},
    {"ringspeed", &ChocolateSpec::ringSpeedMs},
};

}  // namespace

ChocolateSpec readChocolateSpec(const ui::Style& style) {
    ChocolateSpec spec{readFactorySettings(style)};
    // A missing key falls back on the field itself, which keeps its default.
    for (const auto& [key, field] : kNumberKeys) spec.*field = style.number(key).value_or(spec.*field);
    spec.recipe = readFactoryRecipe(style);
    spec.colorCount = readColorCount(style);
    spec.rainbow = style.boolean("rainbow").value_or(false);
    spec.conveyorPath = readFactoryPath(style, "conveyorpath");
    spec.spacing = readConveyorSpacing(style);
    spec.productPath = readFactoryPath(style, "productpath");
    spec.appearance = readProductAppearance(style);
    spec.trayPath = readFactoryPath(style, "traypath");
    // A count of 100 becomes 64, and -3 becomes 0.
    spec.trayCount = std::clamp(ui::readInt(style, "traycount", spec.trayCount), 0, ChocolateSpec::kMaxTrays);
    spec.machineImage = style.string("machine").value_or("");

    spec.recycler = style.boolean("recycler").value_or(false);
    spec.hasRecyclerPath = style.child("recyclerpath") != nullptr;
    // Without the path, its time and loop keep their defaults, whatever `recycler` says.
    if (spec.hasRecyclerPath) {
        spec.recyclerTimeMs = style.number("recyclertime").value_or(spec.recyclerTimeMs);
        spec.recyclerPath = readFactoryPath(style, "recyclerpath");
    }
    return spec;
}

}  // namespace kestrel::game
