/*
 * Tests the designer window, which shows each layer's choice in bitmaps found by name: a small
 * option and a larger display, each with a highlight. The fixture writes the pictures first, then
 * opens the window and sets the type, which is when the options are collected. SetLayer and
 * RandomDesign then change the choice, and the tests read back the bitmaps or the Lua side.
 */
#include <set>

#include "minigame_fixture.h"
#include "ui/widgets/bitmap_window.h"

namespace kestrel::game {
namespace {

class RecipeDesignerTest : public test::MinigameFixture {
protected:
    RecipeDesignerTest() {
        for (const char* image : {"layer1_a", "layer1_a_highlight", "layer1_b", "layer2_a", "layer2_b", "layer3_a"}) {
            addImage(std::string("custom/bar/") + image, 40, 20);
        }
        // The display bitmaps sit one level deeper than the options, so they must be found among
        // nested windows too. option_layer1 is deliberately a plain window.
        open(R"(RecipeDesigner{name='designer', w=300, h=300,
            Bitmap{name='option_layer0'}, Bitmap{name='option_highlight0'}, Window{name='option_layer1'},
            Window{BitmapTint{name='display_layer0'}, Bitmap{name='display_highlight0'}, Bitmap{name='display_layer1'}}})");
        run("SetRecipeType('BAR')");
    }

    /// The image and the width, or "hidden".
    std::string shown(std::string_view name) {
        const auto& bitmap = window<ui::BitmapWindow>(name);
        return bitmap.isVisible() ? bitmap.imageName() + " " + std::to_string(bitmap.rect.w) : "hidden";
    }
};

TEST_F(RecipeDesignerTest, ShowsTheChosenPictureAndItsHighlightAtTwoSizes) {
    // Layers 2 to 4 count one option more than they have pictures, which is the choice of none.
    EXPECT_EQ(window("designer").describe(), " layer1=0/2 layer2=0/3 layer3=0/2 layer4=0/1");
    // A layer that is not a number is taken as 0, and index 2 wraps to 0 among two options.
    EXPECT_EQ(eval("SetLayer(0/0, 2)"), "0");
    EXPECT_EQ(shown("option_layer0"), "custom/bar/layer1_a 20");
    EXPECT_EQ(shown("option_highlight0"), "custom/bar/layer1_a_highlight 20");
    EXPECT_EQ(shown("display_layer0"), "custom/bar/layer1_a 40");
    EXPECT_EQ(shown("display_highlight0"), "custom/bar/layer1_a_highlight 40");

    EXPECT_EQ(eval("SetLayer(0, 1), GetLayerImage(0), SetLayer(4, 1)"), "1, bar/layer1_b, 0");
    EXPECT_EQ(shown("display_layer0"), "custom/bar/layer1_b 40");
    // layer1_b has no highlight picture, so the one of layer1_a must not stay on show.
    EXPECT_EQ(shown("display_highlight0"), "hidden");

    // 1.7 is cut down to layer 1, and -1 wraps to the last of three options, which is none.
    EXPECT_EQ(eval("SetLayer(1.7, -1), GetLayerImage(1) == ''"), "2, true");
    EXPECT_EQ(shown("display_layer1"), "hidden");
    EXPECT_TRUE(window("option_layer1").isVisible()) << "it is no bitmap";
    run("SetLayer(1, 0)");
    EXPECT_EQ(shown("display_layer1"), "custom/bar/layer2_a 40");
}

TEST_F(RecipeDesignerTest, ARandomDesignSettlesLayerByLayer) {
    // Lua numbers the layers from 1 here. With another number, tints[layer] would be nil and the
    // addition an error.
    run("tints = {0, 0, 0, 0} function SetRecipeTint(layer, tint) tints[layer] = tints[layer] + 1 end RandomDesign()");
    EXPECT_EQ(timesSounded("randomize"), 1);
    std::set<std::string> seen[3];
    for (int tick = 0; tick < 25; ++tick) {
        frame(100);
        for (int layer = 0; layer < 3; ++layer) {
            seen[layer].insert(eval("GetLayerImage(" + std::to_string(layer) + ")"));
        }
    }
    // The layers stop one after another: the first after 10 changes, the last after 19, all within
    // the 25 ticks.
    EXPECT_EQ(eval("unpack(tints)"), "10, 15, 18, 19");
    EXPECT_EQ(seen[0], (std::set<std::string>{"bar/layer1_a", "bar/layer1_b"}));
    EXPECT_EQ(seen[1], (std::set<std::string>{"bar/layer2_b", ""}));
    EXPECT_EQ(seen[2], std::set<std::string>{"bar/layer3_a"});

    run("SetRecipeType('../none') RandomDesign()");
    frame(100);
    // The unknown type leaves the first layer without options, so it stays at 10. The others can
    // still choose none, and each gets one more tint.
    EXPECT_EQ(eval("unpack(tints)"), "10, 16, 19, 20") << "a layer without options is not tinted";
}

}  // namespace
}  // namespace kestrel::game
