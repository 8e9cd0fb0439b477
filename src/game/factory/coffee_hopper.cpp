/*
 * Shows the hopper and counts the ingredients that fall into it. The constructor makes one meter
 * for each recipe entry, receive raises a meter, and takeSet lowers them all by one once none is
 * at zero. Counts change through setCount, which keeps each needle in step with its number.
 */
#include "game/factory/coffee_hopper.h"

#include <algorithm>
#include <span>

#include "game/scene/scene_sprites.h"
#include "game/scene/sprite_image_cache.h"

namespace kestrel::game {
namespace {

constexpr int kHopperLayer = 9;
constexpr int kMeterLayer = 1;
constexpr int kNeedleLayer = 2;

constexpr gfx::PointF kThreeMeters[] = {{-6.5F, -53}, {-6.5F, 12}, {-6.5F, 77}};
constexpr gfx::PointF kFiveMeters[CoffeeHopper::kMeterPlaces] = {
    {-56.5F, -32}, {49.5F, -32}, {-56.5F, 49}, {49.5F, 49}, {-3.5F, 11}};

constexpr gfx::PointF kIconPos{-1.5F, -1};
constexpr gfx::PointF kNeedleAtEmpty{25.5F, 24};
constexpr float kNeedleRise = 4.8F;
constexpr int kFullCount = 10;

}  // namespace

CoffeeHopper::CoffeeHopper(const std::vector<std::string>& recipe, sdk::Sprite& parent, SpriteImageCache& images) {
    using Places = std::span<const gfx::PointF>;
    // Only a recipe of exactly 3 gets the small machine. One of 2 uses the first two of the five
    // places.
    const bool isSmall = recipe.size() == std::size(kThreeMeters);
    const Places places = isSmall ? Places(kThreeMeters) : Places(kFiveMeters);
    sdk::Sprite* hopper = addPicture(parent, kHopperLayer, "hopper",
                                     images.texture(isSmall ? "image/machine_2" : "image/machine_5"), kPosition);
    for (const std::string& name : recipe) {
        // The number of meters built so far is the index of the current entry, as each pass adds
        // its meter last.
        const gfx::PointF place = meters_.size() < places.size() ? places[meters_.size()] : gfx::PointF{};
        sdk::Sprite* meter =
            addPicture(*hopper, kMeterLayer, "meter:" + name, images.texture("image/machine_meter"), place);
        addPicture(*meter, 0, "meter_icon:" + name, images.texture("items/" + name), kIconPos);
        meters_.push_back(
            {name, addPicture(*meter, kNeedleLayer, "needle", images.texture("image/machine_needle"), kNeedleAtEmpty)});
    }
}

void CoffeeHopper::Meter::setCount(int newCount) {
    count = newCount;
    // A count of 3 puts the needle at 24 - 14.4 = 9.6. From 10 on it rests at -24, while the count
    // goes on rising.
    needle->y = kNeedleAtEmpty.y - kNeedleRise * static_cast<float>(std::min(count, kFullCount));
}

void CoffeeHopper::receive(const std::string& kind) {
    Meter* emptiest = nullptr;
    for (Meter& meter : meters_) {
        // The <= lets a later meter win a tie. Two meters of one kind at 0 and 0 go to 0 and 1,
        // then to 1 and 1. A kind without a meter is ignored.
        if (meter.name == kind && (!emptiest || meter.count <= emptiest->count)) emptiest = &meter;
    }
    if (emptiest) emptiest->setCount(emptiest->count + 1);
}

bool CoffeeHopper::takeSet() {
    // All meters are checked before one is lowered, so a set is never half taken. Without the test
    // for no meters, an empty recipe would yield a set on every call.
    if (meters_.empty() || std::ranges::find(meters_, 0, &Meter::count) != meters_.end()) return false;
    for (Meter& meter : meters_) meter.setCount(meter.count - 1);
    return true;
}

void CoffeeHopper::reset() {
    for (Meter& meter : meters_) meter.setCount(0);
}

std::string CoffeeHopper::describe() const {
    std::string text;
    for (const Meter& meter : meters_) {
        text += (text.empty() ? "" : ",") + meter.name + ":" + std::to_string(meter.count);
    }
    return text;
}

}  // namespace kestrel::game
