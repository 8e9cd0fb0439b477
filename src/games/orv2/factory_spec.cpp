/*
 * Builds the ChocolateSpec for this factory from a style and, separately, translates factory sound
 * events into this game's sound names. factorySpec reads the style's values with defaults and
 * limits, then setSecondGameArt adds the fixed art, layout and behaviour. That step comes last
 * because it uses the tray count and the two names read before.
 */
#include "games/orv2/factory_spec.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>

#include "base/format.h"
#include "base/numbers.h"
#include "ui/style.h"
#include "ui/style_values.h"

namespace kestrel::game::orv2 {
namespace {

constexpr int kMaxColorCount = 255;
constexpr int kMaxBonusCount = 255;
constexpr int kMaxRecipeCount = 16;
constexpr double kIngredientRateMs = 350;

// Pairs each style key with the field it fills, so another plain number needs only a row here. A
// key that the style lacks leaves the field as it was.
constexpr std::pair<const char*, double ChocolateSpec::*> kNumberKeys[] = {
    {"conveyortime", &ChocolateSpec::conveyorTimeMs},
    {"producttime", &ChocolateSpec::productTimeMs},
    {"traycycle", &ChocolateSpec::trayTimeMs},
    {"trayEnd", &ChocolateSpec::trayEnd},
    {"speedup", &ChocolateSpec::speedup},
    {"maxspeed", &ChocolateSpec::maxSpeed},
    {"flytime", &ChocolateSpec::gunSpeedMs},
    {"bonusflytime", &ChocolateSpec::ringSpeedMs},
};

// The length is also the miss limit: factoryPerformance gives -1 from the eighth miss on.
constexpr gfx::PointF kMissPoints[] = {{631, 136}, {670, 136}, {709, 136}, {748, 136},
                                       {631, 175}, {670, 175}, {709, 175}, {748, 175}};

// A missing table and a missing name both give an empty string, which setSecondGameArt takes as no
// machine or no product picture.
std::string nameIn(const ui::Style& style, const char* key) {
    const std::unique_ptr<ui::Style> table = style.child(key);
    return table ? table->string("name").value_or("") : "";
}

/// Each ingredient as often as the recipe asks, by name.
std::vector<std::string> readRecipe(const ui::Style& style) {
    std::map<std::string, int> counts;
    const std::unique_ptr<ui::Style> product = style.child("product");
    const std::unique_ptr<ui::Style> recipe = product ? product->child("recipe") : nullptr;
    if (recipe) {
        recipe->forEachNumber([&](std::string_view name, double count) {
            // Counts are rounded and held to 0 to 16, so -3 drops the ingredient and 20 becomes
            // 16.
            counts[std::string(name)] = std::clamp(saturatingRound(count), 0, kMaxRecipeCount);
        });
    }
    std::vector<std::string> list;
    // The map orders the list by name, whatever order the style has: b = 2 and a = 1 give a, b, b.
    for (const auto& [name, count] : counts) list.insert(list.end(), static_cast<std::size_t>(count), name);
    return list;
}

void setSecondGameArt(ChocolateSpec& spec, const std::string& typeName, const std::string& productName) {
    spec.missPoints.assign(std::begin(kMissPoints), std::end(kMissPoints));
    spec.missMarkerImage = "image/missed_ingredient";
    spec.scoreWindow = "counter";
    spec.timeWindow = "timer";
    spec.countdownWindow = "countdown";
    spec.gunCursor = "image/gun_aimer";
    spec.normalCursor = "image/cursor";
    spec.showTimeAtReset = true;
    spec.pauseGameAudio = false;
    spec.missHalvesSpeedup = true;
    spec.missScale = 1.0F;
    spec.appearance.clear();
    // Without a product name the list stays empty, as the image name would lack its middle part.
    if (!productName.empty()) spec.appearance.push_back({"item/" + productName + "_big", {}});
    spec.machineImage = "image/machine_" + typeName;

    spec.itemPrefix = "item/";
    spec.ringImage = "image/trayring";
    spec.rainbowRingImage.clear();
    spec.plateImage = "image/plate";
    spec.poleImage = "image/pole";
    spec.trayImage = "image/tray";
    spec.gunSheet = "image/gun_shoot.xml";
    spec.gunBaseImage = "image/gun_base";
    spec.sparkleSheet = "image/powerup.xml";
    spec.boxOpenImage = "image/large_crate_open";
    spec.boxMaskImage = "image/large_crate_front";
    spec.boxClosedImage = "image/large_crate";
    spec.fingerImage = "image/factory_finger";

    spec.gunAngleOffset = 180;
    spec.pistons = false;
    // An empty type leaves only a bare prefix in machineImage, so the machine is hidden.
    spec.showMachine = !typeName.empty();
    spec.stackFingers = false;
    spec.showBox = true;
    spec.showTimerFace = false;
    spec.templatePos = gfx::PointF{0, 0};
    spec.pulleys = true;
    spec.productScale = 1.0F;
    spec.boxProductPos = {0, 0};
    spec.catchRadius = 76.69F;
    spec.unboundedShots = true;
    spec.snatchOnWrap = true;
    spec.fingerCycleMs = 600;
    spec.productsUnspaced = true;
    spec.fullBonusStaggerMs = 80;
    spec.flyProducts = true;
    spec.softWindDown = true;
    spec.colorSoundsOnlyForColors = true;
    // Relies on factorySpec having read and limited trayCount already.
    spec.copiesPerEntry = spec.trayCount;
    spec.machinePos = {690, 299};
    spec.upperFingerPos = {-78, -76};
    spec.lowerFingerPos = {-78, 74};
    spec.upperFingerAngle = 135;
    spec.lowerFingerAngle = 45;
    spec.boxOffset = {0, -23};
    spec.trayText = true;
}

struct RenamedSound {
    std::string_view factory;
    std::string_view game;
};

// These whole names are tried before the numbered ones. "ingredient_failure_factory shutdown"
// needs that: it also begins with the numbered prefix "ingredient_failure_", where its tail
// without digits would give no sound.
constexpr RenamedSound kRenamedSounds[] = {
    {"clock_tick", "countdown_tick"},
    {"start_bell", "minigame_starting_bell"},
    {"whistle", "warning_bell"},
    {"launch", "minigame_load_launch"},
    {"snatch", "factory_snatch"},
    {"ingredient_complete", "template_complete"},
    {"ingredient_complete_colormatch", "colormatch_complete"},
    {"ingredient_complete_full_bonus", "powerup"},
    {"chocolate_counted", "template_success"},
    {"ingredient_failure_factory shutdown", "factory_shut_down"},
};

struct NumberedSound {
    std::string_view prefix;
    const char* pattern;
};

constexpr NumberedSound kNumberedSounds[] = {
    {"ingredient_success_", "ingredient_success_%02d"},
    {"ingredient_color_match_", "color_match_%d"},
    {"ingredient_failure_", "ingredient_failure_%02d"},
};

// Keeps the number at 999 or less, so parsing it into an int cannot overflow.
constexpr std::size_t kMostDigits = 3;

}  // namespace

ChocolateSpec factorySpec(const ui::Style& style) {
    ChocolateSpec spec;
    spec.warnOnMiss = style.boolean("warn").value_or(false);
    spec.countdownMs = ui::readInt(style, "countdown", 2400);
    spec.gameTimeMs = ui::readInt(style, "starttime", 60000);
    const std::string typeName = nameIn(style, "type");
    const std::string productName = nameIn(style, "product");
    spec.recipe = readRecipe(style);
    // At least 1 even when the style says 0; FactoryGame reads that 0 itself to turn colour mode
    // off.
    spec.colorCount = std::clamp(ui::readInt(style, "colorcount", 2), 1, kMaxColorCount);
    spec.rainbow = false;
    spec.conveyorPath = readFactoryPath(style, "ingredientpath");
    spec.productPath = readFactoryPath(style, "productpath");
    spec.trayPath = readFactoryPath(style, "traypath");
    // These two defaults must come before the loop, which keeps them only when the style has no
    // value; set later, they would overwrite the style.
    spec.productTimeMs = 2000;
    spec.gunSpeedMs = 500;
    for (const auto& [key, field] : kNumberKeys) spec.*field = style.number(key).value_or(spec.*field);
    const double rate = style.number("ingredientrate").value_or(kIngredientRateMs);
    // The spacing is the share of the conveyor time between two ingredients: 350 ms on a 7000 ms
    // conveyor gives 0.05. It follows the loop because conveyortime is read there, and a time of 0
    // or less keeps the spec's own spacing.
    if (spec.conveyorTimeMs > 0) spec.spacing = rate / spec.conveyorTimeMs;
    spec.trayCount = std::clamp(ui::readInt(style, "traycount", 7), 0, ChocolateSpec::kMaxTrays);
    // Without the key the spec's own bonus count stands.
    if (const auto bonus = style.number("bonuscount")) {
        spec.bonusCount = std::clamp(saturatingRound(*bonus), 0, kMaxBonusCount);
    }
    setSecondGameArt(spec, typeName, productName);
    return spec;
}

std::string factorySoundName(std::string_view event) {
    for (const RenamedSound& sound : kRenamedSounds) {
        if (sound.factory == event) return std::string(sound.game);
    }
    for (const NumberedSound& sound : kNumberedSounds) {
        // A bare prefix without a number does not match and ends as an empty name.
        if (event.size() <= sound.prefix.size() || !event.starts_with(sound.prefix)) continue;
        const std::string_view digits = event.substr(sound.prefix.size());
        if (digits.size() > kMostDigits || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
            return "";
        }
        int value = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The pattern sets the padding: "ingredient_success_7" becomes "ingredient_success_07",
        // but "ingredient_color_match_7" becomes "color_match_7".
        return format(sound.pattern, value);
    }
    return "";
}

}  // namespace kestrel::game::orv2
