#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel::platform {

/// Synthetic input. It joins the queue of real input, so the game cannot tell the two apart.
class InputInjector {
public:
    virtual ~InputInjector() = default;

    /// In game coordinates. The button is the left one.
    virtual void moveMouse(float x, float y) = 0;
    virtual void mouseButton(float x, float y, bool down) = 0;

    /// In window coordinates.
    virtual void moveMouseWindow(float x, float y) = 0;
    virtual void mouseButtonWindow(float x, float y, bool down) = 0;

    /// Presses and releases the key, then types its character if it has one. False when `keyFromName` refuses it.
    virtual bool pressKey(std::string_view description) = 0;
    virtual void typeText(const std::string& text) = 0;
    virtual void requestQuit() = 0;
    virtual void setFocus(bool gained) = 0;
    virtual void resize(int width, int height) = 0;
};

/// In SDL's numbering.
struct KeyStroke {
    std::uint16_t modifiers = 0;
    std::uint32_t keyCode = 0;
    int scanCode = 0;
};

/// Reads a description such as "Return" or "ctrl+shift+G".
std::optional<KeyStroke> keyFromName(std::string_view description);

}  // namespace kestrel::platform
