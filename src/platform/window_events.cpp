/*
 * Turns SDL's event queue into the list of `WindowEvent`s that the game reads. `pollEvents` drains
 * the queue through `translate`, which also acts on some events itself: it renews the letterbox,
 * toggles fullscreen and carries out injected requests. Size changes only set `sizeChanged_`
 * during the drain, so a burst of them ends as at most one event, sent after the others. The
 * folder dialog's answer is looked at last, when the queue is already empty.
 */
#include "base/log.h"
#include "gfx/geometry.h"
#include "platform/sdl_objects.h"
#include "platform/window.h"

namespace kestrel::platform {
namespace {

using Kind = WindowEventKind;

WindowEvent mouseEvent(Kind kind, float x, float y, int button) {
    // The far edges are outside: x = 799.5 is on the canvas, x = 800 is not.
    const bool inside = x >= 0 && x < gfx::kCanvasWidth && y >= 0 && y < gfx::kCanvasHeight;
    return {.kind = kind, .x = x, .y = y, .inside = inside, .button = button};
}

WindowEvent keyEvent(const SDL_KeyboardEvent& key) {
    return {.kind = Kind::Key,
            .text = SDL_GetKeyName(key.key),
            .repeat = key.repeat,
            .alt = (key.mod & SDL_KMOD_ALT) != 0,
            .ctrl = (key.mod & SDL_KMOD_CTRL) != 0,
            .shift = (key.mod & SDL_KMOD_SHIFT) != 0,
            .gui = (key.mod & SDL_KMOD_GUI) != 0};
}

bool togglesFullscreen(const SDL_KeyboardEvent& key) {
    const bool altEnter = (key.mod & SDL_KMOD_ALT) != 0 && (key.key == SDLK_RETURN || key.key == SDLK_KP_ENTER);
    // Repeats do not count, or holding the key down would flip the window back and forth.
    return !key.repeat && (key.key == SDLK_F11 || altEnter);
}

}  // namespace

std::vector<WindowEvent> Window::pollEvents() {
    std::vector<WindowEvent> events;
    for (SDL_Event raw; SDL_PollEvent(&raw);) {
        if (auto event = translate(raw)) events.push_back(std::move(*event));
    }
    if (auto event = takeSizeChange()) events.push_back(std::move(*event));
    pollFolderPick();
    return events;
}

std::optional<WindowEvent> Window::translate(SDL_Event& event) {
    switch (event.type) {
        case SDL_EVENT_QUIT:
        case SDL_EVENT_WINDOW_CLOSE_REQUESTED: return WindowEvent{.kind = Kind::Quit};

        case SDL_EVENT_DID_ENTER_BACKGROUND:
        case SDL_EVENT_WINDOW_MINIMIZED:
        case SDL_EVENT_WINDOW_FOCUS_LOST: return WindowEvent{.kind = Kind::Focus, .focused = false};

        case SDL_EVENT_DID_ENTER_FOREGROUND:
        case SDL_EVENT_WINDOW_RESTORED:
        case SDL_EVENT_WINDOW_FOCUS_GAINED: return WindowEvent{.kind = Kind::Focus, .focused = true};

        case SDL_EVENT_WINDOW_RESIZED:
        case SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED:
            // The letterbox is renewed at once, so mouse events later in the same drain are
            // converted with the new layout.
            applyLetterbox();
            sizeChanged_ = true;
            return std::nullopt;

        case SDL_EVENT_WINDOW_ENTER_FULLSCREEN: return noteFullscreen(true);
        case SDL_EVENT_WINDOW_LEAVE_FULLSCREEN: return noteFullscreen(false);

        case SDL_EVENT_KEY_DOWN: return togglesFullscreen(event.key) ? toggleFullscreenByKey() : keyEvent(event.key);

        case SDL_EVENT_TEXT_INPUT:
            if (!event.text.text || !*event.text.text) return std::nullopt;
            return WindowEvent{.kind = Kind::Text, .text = event.text.text};

        case SDL_EVENT_MOUSE_MOTION:
            // Rewrites the event in place from window to canvas coordinates, so it must come
            // before the position is read. A point on a letterbox bar ends up outside the canvas.
            SDL_ConvertEventToRenderCoordinates(sdlRenderer(), &event);
            return mouseEvent(Kind::MouseMove, event.motion.x, event.motion.y, 0);

        case SDL_EVENT_MOUSE_BUTTON_DOWN:
        case SDL_EVENT_MOUSE_BUTTON_UP:
            SDL_ConvertEventToRenderCoordinates(sdlRenderer(), &event);
            return mouseEvent(event.type == SDL_EVENT_MOUSE_BUTTON_DOWN ? Kind::MouseDown : Kind::MouseUp,
                              event.button.x, event.button.y, event.button.button);

        case SDL_EVENT_RENDER_TARGETS_RESET: return WindowEvent{.kind = Kind::RenderReset, .text = "targets"};
        case SDL_EVENT_RENDER_DEVICE_RESET: return WindowEvent{.kind = Kind::RenderReset, .text = "device"};
        case SDL_EVENT_RENDER_DEVICE_LOST: app::logError("[render] device lost\n"); return std::nullopt;

        case SDL_EVENT_USER: return takeInjected(event.user.code);

        default: return std::nullopt;
    }
}

std::optional<WindowEvent> Window::noteFullscreen(bool on) {
    // `setFullscreen` has already stored a change made by the game, so what passes here is a
    // change that came from elsewhere, such as the desktop.
    if (on == fullscreen_) return std::nullopt;
    fullscreen_ = on;
    return WindowEvent{.kind = Kind::FullscreenChanged, .fullscreen = on};
}

std::optional<WindowEvent> Window::toggleFullscreenByKey() {
    if (!toggleFullscreen()) return std::nullopt;
    WindowEvent event{.kind = Kind::FullscreenChanged, .inside = true, .fullscreen = fullscreen_};
    // Storing the size here keeps `takeSizeChange` from reporting the same change again. With a
    // real window x and y stay 0, and its new size arrives as a separate `OutputResized`.
    if (headless_) {
        outputSize_ = pixelSize().value_or(outputSize_);
        event.x = static_cast<float>(outputSize_.width);
        event.y = static_cast<float>(outputSize_.height);
    }
    return event;
}

// The SDL event carries only a code; its payload waits at the front of the matching queue, so
// texts and sizes are taken in the order they were put in. A code whose queue is empty does
// nothing.
std::optional<WindowEvent> Window::takeInjected(int code) {
    if (code == kInjectedText && !sdl_->injectedTexts.empty()) {
        WindowEvent event{.kind = Kind::Text, .text = std::move(sdl_->injectedTexts.front())};
        sdl_->injectedTexts.pop_front();
        return event;
    }
    if (code == kInjectedResize && !sdl_->injectedSizes.empty()) {
        const auto [width, height] = sdl_->injectedSizes.front();
        sdl_->injectedSizes.pop_front();
        setSizeNow({width, height});
        sizeChanged_ = true;
        // A resize during emulated fullscreen is not remembered, so leaving fullscreen brings back
        // the last windowed size.
        if (headless_ && !emulatedFullscreen_) windowedSize_ = {width, height};
    }
    return std::nullopt;
}

// Compares with the last reported size, so going from 800x600 to 1024x768 and back within one poll
// reports nothing. The flag is cleared in either case.
std::optional<WindowEvent> Window::takeSizeChange() {
    if (!std::exchange(sizeChanged_, false)) return std::nullopt;
    const std::optional<Size> size = pixelSize();
    if (!size || *size == outputSize_) return std::nullopt;
    outputSize_ = *size;
    return WindowEvent{.kind = Kind::OutputResized,
                       .x = static_cast<float>(size->width),
                       .y = static_cast<float>(size->height),
                       .inside = true};
}

}  // namespace kestrel::platform
