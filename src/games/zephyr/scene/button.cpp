/*
 * Turns hovering, toggling and disabling into the name of one look and shows it on the button's
 * asset. Loading and the setters change flags, `look` derives a state name from them, and
 * `setState` puts that name in place of the one its caller asked for. As the base class also goes
 * through the virtual `setState`, finishing a load or resetting ends in the right look too.
 */
#include "games/zephyr/scene/button.h"

#include "base/numbers.h"
#include "games/zephyr/scene/style_chain.h"
#include "games/zephyr/scene/text_sprite.h"
#include "games/zephyr/sprites/scene.h"
#include "games/zephyr/zephyr_world.h"
#include "script/script_context.h"
#include "ui/message.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {

VButton::VButton(script::ScriptContext& runContext, int number, std::string text)
    : VObject(runContext, text + "_" + std::to_string(number), "vbutton"), id(number), text_(std::move(text)) {
    clickable = true;
}

std::shared_ptr<VButton> makeButton(script::ScriptContext& context, int number, const std::string& text) {
    return std::make_shared<VButton>(context, number, text);
}

void VButton::loadFromTable(const StyleChain& chain) {
    VObject::loadFromTable(chain);
    std::optional<double> number = chain.primary->number("id");
    if (!number && chain.secondary) number = chain.secondary->number("id");
    // Without an `id` in either table, the number from the constructor stays.
    if (number) id = saturate<int>(*number);
    toggle = chain.getBool("toggle", toggle, -1);
    clickSound = chain.getString("sound", clickSound, -1);
    // The base load may have read `clickable` as true, which must not revive a disabled button.
    if (disabled_) clickable = false;
}

std::string VButton::look() const {
    if (disabled_) return "disabled";
    if (on_) return hovered ? "on_over" : "on";
    return hovered ? "over" : "default";
}

void VButton::setState(const std::string& asset, const std::string&, const std::string& fallback) {
    VObject::setState(asset, look(), fallback.empty() ? "default" : fallback);
}

void VButton::showLook() {
    if (!currentAsset.empty()) {
        setState(currentAsset, {}, "default");
    } else if (!assets.empty()) {
        // `assets` is sorted by key, so without `autoAsset` the first one in that order is shown.
        setState(autoAsset.empty() ? assets.begin()->first : autoAsset, {}, "default");
    }
}

void VButton::onMouseEnter() {
    showLook();
}

void VButton::onMouseLeave() {
    showLook();
}

void VButton::onClick() {
    if (disabled_) return;
    // Flipped before the message goes out, so that a receiver reading `isOn` gets the new value.
    if (toggle) setOn(!on_);
    if (!clickSound.empty()) {
        if (ZephyrWorld* world = findZephyrWorld(context)) world->sound.playSfx(clickSound, false);
    }
    const int owner = scene ? scene->ownerWindowId() : 0;
    // Posting may lead to this button's removal, so nothing of it is touched afterwards.
    if (owner != 0) context.windows.postMessage({ui::kButtonPress, name, static_cast<ui::WindowId>(owner)});
}

void VButton::setDisabled(bool disabled) {
    disabled_ = disabled;
    clickable = !disabled;
    showLook();
}

void VButton::setOn(bool on) {
    on_ = on;
    showLook();
}

void VButton::setLabel(const std::string& label) {
    TextSprite* shown = findText("label");
    if (!shown && !texts.empty()) shown = texts.begin()->second.get();
    if (shown) shown->setText(label);
}

}  // namespace kestrel::games::zephyr
