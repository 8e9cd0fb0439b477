#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/random.h"
#include "game/factory/ingredient.h"
#include "game/factory/motion_clock.h"
#include "gfx/bezier_path.h"

namespace kestrel::game {

inline constexpr double kDefaultFeederSpacing = 0.2;

/// What a feeder brings, and how.
struct FeederSpec {
    std::vector<std::string> recipe;
    /// Ingredients have colours from 2 on.
    int colorCount = 1;
    /// Some of them go with any colour.
    bool rainbow = false;
    gfx::BezierPath path;
    /// The share of the path between two neighbours.
    double spacing = kDefaultFeederSpacing;
    /// For the whole path.
    double travelMs = 1200;
    /// Null for the default pictures.
    std::shared_ptr<const IngredientArt> art;
    bool withArms = true;
    /// When positive, a bag holds that many of each recipe entry and deals the colours out evenly.
    int copiesPerEntry = 0;
};

struct BagEntry {
    std::string name;
    int color = kNoColor;
};

/// One shuffled supply of ingredients; empty for an empty recipe.
std::vector<BagEntry> makeBag(const std::vector<std::string>& recipe, int colorCount, bool rainbow, RandomEngine& rng,
                              int copiesPerEntry);

/// The conveyor that brings ingredients to the gun. Its sprites belong to `parent`, which must outlive it.
class IngredientFeeder {
public:
    IngredientFeeder(FeederSpec spec, sdk::Sprite& parent, SpriteImageCache& images);

    /// One step of the factory; nothing moves while the clock is paused.
    void advance(RandomEngine& rng);
    /// Moves the ingredients by a share of the path, and brings new ones where that makes room.
    void update(double dProgress, RandomEngine& rng);

    /// Null when the conveyor is empty.
    const Ingredient* front() const { return conveyor_.empty() ? nullptr : conveyor_.front(); }
    /// Whether an ingredient waits at the end of the path.
    bool isReady() const { return !conveyor_.empty() && progress_ >= 1; }
    /// Null unless one is ready. It stays a child of `parent`.
    Ingredient* takeFront();

    /// Destroys the ingredients and pauses the clock. The arms stay where they are.
    void clear();

    MotionClock clock;

private:
    struct Arm {
        sdk::Sprite* piston;
        sdk::Sprite* shaft;
    };

    void spawn(double at, RandomEngine& rng);
    void place(Ingredient& ingredient, double at);
    void updateArms();
    Arm makeArm();

    FeederSpec spec_;
    sdk::Sprite* parent_;
    SpriteImageCache* images_;
    /// Of the front ingredient.
    double progress_ = 0;
    /// Taken from the back.
    std::vector<BagEntry> bag_;
    std::deque<Ingredient*> conveyor_;
    std::vector<Arm> arms_;
};

}  // namespace kestrel::game
