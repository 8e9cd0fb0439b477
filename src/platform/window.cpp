/*
 * Opens the window and its renderer, then keeps the canvas letterboxed through size and fullscreen
 * changes. The constructor chooses a scale, creates the window, then the renderer, and sets
 * `ready_` last, so a failure on the way leaves it false with the reason in `error_`. A headless
 * window draws with SDL's software renderer and imitates fullscreen by resizing between
 * `windowedSize_` and `displaySize_`. Batched drawing goes through the flush hook before each
 * clear and present, which keeps it in the frame it belongs to.
 */
#include "platform/window.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/numbers.h"
#include "gfx/geometry.h"
#include "platform/sdl_objects.h"
#include "platform/sdl_video.h"

namespace kestrel::platform {
namespace {

using gfx::kCanvasHeight;
using gfx::kCanvasWidth;

// Room for the window's frame, which cannot be measured before the window exists.
constexpr int kFrameWidthGuess = 16;
constexpr int kFrameHeightGuess = 96;

// Drops a fraction first: 2.5 becomes 2, then 2 becomes 1, and 1 stays 1.
double nextScaleDown(double scale) {
    return std::max(1.0, std::ceil(scale) - 1.0);
}

int positiveOr(int value, int fallback) {
    return value > 0 ? value : fallback;
}

SDL_WindowFlags windowFlags(const WindowConfig& config) {
    if (config.headless) return SDL_WINDOW_RESIZABLE;
    return SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIGH_PIXEL_DENSITY | (config.fullscreen ? SDL_WINDOW_FULLSCREEN : 0);
}

}  // namespace

int scaledSize(int n, double scale) {
    return saturatingRound(n * scale);
}

double fitWindowScale(double scale, int availableWidth, int availableHeight) {
    scale = std::max(1.0, scale);
    // With 1700x1250 available, scale 2.5 needs 2000x1500 and is too large, while 2 needs
    // 1600x1200 and fits. At 1 the loop ends even if the canvas is still too large.
    while (scale > 1.0 &&
           (scaledSize(kCanvasWidth, scale) > availableWidth || scaledSize(kCanvasHeight, scale) > availableHeight)) {
        scale = nextScaleDown(scale);
    }
    return scale;
}

Window::Window(SdlVideo& video, const WindowConfig& config)
    : sdl_(std::make_unique<SdlObjects>()),
      headless_(config.headless),
      scale_(std::max(1.0, config.scale)),
      displaySize_{positiveOr(config.displayWidth, WindowConfig().displayWidth),
                   positiveOr(config.displayHeight, WindowConfig().displayHeight)},
      error_(video.error()) {
    if (!video.ok() || !createWindow(config)) return;

    sdl_->renderer.reset(SDL_CreateRenderer(sdl_->window.get(), headless_ ? SDL_SOFTWARE_RENDERER : nullptr));
    if (!sdl_->renderer) {
        error_ = sdlFailure("SDL_CreateRenderer");
        return;
    }
    applyLetterbox();
    // Read only after `createWindow`, which may have lowered `scale_`.
    windowedSize_ = scaledCanvas();
    if (!headless_) SDL_SetRenderVSync(sdlRenderer(), 1);
    // `windowFlags` gives a headless window no fullscreen flag, so the state is emulated here. The
    // renderer must exist by now, because the resize applies the letterbox again.
    if (headless_ && config.fullscreen) setFullscreen(true);

    // The starting state, against which later events are compared, so that only real changes are
    // reported.
    fullscreen_ = isFullscreen();
    outputSize_ = pixelSize().value_or(Size{});
    ready_ = true;
}

Window::~Window() = default;

bool Window::createWindow(const WindowConfig& config) {
    SDL_Rect desktop{};
    const bool knowsDesktop =
        !headless_ && SDL_GetDisplayUsableBounds(SDL_GetPrimaryDisplay(), &desktop) && desktop.w >= 1;
    if (knowsDesktop) fitScaleToDesktop({desktop.w, desktop.h});

    const Size size = scaledCanvas();
    sdl_->window.reset(SDL_CreateWindow(config.title.c_str(), size.width, size.height, windowFlags(config)));
    if (!sdl_->window) {
        error_ = sdlFailure("SDL_CreateWindow");
        return false;
    }
    SDL_SetWindowMinimumSize(sdl_->window.get(), kCanvasWidth, kCanvasHeight);
    if (!headless_) setIcon();
    // The frame can be measured now that the window exists, so the guess made before its creation
    // is corrected.
    if (knowsDesktop && !config.fullscreen) fitFrameToDesktop({desktop.w, desktop.h});
    return true;
}

void Window::fitScaleToDesktop(Size desktop) {
    // A 1920x1040 desktop leaves 1904x944 here, so scale 2 with its 1600x1200 falls to 1.
    const double fitted = fitWindowScale(scale_, desktop.width - kFrameWidthGuess, desktop.height - kFrameHeightGuess);
    if (fitted == scale_) return;
    app::logError("[display] scale %g does not fit the %dx%d desktop, using scale %g\n", scale_, desktop.width,
                  desktop.height, fitted);
    scale_ = fitted;
}

void Window::fitFrameToDesktop(Size desktop) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!SDL_GetWindowBordersSize(sdl_->window.get(), &top, &left, &bottom, &right)) return;
    const double fitted = fitWindowScale(scale_, desktop.width - left - right, desktop.height - top - bottom);
    // `fitted` was reached from `scale_` by these same steps, so the loop ends exactly on it.
    while (scale_ > fitted) {
        scale_ = nextScaleDown(scale_);
        app::logError("[display] window with frame does not fit the desktop, using scale %g\n", scale_);
        const Size size = scaledCanvas();
        SDL_SetWindowSize(sdl_->window.get(), size.width, size.height);
    }
}

Window::Size Window::scaledCanvas() const {
    return {scaledSize(kCanvasWidth, scale_), scaledSize(kCanvasHeight, scale_)};
}

std::optional<Window::Size> Window::pixelSize() const {
    Size size;
    if (!SDL_GetWindowSizeInPixels(sdl_->window.get(), &size.width, &size.height)) return std::nullopt;
    return size;
}

void Window::applyLetterbox() {
    SDL_SetRenderLogicalPresentation(sdlRenderer(), kCanvasWidth, kCanvasHeight, SDL_LOGICAL_PRESENTATION_LETTERBOX);
    // SDL 3.2 would go on with a viewport that it has already queued, and draw the first frame in the wrong place.
    SDL_SetRenderViewport(sdlRenderer(), nullptr);
}

// Waits for the new size before the letterbox is set, so that it is worked out from the size the
// window really has.
void Window::setSizeNow(Size size) {
    SDL_SetWindowSize(sdl_->window.get(), size.width, size.height);
    SDL_SyncWindow(sdl_->window.get());
    applyLetterbox();
}

SDL_Renderer* Window::sdlRenderer() const {
    return sdl_->renderer.get();
}

void Window::beginFrame() {
    // Drawing still batched from before must reach SDL ahead of the clear, or it would appear in
    // the new frame.
    flush();
    SDL_SetRenderDrawColor(sdlRenderer(), 0, 0, 0, SDL_ALPHA_OPAQUE);
    const bool cleared = SDL_RenderClear(sdlRenderer());
    if (cleared && clearHook_) clearHook_();
}

void Window::flush() {
    if (flushHook_) flushHook_();
}

void Window::present() {
    flush();
    SDL_RenderPresent(sdlRenderer());
}

bool Window::isFullscreen() const {
    if (headless_) return emulatedFullscreen_;
    return (SDL_GetWindowFlags(sdl_->window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool Window::setFullscreen(bool on) {
    if (headless_) {
        emulatedFullscreen_ = on;
        setSizeNow(on ? displaySize_ : windowedSize_);
    } else {
        if (!SDL_SetWindowFullscreen(sdl_->window.get(), on)) return false;
        SDL_SyncWindow(sdl_->window.get());
        // The desktop may accept the request and still not follow it, so the window's flags decide
        // after the wait.
        if (isFullscreen() != on) {
            app::logError("[display] fullscreen %s refused by the desktop\n", on ? "on" : "off");
            return false;
        }
    }
    // Recorded at once, so the enter or leave event that SDL sends for this change is not reported
    // a second time.
    fullscreen_ = on;
    return true;
}

void Window::setTextInput(bool on, float x, float y, float width, float height) {
    SDL_Window* window = sdl_->window.get();
    if (!window) return;
    if (on) {
        // Both corners are converted, because the letterbox shifts and scales positions; their
        // difference is the size in the window's units.
        const SDL_FPoint from = sdl_->toWindow(x, y);
        const SDL_FPoint to = sdl_->toWindow(x + width, y + height);
        const SDL_Rect area{saturate(from.x), saturate(from.y), saturate(to.x - from.x), saturate(to.y - from.y)};
        SDL_SetTextInputArea(window, &area, 0);
        // A repeated call while input is on moves the area without starting input again.
        if (!textInputActive_) SDL_StartTextInput(window);
    } else if (textInputActive_) {
        SDL_StopTextInput(window);
    }
    textInputActive_ = on;
}

}  // namespace kestrel::platform
