#include "platform/sdl_video.h"

#include <SDL3/SDL.h>

#include "platform/sdl_objects.h"

namespace kestrel::platform {

SdlVideo::SdlVideo(bool headless) : headless_(headless) {
    if (headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEO_DRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    }
    // Otherwise one click on the close box arrives as two requests, and the second skips the game's quit dialog.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (!SDL_Init(SDL_INIT_VIDEO)) error_ = sdlFailure("SDL_Init");
}

SdlVideo::~SdlVideo() {
    if (ok()) SDL_Quit();
}

}  // namespace kestrel::platform
