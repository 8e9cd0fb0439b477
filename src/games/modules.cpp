/*
 * Chooses the game module that runs a folder of assets. A forced id is tried first, then the
 * modules' own detection with the `game` setting, and last the default. Whichever path decides
 * also writes `reason`, so the caller can report why.
 */
#include "games/modules.h"

#include "assets/settings.h"
#include "games/orv1/module.h"
#include "games/orv2/module.h"
#include "games/orv3/module.h"
#include "games/zephyr/module.h"

namespace kestrel::app {
namespace {

std::string gameSetting(const assets::AssetStore& assets) {
    std::string game;
    for (const auto& [name, value] : assets::loadSettings(assets)) {
        // The loop does not stop at a match, so the last `game` entry wins. Without one the result
        // is empty.
        if (name == "game") game = value;
    }
    return game;
}

}  // namespace

std::span<const script::GameModule* const> gameModules() {
    // Static storage keeps the array alive behind the returned span. The order also sets priority
    // in detection, and the first entry is the fallback.
    static const script::GameModule* const modules[] = {
        &games::orv3::module(),
        &games::orv2::module(),
        &games::orv1::module(),
        &games::zephyr::module(),
    };
    return modules;
}

const script::GameModule* findGameModule(std::string_view id) {
    for (const script::GameModule* module : gameModules()) {
        if (module->info().id == id) return module;
    }
    return nullptr;
}

const script::GameModule* recogniseGame(const assets::AssetStore& assets, std::string& reason) {
    const std::string game = gameSetting(assets);
    for (const script::GameModule* module : gameModules()) {
        if (module->detect(assets, game, reason)) return module;
    }
    // Replaces anything a module left in `reason`, and tells a settings file with an unknown game
    // from a missing file.
    reason = assets.exists("settings.xml") ? "WARNING: settings.xml game='" + game +
                                                 "' is not recognised, assuming Orvanti 3 (use --game to override)"
                                           : "no settings.xml";
    return nullptr;
}

const script::GameModule& detectGame(const assets::AssetStore& assets, std::string_view forcedId, std::string& reason) {
    // An id that matches no module falls through to detection, and `reason` then tells what
    // detection found.
    if (const script::GameModule* forced = findGameModule(forcedId)) {
        reason = "--game " + forced->info().id;
        return *forced;
    }
    const script::GameModule* module = recogniseGame(assets, reason);
    return module ? *module : *gameModules().front();
}

}  // namespace kestrel::app
