/*
 * Paints the machine from the simulation's present state and changes nothing in it. `draw` goes
 * from back to front: belt, flywheel and wheel, trays, gun, flying shots, output with the misses,
 * arm, and the recipe last, so a change of order changes what covers what. Each step builds a
 * `Painter`, which adds the window's origin to coordinates relative to the window and fades the
 * colour with the window's alpha. Angles are kept in radians until the painter turns them into
 * degrees for the renderer.
 */
#include <cmath>
#include <numbers>

#include "base/numbers.h"
#include "game/windows/window_helpers.h"
#include "games/orv1/factory/factory_game.h"
#include "gfx/renderer.h"
#include "gfx/sprite_sheet.h"

namespace kestrel::game::orv1 {
namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kTwoPi = 2 * std::numbers::pi;
/// Where the belt turns from running right to rising into the gun.
constexpr int kBeltCorner = 300;
// Sum of position and height on the rising part. At the corner 871 - 300 gives 571, the height of
// the flat part, so an item turns upwards without a jump.
constexpr int kBeltTop = 871;
constexpr double kSlotRadius = 50;
constexpr double kProductShown = 477;
constexpr int kShownMisses = kAllowedMisses;

struct Painter {
    /// A texture at its own size with its centre on the point, turned by `radians` about it.
    void centred(const gfx::Texture* texture, double x, double y, double radians = 0) const {
        drawCentred(renderer, texture, {origin.x + static_cast<float>(x), origin.y + static_cast<float>(y)}, 1, white,
                    narrowToFloat(radians * kDegreesPerRadian));
    }

    /// A frame with its anchor on the point, turned by `radians` about the anchor.
    void anchored(const gfx::SpriteSheet& sheet, std::size_t frameIndex, double x, double y, double radians = 0) const {
        // The index is not checked here; callers test `hasFrames` first and keep the index below
        // the frame count.
        const gfx::SpriteFrame& frame = sheet.frames[frameIndex];
        const gfx::PointF anchor = gfx::toPointF(frame.regx, frame.regy);
        // The anchor is taken off the point to get the corner: an anchor of 20,30 drawn at 300,300
        // puts the frame's corner at 280,270. The same anchor is handed on as the centre of
        // rotation.
        const gfx::RectF destination{origin.x + static_cast<float>(x) - anchor.x,
                                     origin.y + static_cast<float>(y) - anchor.y, static_cast<float>(frame.w),
                                     static_cast<float>(frame.h)};
        renderer.drawTexture(sheet.image.get(), frame.source(), destination, white, gfx::BlendMode::Normal,
                             narrowToFloat(radians * kDegreesPerRadian), anchor);
    }

    void topLeft(const gfx::Texture* texture, double x, double y) const {
        if (!texture) return;
        renderer.drawTexture(texture, gfx::kWholeTexture,
                             {origin.x + static_cast<float>(x), origin.y + static_cast<float>(y),
                              static_cast<float>(texture->width), static_cast<float>(texture->height)},
                             white);
    }

    // The renderer is held by reference, so a painter is meant for the length of one drawing call
    // and not for keeping.
    gfx::Renderer& renderer;
    gfx::PointF origin;
    gfx::Color white;
};

bool hasFrames(const std::shared_ptr<gfx::SpriteSheet>& sheet) {
    return sheet && sheet->image && !sheet->frames.empty();
}

/// Slot `j` of `n` around a centre, the first straight up.
gfx::PointF slotPoint(double cx, double cy, std::size_t j, std::size_t n) {
    // Screen y grows downwards, hence the minus on the cosine. With 4 slots around 300,300 slot 0
    // lies at 300,250 and slot 1 at 350,300, so the slots run clockwise. `n` must not be 0; the
    // callers get here only for a slot that exists.
    const double angle = kTwoPi * static_cast<double>(j) / static_cast<double>(n);
    return {static_cast<float>(cx + kSlotRadius * std::sin(angle)),
            static_cast<float>(cy - kSlotRadius * std::cos(angle))};
}

// Dereferences the renderer, which is why `draw` tests it before anything else.
Painter painterFor(const ui::DrawContext& context) {
    return {*context.renderer, context.origin(), gfx::kWhite.faded(context.alpha)};
}

}  // namespace

const gfx::Texture* FactoryGame::ingredientArt(int index) const {
    // An index out of range gives null, so an empty gun, whose index is negative, needs no case of
    // its own in `drawGun`.
    if (index < 0 || static_cast<std::size_t>(index) >= art_.ingredients.size()) return nullptr;
    return art_.ingredients[static_cast<std::size_t>(index)].get();
}

void FactoryGame::draw(ui::DrawContext& context) {
    // The drawing helpers below use `sim_` and the renderer without testing them again.
    if (!sim_ || !context.renderer) return;
    const Painter paint = painterFor(context);
    drawBelt(context);
    paint.centred(art_.flywheel.get(), 123, 15, sim_->wheelAngle());
    paint.centred(art_.wheel.get(), 300, 300, sim_->wheelAngle());
    drawTrays(context);
    drawGun(context);
    for (const FactoryShot& shot : sim_->shots()) paint.centred(ingredientArt(shot.ingredient), shot.x, shot.y);
    drawOutput(context);
    drawArm(context);
    drawRecipe(context);
}

void FactoryGame::drawBelt(ui::DrawContext& context) const {
    const Painter paint = painterFor(context);
    // The small wheels turn one radian for every 48 ms of the feed clock, so they stand still
    // whenever that clock does.
    const double turn = sim_->feedClockMs() * 0.5 / 24;
    for (int i = 0; i < 4; ++i) paint.centred(art_.smallWheel.get(), 16 + 100 * i, 608, turn);
    for (const BeltItem& item : sim_->belt()) {
        // Up to 300 the position is the x on the flat part. Beyond it x stays at 300 and the
        // position counts upwards: 400 is drawn at a height of 471, on a plate.
        if (item.position <= kBeltCorner) {
            paint.centred(ingredientArt(item.ingredient), item.position, 571);
            continue;
        }
        const int rise = kBeltTop - item.position;
        if (rise < 571) paint.centred(art_.plate.get(), kBeltCorner, rise);
        paint.centred(ingredientArt(item.ingredient), kBeltCorner, rise);
    }
}

void FactoryGame::drawTrays(ui::DrawContext& context) const {
    const Painter paint = painterFor(context);
    const std::size_t n = sim_->recipeTemplate().size();
    for (std::size_t i = 0; i < sim_->trays().size(); ++i) {
        const FactoryTray& tray = sim_->trays()[i];
        const WheelPoint centre = sim_->trayCentre(i, sim_->wheelAngle());
        paint.centred((sim_->isTrayFull(tray) ? art_.trayComplete : art_.tray).get(), centre.x, centre.y);
        for (std::size_t j = 0; j < tray.slots.size(); ++j) {
            // An empty slot is passed over but keeps its number, so the other ingredients stay at
            // their own angles.
            if (tray.slots[j] == kEmptySlot) continue;
            const gfx::PointF slot = slotPoint(centre.x, centre.y, j, n);
            paint.centred(ingredientArt(tray.slots[j]), slot.x, slot.y);
        }
        if (tray.powerupMs < 0 || !hasFrames(art_.powerup)) continue;
        // A negative time means that no effect plays. Frames last 50 ms, so 120 ms shows frame 2.
        // The last frame is left out: with 8 frames, 0 to 6 are drawn and from 350 ms on nothing
        // is.
        const auto frame = static_cast<std::size_t>(std::floor(tray.powerupMs / 50));
        if (frame + 1 < art_.powerup->frames.size()) paint.anchored(*art_.powerup, frame, centre.x, centre.y);
    }
}

void FactoryGame::drawGun(ui::DrawContext& context) const {
    const Painter paint = painterFor(context);
    if (hasFrames(art_.gun)) {
        const std::size_t frames = art_.gun->frames.size();
        const double shot = sim_->shotMs();
        std::size_t frame = 0;
        // The shot animation runs at 100 ms a frame, so 250 ms shows frame 2. Before a shot and
        // once the frames have run out, the gun rests on frame 0.
        if (shot >= 0 && shot < static_cast<double>(frames) * 100) {
            frame = std::min(static_cast<std::size_t>(std::floor(shot / 100)), frames - 1);
        }
        paint.anchored(*art_.gun, frame, 300, 300, sim_->gunAngle());
    }
    const FactoryState state = sim_->state();
    // Idle and countdown are left out, so the gun shows no ingredient before play begins.
    if (state == FactoryState::kPlaying || state == FactoryState::kPaused || state == FactoryState::kOver) {
        paint.centred(ingredientArt(sim_->loaded()), 300, 300);
    }
}

void FactoryGame::drawOutput(ui::DrawContext& context) const {
    const Painter paint = painterFor(context);
    paint.centred(art_.bellows.get(), 700, 469);
    for (const double y : sim_->products()) {
        if (y >= kProductShown) paint.centred(art_.product.get(), 700, y);
    }
    paint.centred(art_.crateFront.get(), 695, 537);
    // The lid lies on the crate only while the simulation has no product under way.
    if (sim_->products().empty()) paint.centred(art_.crateLid.get(), 693.5, 504);
    paint.centred(art_.product.get(), 699, 548);
    const std::vector<int>& misses = sim_->misses();
    for (std::size_t i = 0; i < misses.size() && i < kShownMisses; ++i) {
        // Misses fill rows of four, 46 pixels apart: the miss at index 5 lands in column 1 of row
        // 1, at 677,190. The marker goes first so that the ingredient lies on top of it.
        const std::size_t column = i % 4;
        const std::size_t row = i / 4;
        const double x = 631 + 46 * static_cast<double>(column);
        const double y = 144 + 46 * static_cast<double>(row);
        paint.centred(art_.missedMarker.get(), x, y);
        paint.centred(ingredientArt(misses[i]), x, y);
    }
}

void FactoryGame::drawArm(ui::DrawContext& context) const {
    const Painter paint = painterFor(context);
    const double phase = sim_->armPhase();
    paint.topLeft(art_.upperArm.get(), 569 + FactorySim::upperArmOffset(phase), 229);
    paint.topLeft(art_.lowerArm.get(), 569 + FactorySim::lowerArmOffset(phase), 305);
    // A phase of 7 is one full turn, so 3.5 gives 180 degrees; a negative phase leaves the gears
    // at rest. The second gear gets the opposite sign, as two meshing gears turn against each
    // other.
    const double gearRadians = (phase < 0 ? 0 : phase * 360 / 7) / kDegreesPerRadian;
    paint.centred(art_.gear.get(), 646, 329, gearRadians);
    paint.centred(art_.gear.get(), 639, 272, -gearRadians);
}

void FactoryGame::drawRecipe(ui::DrawContext& context) const {
    const Painter paint = painterFor(context);
    paint.centred(art_.machineOver.get(), 700, 300);
    paint.centred(art_.trayComplete.get(), 700, 300);
    const std::vector<int>& recipe = sim_->recipeTemplate();
    for (std::size_t j = 0; j < recipe.size(); ++j) {
        // The same slot layout as on the wheel, so the sample tray can be compared with a moving
        // one slot by slot.
        const gfx::PointF slot = slotPoint(700, 300, j, recipe.size());
        paint.centred(ingredientArt(recipe[j]), slot.x, slot.y);
    }
}

}  // namespace kestrel::game::orv1
