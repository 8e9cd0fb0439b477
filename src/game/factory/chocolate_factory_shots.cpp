/*
 * Follows an ingredient from the gun to its end, and the bonus items that a tray of one colour
 * sends out. `shootAt` puts the feeder's front ingredient on the shot list; each step `moveShots`
 * moves the shots, and one that misses, meets a tray with a free slot or reaches the recycler
 * leaves the list. A tray filled in one colour is paid and emptied at once, while any other stays
 * full until `moveTrays` takes it past the machine. Bonus items add to the score when they arrive.
 */
#include <algorithm>

#include "game/factory/chocolate_factory.h"
#include "ui/window_manager.h"

namespace kestrel::game {
namespace {

constexpr float kRecyclerRadius = 88;

constexpr int kBonusItemLayer = 15;
constexpr gfx::PointF kRingTarget{689, 555};
constexpr float kFlyingProductScale = 0.775F;
/// Each flying product swings out higher than the one before.
constexpr gfx::PointF kProductApex{400, 150};
constexpr gfx::PointF kApexRise{0, -100};
constexpr gfx::PointF kApproachRise{0, -50};

}  // namespace

void ChocolateFactory::shootAt(gfx::PointF point) {
    Ingredient* ingredient = feeder_->takeFront();
    if (!ingredient) return;
    ingredient->setLayer(kShotLayer);
    // The range is the distance covered when progress reaches 1. For an unbounded shot it sets
    // only the speed, as such a shot flies on until it leaves the window.
    const float range = spec_.unboundedShots ? static_cast<float>(rect.w) : kShotRangePx;
    shots_.push_back({.sprite = ingredient,
                      .start = ingredient->position(),
                      .delta = shotVector(point, gun_->pivot(), range),
                      .unbounded = spec_.unboundedShots});
    runDoAnim(gun_->barrel());
    soundEvent("launch");
}

void ChocolateFactory::moveShots() {
    if (!shotClock_.advance(kFactoryStepMs)) return;
    const double step = shotClock_.step(spec_.gunSpeedMs);
    // A script that restarts the round from inside empties the list, which ends the walk.
    for (std::size_t index = 0; index < shots_.size();) {
        // When a shot is removed the next one slides into its index, so the index moves on only if
        // the shot stayed.
        if (!moveShot(index, step)) ++index;
    }
}

bool ChocolateFactory::moveShot(std::size_t index, double step) {
    Flight& shot = shots_[index];
    Ingredient& ingredient = *shot.sprite;
    // The old position is kept because a tray is tested against the whole stretch flown in this
    // step, not just its end.
    const gfx::PointF from = ingredient.position();
    const bool missed = hasMissed(shot, shot.advance(step));
    // A miss goes first: a bounded shot that uses up its range in this step is lost even if it
    // ends on a tray.
    ChocolateTray* tray = missed ? nullptr : findCatchingTray(ingredient, from);
    if (!missed && !tray && !isAtRecycler(ingredient)) return false;

    // From here `shot` dangles, but `ingredient` is still good, as it refers to the sprite and not
    // to the list entry.
    shots_.erase(shots_.begin() + static_cast<std::ptrdiff_t>(index));
    if (missed) {
        onMiss(ingredient);
    } else if (tray) {
        placeInTray(ingredient, *tray);
    } else {
        recycle(ingredient);
    }
    return true;
}

bool ChocolateFactory::hasMissed(const Flight& shot, double covered) const {
    if (!shot.unbounded) return covered >= 1;
    return !gfx::toRectF(localRect()).contains(shot.sprite->position());
}

ChocolateTray* ChocolateFactory::findCatchingTray(const Ingredient& ingredient, gfx::PointF from) const {
    const auto found = std::ranges::find_if(trays_, [&](const ChocolateTray* tray) {
        // A tray with no slot for this ingredient lets it fly through, and it may still reach
        // another.
        return tray->catches(from, ingredient.position()) && tray->findSlot(ingredient) >= 0;
    });
    return found == trays_.end() ? nullptr : *found;
}

bool ChocolateFactory::isAtRecycler(const Ingredient& ingredient) const {
    return recycler_ && gfx::distance(ingredient.position(), recycler_->position()) <= kRecyclerRadius;
}

void ChocolateFactory::recycle(const Ingredient& ingredient) {
    if (!recycler_->isScriptRunning()) runDoAnim(*recycler_);
    // The layer destroys the ingredient here, so it must not be touched afterwards.
    factoryLayer().removeChild(&ingredient);
    soundEvent("recycler");
}

void ChocolateFactory::placeInTray(Ingredient& ingredient, ChocolateTray& tray) {
    // The slot is known to exist, since `findCatchingTray` returns only trays that have one.
    tray.receive(ingredient, tray.findSlot(ingredient));
    if (tray.isFull()) return completeTray(tray);

    const bool isPure = isPureColor(tray.color());
    // The two rules differ for a tray that is neither mixed nor of a pure colour: it sounds
    // matched only under the second. The third ingredient of a matching tray plays
    // `ingredient_color_match_3`.
    const bool soundsMatched = spec_.colorSoundsOnlyForColors ? isPure : tray.color() != kMixedColor;
    soundEvent((soundsMatched ? "ingredient_color_match_" : "ingredient_success_") + std::to_string(tray.count()));
    if (isPure && tray.count() == 2) onColorStart();
}

void ChocolateFactory::completeTray(ChocolateTray& tray) {
    // Every full tray speeds up the game, up to the limit: with a speedup of 1.1 and a maximum of
    // 2, a speed of 1.9 becomes 2 and not 2.09.
    trayClock_.setSpeed(std::min(spec_.maxSpeed, spec_.speedup * trayClock_.speed));
    if (!isPureColor(tray.color())) return soundEvent("ingredient_complete");

    soundEvent("ingredient_complete_colormatch");
    // The bonus items and the popup are made while the tray still has its colour and contents. The
    // hook comes last because it may run Lua, which can restart the round.
    launchBonusItems(tray);
    products_->launch(0);
    if (spec_.trayText) tray.showPopup(manager.fonts);
    emptyTray(tray);
    onColorComplete();
}

void ChocolateFactory::launchBonusItems(const ChocolateTray& tray) {
    const int count = spec_.ringFlightCount > 0 ? spec_.ringFlightCount : tray.slotCount();
    for (int number = 0; number < count; ++number) {
        // More items than slots start over from the first slot: with 6 slots, item 7 leaves from
        // slot 1.
        const auto slot = static_cast<std::size_t>(number % tray.slotCount());
        const gfx::PointF from = tray.position() + traySlotOffset(slot, spec_.recipe.size());
        bonusItems_.push_back(makeBonusItem(number, from, tray.color()));
    }
}

ChocolateFactory::BonusItem ChocolateFactory::makeBonusItem(int number, gfx::PointF from, int color) {
    sdk::Sprite* sprite = addPicture(factoryLayer(), kBonusItemLayer, "ring", nullptr, from);
    if (!spec_.flyProducts) {
        sprite->texture = images().texture(spec_.ringImage);
        sprite->tint = colorTint(color);
        // Each end is given twice, so the path is a straight line from the slot to the target.
        return {sprite, gfx::BezierPath({from, from, kRingTarget, kRingTarget})};
    }
    setItemLayers(*sprite, spec_.appearance, kFlyingProductScale, images());
    const auto rank = static_cast<float>(number);
    const gfx::PointF approach = spec_.productPath.pointAt(0) + kApproachRise * rank;
    // For item 2 the apex lies at {400, -50} and the approach point 100 pixels above the start of
    // the product path.
    return {sprite, gfx::BezierPath({from, kProductApex + kApexRise * rank, approach, spec_.productPath.pointAt(1)})};
}

void ChocolateFactory::moveBonusItems() {
    if (!ringClock_.advance(kFactoryStepMs)) return;
    const double step = ringClock_.step(spec_.ringSpeedMs);
    for (BonusItem& item : bonusItems_) {
        item.progress = capProgress(item.progress + step);
        item.sprite->setPosition(item.path.pointAt(static_cast<float>(item.progress)));
        if (item.progress >= 1) factoryLayer().removeChild(item.sprite);
    }
    // The sprites of these items were removed in the loop above by the same test, so no entry
    // outlives its sprite.
    const std::size_t arrived = std::erase_if(bonusItems_, [](const BonusItem& item) { return item.progress >= 1; });
    if (arrived == 0) return;
    // Items launched together arrive in the same step. Six of them score 6, or a fixed
    // `bonusCount` once, however many arrive.
    addScore(static_cast<std::uint32_t>(spec_.bonusCount > 0 ? static_cast<std::size_t>(spec_.bonusCount) : arrived),
             true);
}

}  // namespace kestrel::game
