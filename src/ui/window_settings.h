#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kestrel::ui {

struct DrawContext;
struct InputEvent;
struct Message;

/// The ways in which the games expect the window system to differ. Set once, before any window is made.
struct WindowOptions {
    /// A mouse event that falls through to a sibling tests that sibling's children in the parent's coordinates.
    bool siblingHitParentSpace = false;
    /// The alpha, up to 255, from which a sprite of a port scene is hit; 0 hits its whole rectangle.
    int spriteHitAlpha = 0;
    /// Popups fade in by steps.
    bool popupStepFade = false;
    /// Rollovers whose style gives no "xOffset" open their popup 20 pixels to the right of the pointer.
    bool rolloverOffsetRight = false;
    /// Rollovers read a "rolloverSound" and hot "area" rectangles from their style.
    bool rolloverAreasAndSound = false;
    /// Text windows let a text's last character overflow a line that has no space to break at, so that a word
    /// ending the text stays on its line.
    bool keepLastOnLine = false;
    /// A default button labelled "cancel" is the cancel button.
    bool cancelByLabel = false;
    /// A message that reaches a modal root unhandled is offered to the modal's focus child, unless it passed that
    /// window on its way up.
    bool offerToFocusChild = false;
};

/// Where the application, the script host and the games plug into the window system. Any of them may be empty.
struct WindowHooks {
    /// Sees every input event first; true consumes it.
    std::function<bool(const InputEvent&)> inputFilter;
    /// Called for the Escape key before it is routed as usual.
    std::function<void()> escapeHook;
    /// True drops the `kPressAnyKey` message of that name.
    std::function<bool(const std::string& name)> keyMessageFilter;

    /// Sees the messages whose type lies in the inclusive range first; true consumes one.
    std::function<bool(const Message&)> messageFilter;
    int messageFilterLow = 0;
    int messageFilterHigh = -1;

    /// Draws over all modals.
    std::function<void(DrawContext&)> postDrawHook;
    /// Takes one line, without a line feed.
    std::function<void(const std::string& text)> errorLog;

    std::function<void(const std::string& sound, bool rollover)> soundHook;
    /// Turns the sound name of a description into a path.
    std::function<std::string(const std::string& name)> soundNameHook;
    /// The sound of a keystroke in a text edit, which drew `number` for it; empty for none.
    std::function<std::string(std::uint32_t number)> typingSoundHook;
    /// A volume slider moved; `value` is from 0 to 1.
    std::function<void(const std::string& windowName, float value)> sliderHook;

    /// The game's text for a label key.
    std::function<std::string(const std::string& key)> textLookup;
    /// The whole of a text asset.
    std::function<std::optional<std::string>(const std::string& path)> optionalTextLookup;
};

}  // namespace kestrel::ui
