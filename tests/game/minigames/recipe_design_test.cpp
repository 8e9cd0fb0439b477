/*
 * Tests how picture files become the options of four layers, and how an index picks one of them.
 * Names are compared after being put in lower case with forward slashes and without their ending,
 * and an empty name stands for leaving the layer out.
 */
#include "game/minigames/recipe_design.h"

#include <gtest/gtest.h>

#include <climits>

namespace kestrel::game {
namespace {

using Names = std::vector<std::string>;

TEST(RecipeDesign, SortsPicturesIntoLayersByTheirTags) {
    RecipeDesign design;
    design.setOptions("Bar", {"Custom\\Bar\\Layer1_B.PNG", "custom/bar/layer1_b_highlight.png", "custom/bar/layer2.jpg",
                              "custom/bar/layer2_layer1.png", "custom/bar/layer5.png", "custom/bar/x_layer4.png"});
    // The lowest tag decides, not the first in the name, so layer2_layer1 belongs to layer 0.
    // Highlights, the .jpg file and layer5 are not offered anywhere.
    EXPECT_EQ(design.options(0), (Names{"custom/bar/layer1_b", "custom/bar/layer2_layer1"}));
    EXPECT_EQ(design.options(1), Names{""});
    EXPECT_EQ(design.options(2), Names{""});
    EXPECT_EQ(design.options(3), (Names{"custom/bar/x_layer4", ""}));

    design.setOptions("Beverage", {});
    EXPECT_EQ(design.options(0), Names{});
    EXPECT_EQ(design.options(2), Names{}) << "a drink cannot do without its third layer";
    EXPECT_EQ(design.options(3), Names{""});
}

TEST(RecipeDesign, WrapsAnIndexAndKeepsItAcrossTypes) {
    RecipeDesign design;
    Names files;
    for (const char letter : {'a', 'b', 'c', 'd', 'e'}) {
        files.push_back(std::string("custom/bar/layer1") + letter + ".png");
    }
    design.setOptions("bar", files);

    // With five options, -1 becomes 4 and INT_MIN becomes 2. INT_MIN is listed because it has no
    // positive counterpart in an int. The last pair leaves index 4 for the checks that follow.
    const std::pair<int, int> cases[] = {{7, 2}, {-5, 0}, {INT_MIN, 2}, {INT_MAX, 2}, {-1, 4}};
    for (const auto& [index, chosen] : cases) {
        EXPECT_TRUE(design.choose(0, index));
        EXPECT_EQ(design.chosenIndex(0), chosen) << index;
    }
    EXPECT_EQ(design.appearanceName(0), "bar/layer1e");
    for (const int layer : {-1, 4}) {
        EXPECT_FALSE(design.choose(layer, 1));
        EXPECT_EQ(design.appearanceName(layer), "");
    }

    design.setOptions("cup", {"custom/cup/layer1.png"});
    EXPECT_EQ(design.chosenIndex(0), 4);
    // Index 4 is kept but lies beyond the single option of the new type, so there is no name to
    // give.
    EXPECT_EQ(design.appearanceName(0), "");
}

}  // namespace
}  // namespace kestrel::game
