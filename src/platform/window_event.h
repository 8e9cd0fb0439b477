#pragma once

#include <string>

namespace kestrel::platform {

// NOLINTBEGIN(readability-identifier-naming): established names, kept as they are known.
enum class WindowEventKind {
    Quit,
    MouseMove,
    MouseDown,
    MouseUp,
    Key,
    Text,
    FullscreenChanged,
    RenderReset,
    OutputResized,
    Focus,
};
// NOLINTEND(readability-identifier-naming)

/// One thing that happened to the window. Only the fields of its kind have a meaning.
struct WindowEvent {
    WindowEventKind kind = WindowEventKind::Quit;
    /// The mouse in game coordinates, or the new output size in pixels (0 when a fullscreen change does not know it).
    float x = 0;
    float y = 0;
    /// The mouse is on the canvas and not on a letterbox bar.
    bool inside = false;
    /// 1 is the left button.
    int button = 0;
    /// The key's name, the typed text, or what was reset: "targets" or "device".
    std::string text;
    bool repeat = false;
    bool fullscreen = false;
    bool focused = true;
    bool alt = false;
    bool ctrl = false;
    bool shift = false;
    bool gui = false;
};

}  // namespace kestrel::platform
