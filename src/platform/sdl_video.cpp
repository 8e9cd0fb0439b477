#include "platform/sdl_video.h"

#include <SDL3/SDL.h>

#ifdef __linux__
#include <dlfcn.h>

#include <mutex>
#endif

#include "base/large_blocks.h"
#include "platform/sdl_objects.h"

namespace kestrel::platform {
namespace {

#ifdef __linux__
/// The window's framebuffer and each large texture are buffers of megabytes that SDL fills as soon as it has them.
/// SDL's own allocation goes to the C library too, so memory from before this frees like any other.
void useLargePagesForSdl() {
    static std::once_flag installed;
    std::call_once(installed,
                   [] { SDL_SetMemoryFunctions(allocateLarge, allocateLargeZeroed, reallocateLarge, freeLarge); });
}
#else
void useLargePagesForSdl() {}
#endif

}  // namespace

SdlVideo::SdlVideo(bool headless) : headless_(headless) {
    useLargePagesForSdl();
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

#ifdef __linux__
const char* const SdlLibraries::kName = "libdbus-1.so.3";

// The handle is never closed: SDL takes a reference of its own, and the library goes with the process.
SdlLibraries::SdlLibraries() : loader_([] { dlopen(kName, RTLD_NOW | RTLD_LOCAL); }) {}
#else
const char* const SdlLibraries::kName = nullptr;

SdlLibraries::SdlLibraries() = default;
#endif

SdlLibraries::~SdlLibraries() = default;

}  // namespace kestrel::platform
