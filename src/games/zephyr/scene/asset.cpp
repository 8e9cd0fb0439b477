/*
 * Reads the states of an asset from a style table and loads a state's image when asked. load turns
 * each entry into a record kept by state name, findState hands that record out, and loadImage
 * fills it with a sprite sheet or a texture. Each record is tried once, whether or not the image
 * loads.
 */
#include "games/zephyr/scene/asset.h"

#include <string_view>
#include <vector>

#include "base/log.h"
#include "gfx/sprite_sheet_cache.h"
#include "gfx/texture_cache.h"
#include "script/script_context.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {
namespace {

constexpr std::string_view kAssetsPrefix = "assets/";

/// The path as written, then without a leading "assets/".
std::vector<std::string> candidates(const std::string& path) {
    std::vector<std::string> paths{path};
    if (path.starts_with(kAssetsPrefix)) paths.push_back(path.substr(kAssetsPrefix.size()));
    return paths;
}

VAssetState readState(const StyleChain& chain, const std::string& baseDir) {
    VAssetState record;
    record.name = chain.getString("state", "default", 0);
    std::optional<std::string> file = chain.primary->string("file");
    // The file is sought only in the two tables of this chain, the primary one first. Without a
    // file the record returns early and load skips it.
    if (!file && chain.secondary) file = chain.secondary->string("file");
    if (!file || file->empty()) return record;
    record.file = baseDir + *file;
    const std::string mask = chain.getString("mask", {}, 0);
    if (!mask.empty()) record.mask = baseDir + mask;
    record.anim = chain.getBool("anim", true, 2);
    const std::optional<double> regX = chain.lookupNumber("regX", 1);
    const std::optional<double> regY = chain.lookupNumber("regY", 1);
    // One coordinate is enough and the other becomes 0: regX 12 alone gives the point 12, 0.
    if (regX || regY) {
        record.hasReg = true;
        record.regX = static_cast<float>(regX.value_or(0));
        record.regY = static_cast<float>(regY.value_or(0));
    }
    record.base = chain.getInt("base", 0, 1);
    record.layer = chain.getInt("layer", VAssetState::kUnsetLayer, 3);
    record.play = chain.getString("play", {}, 1);
    return record;
}

}  // namespace

void VAsset::load(const StyleChain& chain) {
    const std::string baseDir = chain.getString("baseDir", {}, -1);
    const int count = chain.primary->size();
    // Entries count from 1, so the last index is count itself.
    for (int index = 1; index <= count; ++index) {
        const std::unique_ptr<ui::Style> entry = chain.primary->childAt(index);
        if (!entry) continue;
        const ChainLevel level(*entry, &chain);
        VAssetState record = readState(level.chain(), baseDir);
        if (record.file.empty()) continue;
        // Copied because the record is moved in the next call. A later entry with the same name
        // replaces the earlier one, and entries that give no state are all "default".
        const std::string key = record.name;
        states.insert_or_assign(key, std::move(record));
    }
}

VAssetState* VAsset::findState(const std::string& stateName) {
    const auto found = states.find(stateName);
    return found == states.end() ? nullptr : &found->second;
}

void VAsset::loadImage(const std::string& assetName, VAssetState& record, script::ScriptContext& context) {
    if (record.tried) return;
    // Set before the attempt, so a failed image is not sought again at each call.
    record.tried = true;
    const std::vector<std::string> paths = candidates(record.file);
    // An empty mask still gives one empty candidate, so the inner loop runs for images without a
    // mask.
    const std::vector<std::string> masks = candidates(record.mask);
    gfx::SpriteSheetCache* sheets = context.windows.sheets;
    gfx::TextureCache* textures = context.windows.textures;
    for (const std::string& path : paths) {
        for (const std::string& mask : masks) {
            // The first pair that loads wins; the break ends only the inner loop, and this test
            // stops the remaining paths too.
            if (record.sheet || record.texture) break;
            if (record.anim && sheets) record.sheet = sheets->loadSheet(path, {}, mask);
            if (!record.anim && textures) record.texture = textures->loadTexture(path, mask);
        }
    }
    if (record.sheet || record.texture) return;
    if (context.onceKeys.first("zephyr-asset-" + record.file) && (sheets || textures)) {
        context.log.log("[zephyr] asset " + assetName + "/" + record.name + ": '" + record.file + "' did not load");
    }
}

}  // namespace kestrel::games::zephyr
