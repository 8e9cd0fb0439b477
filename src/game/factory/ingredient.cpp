/*
 * Builds an ingredient out of its own picture and child sprites for ring, plate and poles, which
 * therefore move along with it. The ring and the poles are made when first needed and then kept,
 * so later calls only change their look.
 */
#include "game/factory/ingredient.h"

#include "game/scene/scene_sprites.h"
#include "game/scene/sprite_image_cache.h"

namespace kestrel::game {
namespace {

constexpr gfx::Color kPureTints[] = {gfx::rgb(235, 14, 14), gfx::rgb(45, 56, 197), gfx::rgb(255, 209, 23)};

constexpr int kRingLayer = -1;
constexpr int kPlateLayer = -2;
constexpr int kPoleLayer = -3;
constexpr float kPlateGap = 16;
constexpr std::size_t kPoleCount = 20;
constexpr float kPoleLength = 32;

}  // namespace

gfx::Color colorTint(int color) {
    // The check keeps the index within the table: colours 1 to 3 use entries 0 to 2, while none
    // and mixed give white.
    return isPureColor(color) ? kPureTints[color - 1] : gfx::kWhite;
}

Ingredient::Ingredient(const std::string& kind, std::shared_ptr<const IngredientArt> art, SpriteImageCache& images)
    : Sprite(kLayer, "ingredient:" + kind),
      kind_(kind),
      art_(art ? std::move(art) : std::make_shared<const IngredientArt>()) {
    texture = images.texture(art_->itemPrefix + kind_);
}

void Ingredient::setColor(int color, SpriteImageCache& images) {
    if (!ring_) ring_ = addPicture(*this, kRingLayer, "ring", nullptr);
    const bool isRainbow = color == kNoColor && !art_->rainbowRingImage.empty();
    ring_->texture = images.texture(isRainbow ? art_->rainbowRingImage : art_->ringImage);
    ring_->tint = colorTint(color);
    color_ = color;
}

void Ingredient::addPlate(SpriteImageCache& images) {
    if (art_->plateImage.empty()) return;
    sdk::Sprite* plate = addPicture(*this, kPlateLayer, "plate", images.texture(art_->plateImage));
    // Puts the plate's top edge `kPlateGap` below the ingredient's centre whatever its height: a
    // picture 40 high gets y 36.
    plate->y = kPlateGap + pictureSize(*plate).y / 2;
}

void Ingredient::updatePoles(SpriteImageCache& images, bool show) {
    if (art_->poleImage.empty()) return;
    while (poles_.size() < kPoleCount) {
        const gfx::PointF centre{0, kPoleLength * static_cast<float>(poles_.size() + 1)};
        poles_.push_back(addPicture(*this, kPoleLayer, "pole", images.texture(art_->poleImage), centre));
    }
    // A pole shows while its top edge is on the canvas. The test uses the ingredient's own `y`, so
    // the position must be set before this call; at y 100 the first pole's top edge is at 116.
    for (sdk::Sprite* pole : poles_) pole->visible = show && y + pole->y - kPoleLength / 2 <= gfx::kCanvasHeight;
}

}  // namespace kestrel::game
