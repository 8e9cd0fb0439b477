#pragma once

#include <memory>
#include <string>

#include "lua/lua_ref.h"
#include "ui/dialog_button.h"
#include "ui/widgets/layered_window.h"

namespace kestrel::gfx {
struct HitMask;
}

namespace kestrel::ui {

/// A push, toggle or radio button whose layers are its looks. Its text is that of its descendant named "label".
class ButtonWindow : public LayeredWindow, public DialogButton {
public:
    enum class Kind { kPush = 0, kToggle = 1, kRadio = 2 };
    enum class State { kNormal = 0, kPressed = 1, kHovered = 2 };

    explicit ButtonWindow(WindowManager& owner);

    /// Tells the scripts of a click. True when that destroyed the button; the object lives until the next flush.
    bool activate() override;
    /// Selects the look of the current state.
    virtual void updateLayer();

    /// A whole click, with its sound and the toggling, that needs no mouse.
    void pressByHotkey() override { click(); }
    void resetState();
    void setToggleState(bool on);
    void setCommand(script::LuaRef command) { command_ = std::move(command); }
    bool hitTest(int x, int y) const;

    Kind kind() const { return kind_; }
    State state() const { return state_; }
    bool toggleState() const { return on_; }
    bool isDefault() const override { return default_; }
    bool isCancel() const override { return cancel_; }
    const std::string& labelText() const override { return labelText_; }

    std::string_view typeName() const override { return "Button"; }
    void init(const Style& style) override;
    void postChildrenInit(const Style& style) override;
    bool hasLabel() const override { return true; }
    const std::string& label() const override;
    void setLabel(std::string text) override;
    std::string labelForDump() const override;
    bool onMouseDown(int x, int y) override;
    bool onMouseUp(int x, int y) override;
    bool onMouseMove(int x, int y) override;
    void onMouseLeave() override;
    std::string describe() const override;

protected:
    void setState(State state);

private:
    void readBehaviour(const Style& style);
    void addImages(const Style& style);
    void click();
    WindowId pressTarget() const;
    void playSound(const std::string& sound, bool isRollover) const;
    void clearRadioGroup();

    Kind kind_ = Kind::kPush;
    State state_ = State::kNormal;
    bool on_ = false;
    bool close_ = false;
    bool default_ = false;
    bool cancel_ = false;
    bool sendToParent_ = false;
    bool beginGroup_ = false;
    std::string clickSound_;
    std::string rolloverSound_;
    std::string labelText_;
    std::shared_ptr<gfx::HitMask> hitMask_;
    script::LuaRef command_;
};

/// Shows or hides a window, which may be null. A button also lets go of the mouse and takes its normal look.
void enableWindow(Window* window, bool shown);

}  // namespace kestrel::ui
