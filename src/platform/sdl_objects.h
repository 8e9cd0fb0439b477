#pragma once

#include <SDL3/SDL.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>

/// What the files that call SDL share. Nothing outside this folder includes it.
namespace kestrel::platform {

struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Surface* surface) const { SDL_DestroySurface(surface); }
    void operator()(SDL_Cursor* cursor) const {
        if (SDL_GetCursor() == cursor) SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_DestroyCursor(cursor);
    }
};

template <typename T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

/// Codes of the user events that stand for injected input. What they carry waits in the queues of `SdlObjects`.
inline constexpr int kInjectedText = 1;
inline constexpr int kInjectedResize = 2;

struct SdlObjects {
    SdlPtr<SDL_Window> window;
    SdlPtr<SDL_Renderer> renderer;
    SdlPtr<SDL_Cursor> cursor;
    std::deque<std::string> injectedTexts;
    std::deque<std::pair<int, int>> injectedSizes;

    SDL_FPoint toWindow(float gameX, float gameY) const {
        SDL_FPoint point{gameX, gameY};
        SDL_RenderCoordinatesToWindow(renderer.get(), gameX, gameY, &point.x, &point.y);
        return point;
    }
};

inline std::string sdlFailure(const char* call) {
    return std::string(call) + " failed: " + SDL_GetError();
}

}  // namespace kestrel::platform
