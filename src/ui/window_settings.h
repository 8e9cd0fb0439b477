#pragma once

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
    /// Rollovers open their popup 20 pixels to the right by default, and may have areas and a sound.
    bool rolloverDefaultOffset = false;
    /// Handed to the text style of every Text window.
    bool textStyleFlag = false;
    /// A default button labelled "cancel" is the cancel button.
    bool cancelLabelRule = false;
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
    /// A volume slider moved; `value` is from 0 to 1.
    std::function<void(const std::string& windowName, float value)> sliderHook;

    /// The game's text for a label key.
    std::function<std::string(const std::string& key)> textLookup;
    /// The whole of a text asset.
    std::function<std::optional<std::string>(const std::string& path)> optionalTextLookup;
};

}  // namespace kestrel::ui
