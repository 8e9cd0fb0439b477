/*
 * Follows an item's pictures from a Lua table to drawn sprites. readItemLayers turns the table
 * into names with tints, and setItemLayers turns those into child sprites of a product through the
 * image cache, each with its highlight if there is one.
 */
#include "game/scene/item_layers.h"

#include <gtest/gtest.h>

#include "game/scene/sprite_image_cache.h"
#include "sdk/sprite/sprite.h"
#include "support/gfx/images.h"
#include "support/script/script_fixture.h"

namespace kestrel::game {
namespace {

class ItemLayers : public test::ScriptFixture, public testing::Test {};

TEST_F(ItemLayers, ComeFromTheAppearanceTheCodeOrTheName) {
    // A list in `appearance` beats `code`, which beats `name`, and an empty code counts as none. A
    // tint with two numbers gets blue 0 and alpha 1, while entries without a name are skipped.
    const std::pair<std::string, std::vector<ItemLayer>> cases[] = {
        {"{code='c', appearance={'a', {'b', 0.5, 0.25}, {}, true}}",
         {{"custom/a", {}}, {"custom/b", {0.5, 0.25, 0, 1}}}},
        {"{code='c', name='n'}", {{"items/c_big", {}}}},
        {"{code='', name='sea salt'}", {{"items/sea salt_big", {}}}},
        {"{'a'}", {{"custom/a", {}}}},
        {"{price=3}", {}},
    };
    start();
    for (const auto& [item, expected] : cases) {
        run("item = " + item);
        // The dummy layer shows that the callback ran: without it, an item that yields no layers
        // would pass even if nothing had been read.
        std::vector<ItemLayer> layers{{"unread", {}}};
        context.global("item").withStyle([&](const ui::Style& style) { layers = readItemLayers(style); });
        EXPECT_EQ(layers, expected) << item;
    }
}

TEST_F(ItemLayers, BecomeSpritesUnderTheirHighlights) {
    for (const char* file : {"a.png", "a_highlight.png", "lost_highlight.png"}) {
        assets.write(file, test::solidPng(8, 8));
    }
    SpriteImageCache images(manager, &context.log);
    sdk::Sprite product(0, "product");
    // The next call must replace these layers, not add to them. Both calls ask for the missing
    // 'lost', yet the log below holds one line.
    setItemLayers(product, {{"lost", {}}}, 1, images);
    setItemLayers(product, {{"a", {1, 0, 0, 1}}, {"lost", {}}}, 0.5, images);

    product.draw(recorder, {});
    EXPECT_EQ(recorder.drawnPaths(), (std::vector<std::string>{"a.png", "a_highlight.png", "lost_highlight.png"}));
    EXPECT_EQ(recorder.calls[0].color, (gfx::Color{1, 0, 0, 1}));
    // The tint applies to the layer alone; its highlight stays white. Both shrink with the scale,
    // from 8 to 8 x 0.5 = 4.
    EXPECT_EQ(recorder.calls[1].color, gfx::kWhite);
    EXPECT_EQ(recorder.calls[1].destination.w, 4);
    EXPECT_EQ(takeLog(), std::vector<std::string>{"[sprite] cannot load 'lost'"});
}

}  // namespace
}  // namespace kestrel::game
