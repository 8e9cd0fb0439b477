#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/sprite/sprite.h"

namespace kestrel::game {

class SpriteImageCache;

/// An ingredient of this colour goes with any other; a tray of this colour has none yet.
inline constexpr int kNoColor = 0;
/// A tray that holds ingredients of several colours.
inline constexpr int kMixedColor = 4;

/// Red, blue or yellow.
constexpr bool isPureColor(int color) {
    return color > kNoColor && color < kMixedColor;
}

/// White for all but the pure colours.
gfx::Color colorTint(int color);

/// The pictures of one minigame's ingredients.
struct IngredientArt {
    std::string itemPrefix = "items/";
    std::string ringImage = "image/item_ring";
    /// When empty, `ringImage` serves.
    std::string rainbowRingImage = "image/item_ring_rainbow";
    /// These two are left out when empty.
    std::string plateImage;
    std::string poleImage;
};

class Ingredient final : public sdk::Sprite {
public:
    static constexpr int kLayer = 4;

    /// A null `art` stands for the default pictures.
    Ingredient(const std::string& kind, std::shared_ptr<const IngredientArt> art, SpriteImageCache& images);

    /// Its entry in the recipe.
    const std::string& kind() const { return kind_; }
    int color() const { return color_; }

    /// Also gives it a ring of that colour.
    void setColor(int color, SpriteImageCache& images);
    /// Does nothing when the art has no plate.
    void addPlate(SpriteImageCache& images);
    /// Shows as many poles under it as reach down to the floor, or none.
    void updatePoles(SpriteImageCache& images, bool show);

private:
    std::string kind_;
    std::shared_ptr<const IngredientArt> art_;
    int color_ = kNoColor;
    sdk::Sprite* ring_ = nullptr;
    std::vector<sdk::Sprite*> poles_;
};

}  // namespace kestrel::game
