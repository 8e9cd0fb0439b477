/*
 * Turns key presses into dialog codes and hot key names, and brings written hot key names to the
 * same form, so that a press and a binding can be compared as strings.
 */
#include "ui/keys.h"

#include <utility>

#include "base/text.h"

namespace kestrel::ui {
namespace {

constexpr char kNamedKeyMark = '@';

constexpr std::pair<std::string_view, char> kNamedKeyCodes[] = {
    {"Return", kKeyEnter}, {"Keypad Enter", kKeyEnter},  {"Escape", kKeyEscape}, {"Space", kKeySpace},
    {"Tab", kKeyTab},      {"Backspace", kKeyBackspace},
};

// Looks anywhere in the text, not just at its start, so the modifiers of a hot key may be written
// in any order.
bool cutFirst(std::string& text, std::string_view piece) {
    const std::size_t at = text.find(piece);
    if (at == std::string::npos) return false;
    text.erase(at, piece.size());
    return true;
}

}  // namespace

char dialogKeyCode(const KeyPress& key) {
    if (key.name.size() == 1) return asciiLower(key.name.front());
    for (const auto& [name, code] : kNamedKeyCodes) {
        if (key.name == name) return code;
    }
    return 0;
}

std::string keyText(const KeyPress& key, bool withModifiers) {
    // A key without a name falls through and gives the modifiers alone.
    if (key.name.size() > 1) return kNamedKeyMark + asciiLower(key.name);
    std::string text;
    if (withModifiers && key.shift) text += "shift-";
    if (withModifiers && key.ctrl) text += "ctrl-";
    if (withModifiers && key.alt) text += "alt-";
    return text + key.name;
}

// "Alt-Shift-q" is lowered, loses "shift-" and then "alt-", and the "q" that is left gives
// "shift-alt-Q".
std::string normalizeHotkey(std::string_view text) {
    std::string rest = asciiLower(text);
    // A lone "@" counts as an ordinary character key and goes on to the code below.
    if (rest.size() > 1 && rest.front() == kNamedKeyMark) return rest;

    std::string result;
    if (cutFirst(rest, "shift-")) result += "shift-";
    if (cutFirst(rest, "control-") || cutFirst(rest, "ctrl-")) result += "ctrl-";
    if (cutFirst(rest, "alt-")) result += "alt-";
    if (!rest.empty()) result += asciiUpper(rest.front());
    return result;
}

}  // namespace kestrel::ui
