#pragma once

#include <string>
#include <vector>

#include "game/scene/item_layers.h"
#include "gfx/bezier_path.h"

namespace kestrel::game {

/// What every factory minigame is set up with.
struct FactorySettings {
    /// The first miss pauses the game with a hint.
    bool warnOnMiss = false;
    int countdownMs = 3000;
    int gameTimeMs = 60000;
    /// The time left when the whistle sounds.
    int warnTimeMs = 8000;
    /// Where lost ingredients are parked. The factory shuts down when the last one is taken; without any, never.
    std::vector<gfx::PointF> missPoints;
    /// Put behind each parked ingredient, when there is one.
    std::string missMarkerImage;
    /// The names of the text windows inside the factory.
    std::string scoreWindow = "score";
    std::string timeWindow = "time";
    std::string countdownWindow = "countdown";
    std::string gunCursor = "cursor/gun_aimer";
    std::string normalCursor = "cursor/cursor";
    /// The clock shows the game time before the start, and is rounded down while it runs.
    bool showTimeAtReset = false;
    bool pauseGameAudio = true;
    /// A miss halves what the game has gained in speed, not the speed, and its sounds are numbered from 2.
    bool missHalvesSpeedup = false;
    /// Of a parked ingredient.
    float missScale = 0.6F;
};

FactorySettings readFactorySettings(const ui::Style& style);

/// From the list of points under `key`; empty without one.
gfx::BezierPath readFactoryPath(const ui::Style& style, const char* key);

/// The texts of the list "recipe".
std::vector<std::string> readFactoryRecipe(const ui::Style& style);

/// "colorcount", from 0 to 255.
int readColorCount(const ui::Style& style);

/// The share of the conveyor between two ingredients, from "conveyorcount".
double readConveyorSpacing(const ui::Style& style);

/// The picture of the item under "appearance".
std::vector<ItemLayer> readProductAppearance(const ui::Style& style);

}  // namespace kestrel::game
