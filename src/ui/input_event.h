#pragma once

#include <string>

namespace kestrel::ui {

struct KeyPress {
    /// The platform's name of the key: "A", "Return", "F1", "Keypad Enter".
    std::string name;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

inline constexpr int kPrimaryButton = 1;

struct InputEvent {
    enum class Kind { kMouseMove, kMouseDown, kMouseUp, kKey, kText };

    Kind kind = Kind::kMouseMove;
    /// The pointer in canvas coordinates, and whether it lies on the canvas.
    float x = 0;
    float y = 0;
    bool inside = false;
    int button = 0;
    KeyPress key;
    /// UTF-8.
    std::string text;
};

}  // namespace kestrel::ui
