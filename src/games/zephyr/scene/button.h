#pragma once

#include <memory>
#include <string>

#include "games/zephyr/scene/object.h"

namespace kestrel::games::zephyr {

/// A clickable scene object: it shows the look of its state ("disabled", else "on" or "on_over", else "default" or
/// "over") on its current asset, may toggle, plays its click sound and posts `kButtonPress` with its sprite name to
/// the window that owns its scene.
class VButton : public VObject {
public:
    /// Named `text` + "_" + `number` until its table names it.
    VButton(script::ScriptContext& runContext, int number, std::string text);

    const char* className() const override { return "VButton"; }
    void loadFromTable(const StyleChain& chain) override;
    /// Shows `asset` in the button's current look, whatever `state` asks for; a missing look falls back to
    /// `fallback`, then "default".
    void setState(const std::string& asset, const std::string& state, const std::string& fallback) override;
    void onMouseEnter() override;
    void onMouseLeave() override;
    void onClick() override;

    void setDisabled(bool disabled);
    void setOn(bool on);
    /// The text of the sprite named "label", else of the first text sprite.
    void setLabel(const std::string& label);

    /// The state name of the current look.
    std::string look() const;
    const std::string& text() const { return text_; }
    bool isOn() const { return on_; }
    bool isDisabled() const { return disabled_; }

    /// Signed and free for callers to change.
    int id = 0;
    bool toggle = false;
    /// Empty: a silent click.
    std::string clickSound;

private:
    void showLook();

    std::string text_;
    bool on_ = false;
    bool disabled_ = false;
};

std::shared_ptr<VButton> makeButton(script::ScriptContext& context, int number, const std::string& text);

}  // namespace kestrel::games::zephyr
