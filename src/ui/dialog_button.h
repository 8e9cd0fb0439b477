#pragma once

#include <string>

namespace kestrel::ui {

/// What a modal root needs of a window to press it from the keyboard. A button derives from it besides `Window`.
class DialogButton {
public:
    virtual ~DialogButton() = default;

    /// A whole click, without the mouse.
    virtual void pressByHotkey() = 0;
    /// Only the click's effect on the scripts. True when that destroyed the button.
    virtual bool activate() = 0;

    /// Whether Enter, or Escape, activates it.
    virtual bool isDefault() const = 0;
    virtual bool isCancel() const = 0;
    /// The "label" of its description, before any look-up in the game's strings.
    virtual const std::string& labelText() const = 0;
};

}  // namespace kestrel::ui
