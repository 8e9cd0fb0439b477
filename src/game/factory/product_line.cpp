/*
 * Carries finished products along a path to an optional box. `launch` adds a product at the back
 * of the list, and `advance` moves them from the oldest on, removes those that arrive and reports
 * how many. Neither touches the box picture, so `updateBox` has to run after them for it to match
 * the list.
 */
#include "game/factory/product_line.h"

#include "game/factory/flight.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/sprite_image_cache.h"

namespace kestrel::game {
namespace {

constexpr int kBoxLayer = 1;
constexpr int kProductLayer = 2;
constexpr int kBoxMaskLayer = 3;
constexpr double kLeastLead = 0.1;

}  // namespace

ProductLine::ProductLine(ProductLineSpec spec, sdk::Sprite& parent, SpriteImageCache& images)
    : spec_(std::move(spec)), parent_(&parent), images_(&images) {}

void ProductLine::addBox(ProductBoxSpec spec) {
    boxSpec_ = std::move(spec);
    const gfx::PointF place = spec_.path.pointAt(1) + boxSpec_.offset;
    const std::string& image = boxSpec_.closedImage.empty() ? boxSpec_.openImage : boxSpec_.closedImage;
    box_ = addPicture(*parent_, kBoxLayer, "box", images_->texture(image), place);
    // The mask lies above the products and the box below them, so a product passes between the
    // two.
    sdk::Sprite* mask = addPicture(*parent_, kBoxMaskLayer, "box_mask", images_->texture(boxSpec_.maskImage), place);
    sdk::Sprite* label = addPicture(*mask, 0, "box_product", nullptr, boxSpec_.productPos);
    setItemLayers(*label, spec_.appearance, spec_.scale, *images_);
}

void ProductLine::updateBox() {
    // Without a closed picture the box keeps the open one that `addBox` gave it.
    if (!box_ || boxSpec_.closedImage.empty()) return;
    box_->texture = images_->texture(products_.empty() ? boxSpec_.closedImage : boxSpec_.openImage);
}

void ProductLine::launch(double progress) {
    const gfx::PointF place = spec_.path.pointAt(static_cast<float>(progress));
    sdk::Sprite* sprite = addPicture(*parent_, kProductLayer, spec_.spriteName, nullptr, place);
    setItemLayers(*sprite, spec_.appearance, spec_.scale, *images_);
    products_.push_back({sprite, progress});
}

ProductLine::Step ProductLine::advance() {
    Step result;
    if (!clock.advance(kFactoryStepMs)) return result;
    const double step = clock.step(spec_.travelMs);
    for (auto product = products_.begin(); product != products_.end();) {
        // A product waits until the one ahead has reached `kLeastLead`, and everything behind it
        // waits too. If the one ahead has just moved to 0.08, the pass ends here; an arrival
        // counts as 1 and lets the next one move.
        if (!spec_.unspaced && result.rearProgress < kLeastLead) break;
        product->progress = capProgress(product->progress + step);
        result.rearProgress = product->progress;
        if (product->progress < 1) {
            product->sprite->setPosition(spec_.path.pointAt(static_cast<float>(product->progress)));
            ++product;
        } else {
            parent_->removeChild(product->sprite);
            product = products_.erase(product);
            ++result.delivered;
        }
    }
    return result;
}

void ProductLine::clear() {
    for (const Product& product : products_) parent_->removeChild(product.sprite);
    products_.clear();
    clock.init(1);
    // Comes after the list is emptied, so that a box with a closed picture is shown closed.
    updateBox();
}

}  // namespace kestrel::game
