/*
 * Runs one tray: its ride around the loop, the slots it fills, the colour it takes on and the
 * popup that fades over it. `moveTo` turns the factory's loop phase into the tray's own place and
 * reports what it went by. `findSlot` picks the slot that `receive` fills, and `receive` makes the
 * ingredient a child of the tray. The slots, the count and the colour have to agree, so they
 * change together there and in `clear`.
 */
#include "game/factory/chocolate_tray.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/factory/flight.h"
#include "game/factory/motion_clock.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/scene_text.h"
#include "game/scene/sprite_image_cache.h"
#include "gfx/sprite_sheet.h"
#include "sdk/sprite/text_sprite.h"

namespace kestrel::game {
namespace {

constexpr int kTrayLayer = 5;
constexpr int kRingLayer = 1;
constexpr int kSparkleLayer = 20;
constexpr int kTextLayer = 100;
constexpr int kRigLayer = -100;
constexpr int kPulleyLayer = -90;

constexpr double kSlotDistance = 50;
constexpr float kRingRadius = 75;
constexpr float kIngredientRadius = 16;

constexpr int kPopupSide = 200;
constexpr double kPopupMs = 1500;
constexpr double kPopupFadeMs = 500;

constexpr int kPistonCount = 4;
/// The pistons reach from the top of the window to this far above the tray's centre.
constexpr float kPistonGap = 50;
constexpr float kPistonOverlap = 2;
constexpr float kPulleyY = 15;
constexpr int kRopeCount = 16;
constexpr float kRopeLength = 40;

}  // namespace

// Screen y grows downwards, hence the minus before the cosine. With four slots, slot 1 is at a
// quarter turn, which gives (50, 0), to the right of the centre. A count of 0 is taken as 1 to
// avoid dividing by zero.
gfx::PointF traySlotOffset(std::size_t slot, std::size_t slotCount) {
    const double angle =
        static_cast<double>(slot) * 2 * std::numbers::pi / static_cast<double>(std::max<std::size_t>(slotCount, 1));
    return {static_cast<float>(std::sin(angle) * kSlotDistance), static_cast<float>(-std::cos(angle) * kSlotDistance)};
}

ChocolateTray::ChocolateTray(int index, const ChocolateSpec& spec, SpriteImageCache& images)
    : Sprite(kTrayLayer, "tray:" + std::to_string(index)),
      spec_(spec),
      images_(images),
      slots_(spec.recipe.size()),
      phaseOffset_(static_cast<double>(index) / spec.trayCount),
      lastPhase_(phaseOffset_) {
    texture = images.texture(spec.trayPicture());
    // The trays are spread evenly: of five, the one with index 2 starts at phase 0.4. `lastPhase_`
    // starts there too, so the first `moveTo` has a true place to compare with.
    setPosition(spec.trayPath.pointAt(static_cast<float>(phaseOffset_)));

    ring_ = addPicture(*this, kRingLayer, "tray_ring", images.texture(spec.trayPicture() + "_ring"));
    ring_->visible = false;
    sparkle_ = addAnimation(*this, kSparkleLayer, "sparkle", images.sheet(spec.sparkleSheet));
    if (const gfx::SpriteSheet* frames = sparkle_->sheet()) {
        sparkle_->frame = static_cast<int>(frames->frames.size()) - 1;
    }
    if (spec.trayText) {
        text_ = addCaption(*this, kTextLayer, "tray_text", kPopupSide);
        text_->visible = false;
    }
}

void ChocolateTray::buildRig(sdk::Sprite& scene) {
    if (spec_.pistons) {
        // Counts down, so `pistons_[0]` is part 4. `layoutRig` relies on this order, as it gives
        // the first entry the lowest place.
        for (int part = kPistonCount; part > 0; --part) {
            const std::string image = "image/tray_arm_" + std::to_string(part);
            pistons_.push_back(addPicture(scene, kRigLayer, "tray_piston", images_.texture(image)));
        }
    }
    if (spec_.pulleys) {
        pulley_ = addAnimation(scene, kPulleyLayer, "tray_pulley", images_.sheet("image/rope_guide.xml"));
        for (int i = 0; i < kRopeCount; ++i) {
            ropes_.push_back(addPicture(scene, kRigLayer, "tray_rope", images_.texture("image/rope")));
        }
    }
    layoutRig();
}

void ChocolateTray::layoutRig() {
    if (pulley_) pulley_->setPosition({x, kPulleyY});
    for (std::size_t i = 0; i < ropes_.size(); ++i) {
        sdk::Sprite& rope = *ropes_[i];
        // The pieces are stacked upwards from the tray's centre, their own centres at 20, 60, 100
        // and so on above it. One that lies wholly above the window is hidden.
        rope.setPosition({x, y - kRopeLength / 2 - kRopeLength * static_cast<float>(i)});
        rope.visible = rope.y >= -kRopeLength / 2;
    }
    for (std::size_t i = 0; i < pistons_.size(); ++i) {
        const gfx::PointF size = pictureSize(*pistons_[i]);
        // Splits the way from the window's top to the gap above the tray into four equal steps.
        // For a tray at y 250 the lower ends are at 200, 150, 100 and 50.
        const float bottom = static_cast<float>(kPistonCount - i) * (y - kPistonGap) / kPistonCount;
        // The picture's lower edge goes 2 px past `bottom`, to overlap the next part. Rounding
        // half the width down keeps the left edge on a whole pixel when x is whole: a width of 15
        // puts the centre at x + 0.5.
        pistons_[i]->setPosition(
            {size.x / 2 + x - std::floor(size.x / 2), bottom + size.y / 2 - (size.y - kPistonOverlap)});
    }
}

ChocolateTray::Passage ChocolateTray::moveTo(double loopPhase) {
    const double phase = MotionClock::fractionalPart(loopPhase + phaseOffset_);
    setPosition(spec_.trayPath.pointAt(static_cast<float>(phase)));
    layoutRig();

    // A phase can only drop by passing the end of the loop, so the caller must move the loop
    // forwards, by less than a full turn a step.
    const bool wrapped = phase < lastPhase_;
    const bool wasBefore = lastPhase_ <= spec_.trayEnd;
    const bool isBeyond = spec_.trayEnd <= phase;
    lastPhase_ = phase;
    // After a wrap the tray has covered two stretches, from the last phase to 1 and from 0 to the
    // new one, so lying in either is enough. With `trayEnd` at 0.95, a step from 0.9 to 0.02
    // passes it. Without a wrap it must lie between the two phases.
    return {.trayEnd = wrapped ? wasBefore || isBeyond : wasBefore && isBeyond, .loopEnd = wrapped};
}

bool ChocolateTray::catches(gfx::PointF from, gfx::PointF to) const {
    // Here only the point the shot has reached counts, not the way it took. The other test takes
    // the whole segment and allows 75 + 16 = 91 px from the tray's centre.
    if (spec_.catchRadius > 0) return gfx::distance(to, position()) <= spec_.catchRadius;
    return segmentWithin(from, to, position(), kRingRadius + kIngredientRadius);
}

int ChocolateTray::findSlot(const Ingredient& ingredient) const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // Slots and recipe share their indices. An entry that occurs twice has two slots, and the
        // second fills once the first is taken.
        if (!slots_[i] && spec_.recipe[i] == ingredient.kind()) return static_cast<int>(i);
    }
    return -1;
}

// `slot` must be a real index: the -1 of `findSlot` has to be dealt with before. The ingredient
// must still have a parent, which hands over its ownership here.
void ChocolateTray::receive(Ingredient& ingredient, int slot) {
    std::unique_ptr<Sprite> owned = ingredient.parent()->detachChild(&ingredient);
    ingredient.setLayer(Ingredient::kLayer);
    ingredient.setPosition(traySlotOffset(static_cast<std::size_t>(slot), slots_.size()));
    ingredient.scale = 1;
    addChild(std::move(owned));
    slots_[static_cast<std::size_t>(slot)] = &ingredient;
    ++count_;
    // Comes after the slot is set, so that the recolouring in `mixColor` reaches the newcomer as
    // well.
    mixColor(ingredient);
}

// An ingredient without a colour takes the tray's. The first coloured one colours the tray and all
// it holds, and a second, different colour turns everything to `kMixedColor`, which stays until
// `clear`.
void ChocolateTray::mixColor(Ingredient& ingredient) {
    if (ingredient.color() == color_) return;
    if (ingredient.color() == kNoColor) return ingredient.setColor(color_, images_);
    if (color_ == kMixedColor) return;

    color_ = color_ == kNoColor ? ingredient.color() : kMixedColor;
    for (Ingredient* held : slots_) {
        if (held) held->setColor(color_, images_);
    }
    ring_->tint = colorTint(color_);
    ring_->visible = true;
}

void ChocolateTray::clear() {
    // By reference, since the slot itself has to be nulled: its ingredient is gone after
    // `removeChild`. The popup is left alone and can fade on over the emptied tray.
    for (Ingredient*& held : slots_) {
        removeChild(held);
        held = nullptr;
    }
    count_ = 0;
    color_ = kNoColor;
    ring_->visible = false;
}

void ChocolateTray::showPopup(gfx::text::FontCache* fonts) {
    // Reads the tray's colour now, so it has to come before `clear`. A recipe of four entries
    // shows "4x".
    if (text_) setCaption(*text_, std::to_string(slots_.size()) + "x", colorTint(color_), fonts);
    setPopupTime(kPopupMs);
}

void ChocolateTray::fadePopup() {
    setPopupTime(std::max(popupMs_ - kFactoryStepMs, 0.0));
}

void ChocolateTray::setPopupTime(double ms) {
    // The time is kept even for a tray without a text, so `popupMs` counts down there too.
    popupMs_ = ms;
    if (!text_) return;
    text_->visible = ms > 0;
    // Opaque until 500 ms are left, then fading evenly: 250 ms give an alpha of 0.5.
    text_->alpha = static_cast<float>(std::min(ms / kPopupFadeMs, 1.0));
}

}  // namespace kestrel::game
