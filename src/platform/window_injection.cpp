/*
 * Simulates user input by putting events on SDL's queue, so nothing takes effect until that queue
 * is read. Mouse, key, focus and quit events carry their whole content. Text and sizes do not:
 * they wait in lists in the shared `SdlObjects`, and a user event whose code tells the two apart
 * announces each entry. A key description is first split into modifiers and a key name, then sent
 * as press, release and text.
 */
#include "base/text.h"
#include "platform/sdl_objects.h"
#include "platform/window.h"

namespace kestrel::platform {
namespace {

constexpr std::pair<std::string_view, SDL_Keymod> kModifiers[] = {
    {"shift", SDL_KMOD_LSHIFT}, {"ctrl", SDL_KMOD_LCTRL}, {"control", SDL_KMOD_LCTRL},
    {"alt", SDL_KMOD_LALT},     {"gui", SDL_KMOD_LGUI},   {"cmd", SDL_KMOD_LGUI},
};

// Names match in any case. `SDL_KMOD_NONE` stands for an unknown name, which makes `keyFromName`
// reject the whole description.
SDL_Keymod modifierNamed(std::string_view name) {
    for (const auto& [known, bit] : kModifiers) {
        if (equalsIgnoreCase(name, known)) return bit;
    }
    return SDL_KMOD_NONE;
}

std::string typedText(const KeyStroke& stroke) {
    const bool isShortcut = (stroke.modifiers & (SDL_KMOD_CTRL | SDL_KMOD_ALT | SDL_KMOD_GUI)) != 0;
    // A shortcut types nothing, nor does a key outside printable ASCII, such as Return at 13. The
    // empty result makes `typeText` send nothing.
    if (isShortcut || stroke.keyCode < ' ' || stroke.keyCode > '~') return {};
    const char character = static_cast<char>(stroke.keyCode);
    return {(stroke.modifiers & SDL_KMOD_SHIFT) != 0 ? asciiUpper(character) : character};
}

SDL_WindowID windowId(const SdlObjects& sdl) {
    return SDL_GetWindowID(sdl.window.get());
}

void push(SDL_Event event) {
    SDL_PushEvent(&event);
}

void pushKey(const SdlObjects& sdl, const KeyStroke& stroke, bool down) {
    push({.key = {.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP,
                  .windowID = windowId(sdl),
                  .scancode = static_cast<SDL_Scancode>(stroke.scanCode),
                  .key = stroke.keyCode,
                  .mod = stroke.modifiers,
                  .down = down}});
}

void pushUserEvent(const SdlObjects& sdl, int code) {
    push({.user = {.type = SDL_EVENT_USER, .windowID = windowId(sdl), .code = code}});
}

}  // namespace

std::optional<KeyStroke> keyFromName(std::string_view description) {
    KeyStroke stroke;
    // A plus sign at the very end is part of the key's name, as in "Keypad +".
    for (std::size_t plus; (plus = description.find('+')) != std::string_view::npos && plus + 1 < description.size();) {
        const SDL_Keymod modifier = modifierNamed(description.substr(0, plus));
        // "ctrl+shift+a" passes here twice and leaves "a". "+a" has an empty first part, which
        // matches no modifier, so it fails.
        if (modifier == SDL_KMOD_NONE) return std::nullopt;
        stroke.modifiers |= modifier;
        description.remove_prefix(plus + 1);
    }
    // SDL wants a terminated string, which a view into a longer text does not promise.
    const std::string name(description);
    stroke.scanCode = SDL_GetScancodeFromName(name.c_str());
    if (stroke.scanCode == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    stroke.keyCode = SDL_GetKeyFromName(name.c_str());
    if (stroke.keyCode == SDLK_UNKNOWN) return std::nullopt;
    return stroke;
}

void Window::moveMouse(float x, float y) {
    const SDL_FPoint point = sdl_->toWindow(x, y);
    moveMouseWindow(point.x, point.y);
}

void Window::mouseButton(float x, float y, bool down) {
    const SDL_FPoint point = sdl_->toWindow(x, y);
    mouseButtonWindow(point.x, point.y, down);
}

void Window::moveMouseWindow(float x, float y) {
    push({.motion = {.type = SDL_EVENT_MOUSE_MOTION, .windowID = windowId(*sdl_), .x = x, .y = y}});
}

void Window::mouseButtonWindow(float x, float y, bool down) {
    push({.button = {.type = down ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP,
                     .windowID = windowId(*sdl_),
                     .button = SDL_BUTTON_LEFT,
                     .down = down,
                     .clicks = 1,
                     .x = x,
                     .y = y}});
}

bool Window::pressKey(std::string_view description) {
    const std::optional<KeyStroke> stroke = keyFromName(description);
    // An unknown name fails before any event is pushed, so no half of a key press is left behind.
    if (!stroke) return false;
    pushKey(*sdl_, *stroke, true);
    pushKey(*sdl_, *stroke, false);
    typeText(typedText(*stroke));
    return true;
}

void Window::typeText(const std::string& text) {
    if (text.empty()) return;
    // The text goes into the list before its event, so that it is there whenever the event is
    // read.
    sdl_->injectedTexts.push_back(text);
    pushUserEvent(*sdl_, kInjectedText);
}

void Window::requestQuit() {
    push({.quit = {.type = SDL_EVENT_QUIT}});
}

void Window::setFocus(bool gained) {
    push({.window = {.type = gained ? SDL_EVENT_WINDOW_FOCUS_GAINED : SDL_EVENT_WINDOW_FOCUS_LOST,
                     .windowID = windowId(*sdl_)}});
}

void Window::resize(int width, int height) {
    // A refused size adds neither an entry nor an event, so the two stay in step.
    if (width <= 0 || height <= 0) return;
    sdl_->injectedSizes.emplace_back(width, height);
    pushUserEvent(*sdl_, kInjectedResize);
}

}  // namespace kestrel::platform
