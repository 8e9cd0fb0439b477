// The yardstick of the engine's start: opens the window of a headless run, presents one empty frame and ends.

#include <SDL3/SDL.h>

int main() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_DRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!SDL_Init(SDL_INIT_VIDEO)) return 1;
    SDL_Window* window = SDL_CreateWindow("", 800, 600, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, SDL_SOFTWARE_RENDERER);
    const bool presented = SDL_RenderClear(renderer) && SDL_RenderPresent(renderer);
    SDL_Quit();
    return presented ? 0 : 1;
}
