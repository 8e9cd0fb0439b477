/*
 * Handles what lies on the belt: landing, matches, bonus texts and the scrolling of the grid. A
 * shot that completes a line goes from `landInGrid` to `scoreMatch`, which raises the speed and
 * the score and starts the group's flights to the hopper. Everything here is a child of the grid's
 * layer, so positions are relative to the grid and move with it. `moveGrid` slides that layer by
 * up to one cell, then `shiftGrid` brings the next row.
 */
#include <algorithm>

#include "game/factory/coffee_factory.h"
#include "game/scene/scene_text.h"
#include "script/script_context.h"
#include "sdk/sprite/text_sprite.h"
#include "ui/window_manager.h"

namespace kestrel::game {
namespace {

constexpr int kLandedLayer = 5;
constexpr int kClearedLayer = 7;
constexpr int kBonusTextLayer = 10;

constexpr int kLeastLine = 3;
constexpr int kLoudestMatch = 5;
/// The hopper's mouth. The flights take it as a point of the grid, wherever that has moved to.
constexpr gfx::PointF kFlightTarget = CoffeeHopper::kPosition - gfx::PointF{75, 0};

constexpr int kBonusTextSide = 120;
constexpr double kBonusTextMs = 2000;
constexpr double kBonusTextRise = 150;
constexpr double kBonusTextFade = 0.8;

// The mean of the positions; the group must not be empty, since its size divides the sum.
gfx::PointF centreOf(const std::vector<ClearedSlot>& group) {
    gfx::PointF sum;
    for (const ClearedSlot& slot : group) sum = sum + slot.sprite->position();
    const auto count = static_cast<float>(group.size());
    return {sum.x / count, sum.y / count};
}

}  // namespace

void CoffeeFactory::landInGrid(Ingredient& ingredient, int index) {
    std::unique_ptr<sdk::Sprite> owned = factoryLayer().detachChild(&ingredient);
    ingredient.setLayer(kLandedLayer);
    ingredient.name = "cell:" + ingredient.kind();
    ingredient.setPosition(grid_->cellCentre(index));
    gridLayer_->addChild(std::move(owned));
    // The cell must be filled before the runs are counted, as the new ingredient is part of them.
    grid_->cell(index) = {ingredient.kind(), &ingredient};

    // A line of three sets it off, but the flood takes the whole group: three in a row with a
    // fourth attached below clear four.
    if (std::max(grid_->rowRun(index), grid_->columnRun(index)) >= kLeastLine) scoreMatch(grid_->floodClear(index));
}

void CoffeeFactory::scoreMatch(const std::vector<ClearedSlot>& cleared) {
    gridClock_.setSpeed(std::min(gridClock_.speed * spec_.speedup, spec_.maxSpeed));
    const int points = spec_.pointsForGroup(cleared.size());
    // Sounds are capped at 5, so a match worth 7 points plays `ingredient_match_5`.
    soundEvent("ingredient_match_" + std::to_string(std::min(points, kLoudestMatch)));
    if (points != 0) {
        addScore(static_cast<std::uint32_t>(points), true);
        showBonus(points, cleared);
    }
    for (const ClearedSlot& slot : cleared) {
        slot.sprite->setLayer(kClearedLayer);
        // The cleared cells let go of the sprites, but the layer still owns them. The flight list
        // keeps track of them until `moveHopperFlights` removes each on arrival.
        hopperFlights_.push_back({slot.sprite, slot.sprite->position(), kFlightTarget - slot.sprite->position()});
    }
}

void CoffeeFactory::showBonus(int points, const std::vector<ClearedSlot>& cleared) {
    sdk::TextSprite* text = addCaption(*gridLayer_, kBonusTextLayer, "bonus", kBonusTextSide);
    setCaption(*text, "+" + std::to_string(points), gfx::kWhite, manager.fonts);
    text->setPosition(centreOf(cleared));
    // Keeps the starting height, from which each step works out the place anew.
    bonusTexts_.push_back({text, text->y});
}

void CoffeeFactory::moveBonusTexts() {
    for (BonusText& text : bonusTexts_) {
        // Runs from 0 to 1 over the text's life. After 1000 ms it is 0.5: the text has risen 75 px
        // and its alpha is 0.6.
        const double life = text.ageMs / kBonusTextMs;
        text.sprite->y = static_cast<float>(text.y - life * kBonusTextRise);
        text.sprite->alpha = static_cast<float>(1 - life * kBonusTextFade);
        text.ageMs += kFactoryStepMs;
        if (text.ageMs >= kBonusTextMs) gridLayer_->removeChild(text.sprite);
    }
    // Must use the same test as the removal above, or an entry would outlive its sprite.
    std::erase_if(bonusTexts_, [](const BonusText& text) { return text.ageMs >= kBonusTextMs; });
}

void CoffeeFactory::moveGrid() {
    if (!gridClock_.advance(kFactoryStepMs)) return;
    gridClock_.update();
    const double phase = gridClock_.phase(spec_.rowTimeMs);
    // A drop in phase means that a row's time is over. Restarting the clock can cause one too,
    // because `lastPhase_` is not reset with it.
    if (phase < lastPhase_) shiftGrid();
    lastPhase_ = phase;
    // With cells 60 px high, a step from phase 0.95 to 0.02 takes the offset from 57 back to 1.2.
    // The shift by one cell makes up for that jump, so the belt seems to run on.
    grid_->origin.y = static_cast<float>(spec_.cellSize.y * phase + spec_.gridOrigin.y);
    gridLayer_->setPosition(grid_->origin);
}

void CoffeeFactory::shiftGrid() {
    const std::vector<Ingredient*> fallen =
        grid_->scroll(scriptContext().random.choices(), spec_.recipe,
                      [this](const std::string& kind) { return makeCellSprite(kind); });
    // The grid has given these up, but they are still children of the layer and would go on
    // showing.
    for (const Ingredient* sprite : fallen) gridLayer_->removeChild(sprite);

    const float beltLength = static_cast<float>(spec_.rows) * spec_.cellSize.y;
    for (sdk::Sprite* seam : seams_) {
        seam->y += spec_.cellSize.y;
        // Brings a seam round to the top. With 8 rows of 60 px, one at 450 moves to 510 and then
        // to 30.
        if (seam->y > beltLength) seam->y -= beltLength;
    }
}

// Called by the grid's `scroll` for new cells. The layer owns the sprite; its place is not set
// here.
Ingredient* CoffeeFactory::makeCellSprite(const std::string& kind) {
    Ingredient* sprite = gridLayer_->addChild(std::make_unique<Ingredient>(kind, nullptr, images()));
    sprite->name = "cell:" + kind;
    return sprite;
}

}  // namespace kestrel::game
