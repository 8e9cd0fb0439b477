/*
 * Turns an item's description into a list of tinted pictures, and such a list into child sprites.
 * readItemLayers chooses where the pictures come from and hands lists to readAppearanceLayers,
 * which appends to what it is given. setItemLayers then fetches the textures through the window's
 * image cache, and the order of the list becomes the order of the stack.
 */
#include "game/scene/item_layers.h"

#include "game/scene/scene_sprites.h"
#include "game/scene/sprite_image_cache.h"
#include "sdk/sprite/sprite.h"
#include "ui/style.h"
#include "ui/style_values.h"

namespace kestrel::game {

std::vector<ItemLayer> readItemLayers(const ui::Style& item) {
    std::vector<ItemLayer> layers;
    // An appearance settles the matter even when it yields no layers; code and name are not tried
    // after it.
    if (const std::unique_ptr<ui::Style> appearance = item.child("appearance")) {
        readAppearanceLayers(*appearance, layers);
        return layers;
    }
    for (const char* key : {"code", "name"}) {
        const std::string picture = item.string(key).value_or("");
        // An empty string counts as absent, so an empty code falls through to the name.
        if (!picture.empty()) return {{"items/" + picture + "_big", gfx::kWhite}};
    }
    readAppearanceLayers(item, layers);
    return layers;
}

void readAppearanceLayers(const ui::Style& appearance, std::vector<ItemLayer>& layers) {
    const int count = appearance.size();
    for (int before = 0; before < count; ++before) {
        // Positions in the list start at 1. An entry that is neither a string nor a table headed
        // by one is skipped.
        if (const auto plain = appearance.stringAt(before + 1)) {
            layers.push_back({"custom/" + *plain, gfx::kWhite});
        } else if (const std::unique_ptr<ui::Style> entry = appearance.childAt(before + 1)) {
            const auto channel = [&](int index) { return ui::readFloatAt(*entry, index); };
            if (const auto tinted = entry->stringAt(1)) {
                layers.push_back({"custom/" + *tinted, {channel(2), channel(3), channel(4), 1}});
            }
        }
    }
}

void setItemLayers(sdk::Sprite& sprite, const std::vector<ItemLayer>& layers, float scale, SpriteImageCache& images) {
    sprite.removeChildren();
    sprite.scale = scale;
    int depth = 0;
    const auto stack = [&](const char* name, std::shared_ptr<gfx::Texture> texture, const gfx::Color& tint) {
        // `depth` grows only when a picture is added, so a missing one leaves no gap: two layers
        // of which the first has a highlight get 0, 1 and 2.
        if (texture) addPicture(sprite, depth++, name, std::move(texture))->tint = tint;
    };
    for (const ItemLayer& layer : layers) {
        stack("layer", images.texture(layer.image), layer.tint);
        // Uses findTexture because a highlight is optional, whereas a missing layer picture above
        // is reported.
        stack("highlight", images.findTexture(layer.image + "_highlight"), gfx::kWhite);
    }
}

}  // namespace kestrel::game
