/*
 * Draws the machine with its two fingers and a picture of the wanted tray, and turns them once
 * whenever a product is taken. Everything hangs on `swingMs_`: zero means rest, and any other
 * value is the time into the swing, which `advance` turns into an angle. Fingers are optional, and
 * one without a sprite ignores every turn.
 */
#include "game/factory/chocolate_machine.h"

#include "game/factory/chocolate_tray.h"
#include "game/factory/motion_clock.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/sprite_image_cache.h"

namespace kestrel::game {
namespace {

constexpr int kMachineLayer = 6;
constexpr int kFingerLayer = -1;
constexpr gfx::PointF kDefaultTemplatePos{0, -2};

/// A finger that turns about a point of its picture, which is pinned to a point of the machine.
struct StackFinger {
    const char* image;
    gfx::PointF inPicture;
    gfx::PointF onMachine;
};

constexpr StackFinger kUpperStackFinger{"image/machine_stack_finger_upper", {41, 14}, {-74, -51}};
constexpr StackFinger kLowerStackFinger{"image/machine_stack_finger_lower", {41, 119}, {-74, 50}};

}  // namespace

ChocolateMachine::ChocolateMachine(const ChocolateSpec& spec, sdk::Sprite& parent, SpriteImageCache& images)
    : cycleMs_(spec.fingerCycleMs) {
    // Without a machine picture the template is attached to the parent itself, so its position
    // then counts from there.
    sdk::Sprite* body = &parent;
    if (spec.showMachine) {
        body = addPicture(parent, kMachineLayer, "machine", images.texture(spec.machineImage), spec.machinePos);
        addFingers(spec, *body, images);
    }
    addTemplate(spec, *body, images);
    // Fingers of the stack kind are made without a position, and this puts them in place.
    swing(0);
}

void ChocolateMachine::addFingers(const ChocolateSpec& spec, sdk::Sprite& machine, SpriteImageCache& images) {
    const auto makeFinger = [&](const char* name, gfx::PointF centre, const StackFinger& stack, float restAngle) {
        // A finger image from the spec takes precedence and turns about its own centre, hence the
        // zero offset.
        if (!spec.fingerImage.empty()) {
            return Finger{
                addPicture(machine, kFingerLayer, name, images.texture(spec.fingerImage)), centre, {}, restAngle};
        }
        if (!spec.stackFingers) return Finger{};
        sdk::Sprite* sprite = addPicture(machine, kFingerLayer, name, images.texture(stack.image));
        // The offset runs from the pin to the picture's centre. A 100 by 140 picture of the upper
        // finger gets {9, 56}, and so rests centred at {-65, 5} on the machine.
        return Finger{sprite, stack.onMachine, pictureSize(*sprite) * 0.5F - stack.inPicture, restAngle};
    };
    upper_ = makeFinger("finger_upper", spec.upperFingerPos, kUpperStackFinger, spec.upperFingerAngle);
    lower_ = makeFinger("finger_lower", spec.lowerFingerPos, kLowerStackFinger, spec.lowerFingerAngle);
}

void ChocolateMachine::addTemplate(const ChocolateSpec& spec, sdk::Sprite& parent, SpriteImageCache& images) {
    trayTemplate_ = addPicture(parent, 0, "tray_template", images.texture(spec.trayPicture()),
                               spec.templatePos.value_or(kDefaultTemplatePos));
    for (std::size_t slot = 0; slot < spec.recipe.size(); ++slot) {
        const std::string& kind = spec.recipe[slot];
        // The icons are children of the template, laid out by the same slot offsets that the bonus
        // items start from.
        addPicture(*trayTemplate_, 0, "icon:" + kind, images.texture(spec.itemPrefix + kind),
                   traySlotOffset(slot, spec.recipe.size()));
    }
}

void ChocolateMachine::startSwing() {
    // A swing under way is left to finish.
    if (swingMs_ == 0) restartSwing();
}

void ChocolateMachine::advance() {
    if (swingMs_ == 0) return;
    swingMs_ += kFactoryStepMs;
    // The end is checked before the angle is worked out, so a cycle of 0 never reaches the
    // division. At 250 of 1000 ms the angle is a quarter turn.
    if (swingMs_ >= cycleMs_) return reset();
    swing(static_cast<float>(swingMs_) * gfx::kFullTurn / static_cast<float>(cycleMs_));
}

void ChocolateMachine::reset() {
    swingMs_ = 0;
    swing(0);
}

void ChocolateMachine::swing(float degrees) {
    trayTemplate_->rotation = degrees;
    // The upper finger turns against the template and the lower one with it.
    upper_.turn(-degrees);
    lower_.turn(degrees);
}

void ChocolateMachine::Finger::turn(float degrees) const {
    if (!sprite) return;
    sprite->rotation = restAngle + degrees;
    // Turning the offset along with the picture keeps the pinned point still while the centre
    // circles around it.
    sprite->setPosition(pivot + gfx::rotated(offset, degrees));
}

}  // namespace kestrel::game
