/*
 * Sorts picture names into four layers and keeps a chosen index for each. The lists can be
 * replaced while the indices stay, so reading a choice checks it against the current list, whereas
 * choosing wraps the index into it.
 */
#include "game/minigames/recipe_design.h"

#include <iterator>

#include "assets/asset_path.h"
#include "base/text.h"

namespace kestrel::game {
namespace {

constexpr std::string_view kFolderPrefix = "custom/";
constexpr std::string_view kExtension = ".png";

}  // namespace

std::string RecipeDesign::folderOf(std::string_view type) {
    return std::string(kFolderPrefix) + asciiLower(type);
}

void RecipeDesign::setOptions(std::string_view type, const std::vector<std::string>& files) {
    for (Layer& layer : layers_) layer.options.clear();
    for (const std::string& file : files) addOption(assets::normalizePath(file));

    // The empty option goes in last, after the pictures. Layer 0 gets none, and layer 2 gets none
    // for a beverage.
    layers_[1].options.emplace_back();
    if (!equalsIgnoreCase(type, "beverage")) layers_[2].options.emplace_back();
    layers_[3].options.emplace_back();
}

void RecipeDesign::addOption(std::string_view file) {
    if (!file.ends_with(kExtension) || file.find("_highlight") != std::string_view::npos) return;
    file.remove_suffix(kExtension.size());
    int number = 0;
    for (Layer& layer : layers_) {
        // File names count layers from 1, so "layer1" goes to index 0. The first match wins.
        if (file.find("layer" + std::to_string(++number)) == std::string_view::npos) continue;
        layer.options.emplace_back(file);
        return;
    }
}

const RecipeDesign::Layer& RecipeDesign::at(int layer) const {
    return layer >= 0 && layer < kLayerCount ? layers_[static_cast<std::size_t>(layer)] : noLayer_;
}

bool RecipeDesign::choose(int layer, int index) {
    const int count = static_cast<int>(options(layer).size());
    if (count == 0) return false;
    // Adding the count handles negative remainders: with 5 options, -1 gives 4 and 7 gives 2.
    layers_[static_cast<std::size_t>(layer)].chosen = (count + index % count) % count;
    return true;
}

std::string RecipeDesign::chosenImage(int layer) const {
    const auto& [images, chosen] = at(layer);
    return chosen < std::ssize(images) ? images[static_cast<std::size_t>(chosen)] : std::string();
}

std::string RecipeDesign::appearanceName(int layer) const {
    // Erasing from position 0 is valid on an empty name too, so no picture stays empty.
    return chosenImage(layer).erase(0, kFolderPrefix.size());
}

}  // namespace kestrel::game
