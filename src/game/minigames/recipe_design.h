#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::game {

/// The look of a new product: for each of its layers, the pictures on offer and the one that is chosen.
/// Layers count from 0; one that does not exist has no options.
class RecipeDesign {
public:
    static constexpr int kLayerCount = 4;

    /// The folder of a product type's pictures.
    static std::string folderOf(std::string_view type);

    /// Sorts the asset names of that folder into the layers. The chosen indices stay, even beyond the new lists.
    void setOptions(std::string_view type, const std::vector<std::string>& files);
    /// Asset names without their extension; the empty one stands for no picture.
    const std::vector<std::string>& options(int layer) const { return at(layer).options; }

    /// An index beyond either end wraps around. False, and nothing changes, for a layer without options.
    bool choose(int layer, int index);
    int chosenIndex(int layer) const { return at(layer).chosen; }
    /// Empty for no picture.
    std::string chosenImage(int layer) const;
    /// The same as an item's appearance names it, which is without "custom/".
    std::string appearanceName(int layer) const;

private:
    struct Layer {
        std::vector<std::string> options;
        int chosen = 0;
    };

    const Layer& at(int layer) const;
    void addOption(std::string_view file);

    std::array<Layer, kLayerCount> layers_;
    Layer noLayer_;
};

}  // namespace kestrel::game
