#pragma once

#include <string>
#include <string_view>

#include "ui/input_event.h"

namespace kestrel::ui {

inline constexpr char kKeyBackspace = 8;
inline constexpr char kKeyTab = 9;
inline constexpr char kKeyEnter = 13;
inline constexpr char kKeyEscape = 27;
inline constexpr char kKeySpace = 32;

/// The character in lower case for a one-character key, one of the codes above, or 0 for any other key.
char dialogKeyCode(const KeyPress& key);

/// "shift-ctrl-X" for a one-character key; "@f1", never with modifiers, for a key with a longer name.
std::string keyText(const KeyPress& key, bool withModifiers);

/// The one spelling under which a hot key is bound and looked up: "control-shift-x" gives "shift-ctrl-X". Without a
/// leading '@' only the first character names the key, so "Escape" is the E key.
std::string normalizeHotkey(std::string_view text);

}  // namespace kestrel::ui
