/*
 * Works out which known game, if any, a folder on disk holds. A candidate folder is mounted as an
 * asset tree, the game modules are asked whether one of them claims it, and that module's profile
 * leads to a row of `games::kEditions`. The result is a variant with its root, a problem told to
 * the player, or neither, which the public check turns into a general message.
 */
#include "app/library/folder_check.h"

#include <algorithm>

#include "assets/asset_store.h"
#include "assets/directory_source.h"
#include "base/paths.h"
#include "games/modules.h"

namespace kestrel::app {
namespace {

const GameVariant* variantWith(std::string_view GameVariant::*column, std::string_view value) {
    const GameVariant* row = std::ranges::find(games::kEditions, value, column);
    return row == std::end(games::kEditions) ? nullptr : row;
}

/// Neither a variant nor a problem when no game claims the tree.
FolderCheck checkTree(const assets::AssetStore& tree) {
    if (!tree.errorText().empty()) return {.problem = "The game's files cannot be read: " + tree.errorText()};
    std::string reason;
    const script::GameModule* module = recogniseGame(tree, reason);
    if (!module) return {};

    const GameVariant* variant = variantWith(&GameVariant::profileId, module->profileId(tree));
    const std::string& mainScript = module->info().mainScript;
    // Being recognised is not enough: without its main script the tree yields a problem and no
    // variant.
    if (tree.exists(mainScript)) return {variant, tree.root()};
    return {.problem = "That copy of " + std::string(variant->shortTitle) + " lacks " + mainScript + "."};
}

FolderCheck checkAssetsFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    if (!is_directory(folder, ignored)) return {};
    const assets::AssetStore probe(utf8Path(folder), {}, assets::MountMode::Probe);
    FolderCheck check = checkTree(probe);
    // The spin-off is known by files that a probe does not see.
    const bool unclaimed = !check.variant && check.problem.empty();
    // The full mount is made just for a tree that has the spin-off's main script, so another
    // unclaimed folder costs no more than the probe.
    if (unclaimed && probe.exists(findGameModule(games::kZephyr.gameId)->info().mainScript)) {
        return checkTree(assets::AssetStore(probe.root()));
    }
    return check;
}

}  // namespace

const GameVariant* findVariant(std::string_view id) {
    return variantWith(&GameVariant::variantId, id);
}

FolderCheck checkGameFolder(const std::string& folder, const GameVariant* wanted) {
    std::string problem;
    for (const std::filesystem::path& place : {assets::childInAnyCase(hostPath(folder), "assets"), hostPath(folder)}) {
        FolderCheck check = checkAssetsFolder(place);
        if (check.variant && (!wanted || check.variant == wanted)) return check;
        if (check.variant) {
            check.problem = "That folder holds " + std::string(check.variant->shortTitle) + ", not " +
                            std::string(wanted->shortTitle) + ".";
        }
        // The first problem wins: if `assets` lacks its main script and the folder itself holds
        // nothing, the player hears about the script.
        if (problem.empty()) problem = check.problem;
    }
    if (problem.empty()) problem = "No supported game is there. Pick the install folder, the one containing 'assets'.";
    return {.problem = problem};
}

}  // namespace kestrel::app
