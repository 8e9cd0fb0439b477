/*
 * Keeps a conveyor of ingredients moving toward the gun and refills it from a shuffled bag. Only
 * the front ingredient's progress is stored; the others follow at fixed spacing behind it, so
 * taking the front one and moving the line both come down to changing `progress_`. When the front
 * reaches the end the line stands still until `takeFront` makes room. The sprites are owned by
 * `parent_`, and the lists here hold plain pointers to them.
 */
#include "game/factory/ingredient_feeder.h"

#include <algorithm>
#include <cmath>

#include "game/factory/flight.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/sprite_image_cache.h"

namespace kestrel::game {
namespace {

constexpr int kCopiesInPlainBag = 5;
constexpr double kLeastSpacing = 0.001;
constexpr double kLeastRoom = 1e-9;

constexpr int kPistonLayer = -100;
constexpr int kFingerLayer = 2;
/// From an ingredient down to the piston that carries it.
constexpr float kPistonDrop = 78;
constexpr float kFingerSpread = 6;

/// The conveyor would fill for ever if a new ingredient took no room.
double usableSpacing(double spacing) {
    // Zero, negative, infinite and NaN spacings give the default; a tiny positive one is raised to
    // `kLeastSpacing`.
    return spacing > 0 && std::isfinite(spacing) ? std::max(spacing, kLeastSpacing) : kDefaultFeederSpacing;
}

std::vector<BagEntry> repeatRecipe(const std::vector<std::string>& recipe, int copies) {
    std::vector<BagEntry> bag;
    for (int copy = 0; copy < copies; ++copy) {
        for (const std::string& name : recipe) bag.push_back({name});
    }
    return bag;
}

// Both shuffles swap each entry with any other. That is not quite even, but the games were tuned with it.
BagEntry& anyEntry(std::vector<BagEntry>& bag, RandomEngine& rng) {
    // Needs a bag that is not empty; the shuffles call it only from inside a loop over the
    // entries.
    return bag[script::randomIndex(rng, bag.size())];
}

void drawColorsAndShuffle(std::vector<BagEntry>& bag, int colorCount, bool rainbow, RandomEngine& rng) {
    if (colorCount > 1) {
        for (BagEntry& entry : bag) entry.color = script::randomInt(rng, rainbow ? kNoColor : 1, colorCount);
    }
    for (BagEntry& entry : bag) std::swap(entry, anyEntry(bag, rng));
}

void dealColorsAndShuffle(std::vector<BagEntry>& bag, int colorCount, RandomEngine& rng) {
    const bool hasColors = colorCount > 1;
    if (hasColors) {
        // Deals the colours in turn, so their counts differ by at most one: six entries and three
        // colours give 1, 2, 3, 1, 2, 3.
        for (std::size_t i = 0; i < bag.size(); ++i) bag[i].color = static_cast<int>(i) % colorCount + 1;
    }
    for (BagEntry& entry : bag) {
        // Names and colours are swapped apart. Otherwise a recipe of two with two colours would
        // give each name the same colour in every copy. Swapping keeps the count of each name and
        // colour.
        std::swap(entry.name, anyEntry(bag, rng).name);
        if (hasColors) std::swap(entry.color, anyEntry(bag, rng).color);
    }
}

}  // namespace

std::vector<BagEntry> makeBag(const std::vector<std::string>& recipe, int colorCount, bool rainbow, RandomEngine& rng,
                              int copiesPerEntry) {
    std::vector<BagEntry> bag = repeatRecipe(recipe, copiesPerEntry > 0 ? copiesPerEntry : kCopiesInPlainBag);
    if (copiesPerEntry > 0) {
        dealColorsAndShuffle(bag, colorCount, rng);
    } else {
        drawColorsAndShuffle(bag, colorCount, rainbow, rng);
    }
    return bag;
}

IngredientFeeder::IngredientFeeder(FeederSpec spec, sdk::Sprite& parent, SpriteImageCache& images)
    : spec_(std::move(spec)), parent_(&parent), images_(&images) {
    spec_.spacing = usableSpacing(spec_.spacing);
}

void IngredientFeeder::advance(RandomEngine& rng) {
    if (clock.advance(kFactoryStepMs)) update(clock.step(spec_.travelMs), rng);
}

void IngredientFeeder::update(double dProgress, RandomEngine& rng) {
    // Read before the progress changes, so that the step which reaches the end still moves the
    // arms.
    const bool moving = progress_ < 1;
    if (moving) progress_ = capProgress(progress_ + dProgress);

    // With the front at 0.9 and a spacing of 0.2, the next two are at 0.7 and 0.5.
    const auto placeInLine = [&](std::size_t index) { return progress_ - static_cast<double>(index) * spec_.spacing; };
    for (std::size_t i = 0; i < conveyor_.size(); ++i) place(*conveyor_[i], placeInLine(i));
    double at = placeInLine(conveyor_.size());
    // One large step can bring several: from an empty line at progress 1 and spacing 0.2 they
    // appear at 1, 0.8, 0.6, 0.4 and 0.2. The sixth place is 0 but for rounding, which
    // `kLeastRoom` screens out. The recipe check matters to `spawn`, which reads the back of the
    // bag right after filling it.
    while (at > kLeastRoom && !spec_.recipe.empty()) {
        spawn(at, rng);
        at -= spec_.spacing;
    }
    if (moving && spec_.withArms) updateArms();
}

void IngredientFeeder::spawn(double at, RandomEngine& rng) {
    if (bag_.empty()) bag_ = makeBag(spec_.recipe, spec_.colorCount, spec_.rainbow, rng, spec_.copiesPerEntry);
    Ingredient* ingredient = parent_->addChild(std::make_unique<Ingredient>(bag_.back().name, spec_.art, *images_));
    if (spec_.colorCount > 1) ingredient->setColor(bag_.back().color, *images_);
    bag_.pop_back();
    ingredient->addPlate(*images_);
    conveyor_.push_back(ingredient);
    place(*ingredient, at);
}

void IngredientFeeder::place(Ingredient& ingredient, double at) {
    ingredient.setPosition(spec_.path.pointAt(static_cast<float>(at)));
    // Comes after the move, because the poles are shown according to the ingredient's height.
    ingredient.updatePoles(*images_, true);
}

Ingredient* IngredientFeeder::takeFront() {
    if (!isReady()) return nullptr;
    Ingredient* ingredient = conveyor_.front();
    conveyor_.pop_front();
    ingredient->updatePoles(*images_, false);
    // The second ingredient now becomes the front, and this keeps it in place: it was at 1 - 0.2
    // and `progress_` is now 0.8. The taken one is off the list, so `clear` will not destroy it.
    progress_ -= spec_.spacing;
    return ingredient;
}

void IngredientFeeder::clear() {
    for (const Ingredient* ingredient : conveyor_) parent_->removeChild(ingredient);
    conveyor_.clear();
    bag_.clear();
    progress_ = 0;
    clock.init(1);
}

void IngredientFeeder::updateArms() {
    while (arms_.size() < conveyor_.size()) arms_.push_back(makeArm());
    // Arms belong to places in the line, not to ingredients: after a take, the first arm goes to
    // the new front.
    for (std::size_t i = 0; i < conveyor_.size(); ++i) {
        const gfx::PointF carried = conveyor_[i]->position();
        arms_[i].piston->setPosition({carried.x, carried.y + kPistonDrop});
        arms_[i].shaft->y = (gfx::kCanvasHeight - carried.y) / 2;
    }
}

IngredientFeeder::Arm IngredientFeeder::makeArm() {
    sdk::Sprite* piston = addPicture(*parent_, kPistonLayer, "piston", images_->texture("image/ingredient_arm_2"));
    sdk::Sprite* shaft = addPicture(*piston, 0, "piston_arm", images_->texture("image/ingredient_arm_1"));
    // The fingers are children of the piston, which hangs `kPistonDrop` below the ingredient;
    // going up by the same amount brings them level with it.
    addPicture(*piston, kFingerLayer, "piston_finger", images_->texture("image/ingredient_finger_1"),
               {-kFingerSpread, -kPistonDrop});
    addPicture(*piston, kFingerLayer, "piston_finger", images_->texture("image/ingredient_finger_2"),
               {kFingerSpread, -kPistonDrop});
    return {piston, shaft};
}

}  // namespace kestrel::game
