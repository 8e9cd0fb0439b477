/*
 * Reads the parts of a style that factories have in common: times, paths, recipe, conveyor and
 * product picture. Each reader stands alone, and falls back to a default or an empty result when
 * its key is missing.
 */
#include "game/factory/factory_settings.h"

#include <algorithm>

#include "ui/style_values.h"

namespace kestrel::game {
namespace {

constexpr int kMaxColorCount = 255;
constexpr int kDefaultConveyorCount = 5;

}  // namespace

FactorySettings readFactorySettings(const ui::Style& style) {
    // Starts from the struct's defaults; fields without a key here, such as the window names and
    // cursors, keep them.
    FactorySettings settings;
    settings.warnOnMiss = style.boolean("warnOnMiss").value_or(settings.warnOnMiss);
    settings.countdownMs = ui::readInt(style, "countdowntime", settings.countdownMs);
    settings.gameTimeMs = ui::readInt(style, "gametime", settings.gameTimeMs);
    settings.warnTimeMs = ui::readInt(style, "warntime", settings.warnTimeMs);
    settings.missPoints = ui::readPoints(style, "missed");
    return settings;
}

gfx::BezierPath readFactoryPath(const ui::Style& style, const char* key) {
    return gfx::BezierPath(ui::readPoints(style, key));
}

std::vector<std::string> readFactoryRecipe(const ui::Style& style) {
    std::vector<std::string> recipe;
    ui::forEachListed(style, "recipe", [&](const ui::Style& list, int index) {
        // Entries that are no text are left out, so the recipe can be shorter than the list.
        if (auto name = list.stringAt(index)) recipe.push_back(std::move(*name));
    });
    return recipe;
}

int readColorCount(const ui::Style& style) {
    return std::clamp(ui::readInt(style, "colorcount", 1), 0, kMaxColorCount);
}

double readConveyorSpacing(const ui::Style& style) {
    // A count of 5 gives a spacing of 0.2. Zero and negative counts are taken as 1, which avoids
    // dividing by zero.
    return 1.0 / std::max(ui::readInt(style, "conveyorcount", kDefaultConveyorCount), 1);
}

std::vector<ItemLayer> readProductAppearance(const ui::Style& style) {
    const std::unique_ptr<ui::Style> item = style.child("appearance");
    return item ? readItemLayers(*item) : std::vector<ItemLayer>();
}

}  // namespace kestrel::game
