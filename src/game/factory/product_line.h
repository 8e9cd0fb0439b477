#pragma once

#include <string>
#include <vector>

#include "game/factory/motion_clock.h"
#include "game/scene/item_layers.h"
#include "gfx/bezier_path.h"

namespace kestrel::game {

struct ProductLineSpec {
    std::string spriteName;
    gfx::BezierPath path;
    /// For the whole path.
    double travelMs = 0;
    std::vector<ItemLayer> appearance;
    float scale = 0.5F;
    /// Otherwise each product waits until the one ahead has covered a tenth of the path.
    bool unspaced = false;
};

/// The box in which the line ends.
struct ProductBoxSpec {
    std::string openImage = "image/box_open";
    /// Shown while the line is empty, when there is one.
    std::string closedImage;
    /// Hides the products that have arrived, and bears the product's picture.
    std::string maskImage = "image/box_open_mask";
    gfx::PointF productPos{0, 9};
    /// From the end of the path.
    gfx::PointF offset;
};

/// Carries finished products to their box. Its sprites belong to `parent`, which must outlive it.
class ProductLine {
public:
    struct Step {
        int delivered = 0;
        /// The progress of the last product that moved; 1 when it was delivered or when none did.
        double rearProgress = 1;
    };

    ProductLine(ProductLineSpec spec, sdk::Sprite& parent, SpriteImageCache& images);

    void addBox(ProductBoxSpec spec);
    /// Opens or closes the box.
    void updateBox();

    void launch(double progress);
    /// One step of the factory; nothing moves while the clock is paused.
    Step advance();
    /// Destroys the products and pauses the clock.
    void clear();

    std::size_t size() const { return products_.size(); }
    bool empty() const { return products_.empty(); }

    MotionClock clock;

private:
    struct Product {
        sdk::Sprite* sprite;
        double progress;
    };

    ProductLineSpec spec_;
    sdk::Sprite* parent_;
    SpriteImageCache* images_;
    /// The oldest first.
    std::vector<Product> products_;
    ProductBoxSpec boxSpec_;
    sdk::Sprite* box_ = nullptr;
};

}  // namespace kestrel::game
