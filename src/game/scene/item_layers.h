#pragma once

#include <string>
#include <vector>

#include "gfx/geometry.h"

namespace kestrel::sdk {
class Sprite;
}
namespace kestrel::ui {
class Style;
}

/// A product or an ingredient is drawn as a stack of tinted pictures, the bottom one first.
namespace kestrel::game {

class SpriteImageCache;

struct ItemLayer {
    std::string image;
    gfx::Color tint;

    bool operator==(const ItemLayer&) const = default;
};

/// From the item's "appearance", else its "code", else its "name"; else the item is an appearance list itself.
std::vector<ItemLayer> readItemLayers(const ui::Style& item);

/// Appends a layer for each entry that is a picture's name or {name, r, g, b}.
void readAppearanceLayers(const ui::Style& appearance, std::vector<ItemLayer>& layers);

/// Replaces the sprite's children with the layers' pictures, each under its "_highlight" picture if it has one.
void setItemLayers(sdk::Sprite& sprite, const std::vector<ItemLayer>& layers, float scale, SpriteImageCache& images);

}  // namespace kestrel::game
