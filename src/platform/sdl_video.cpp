#include "platform/sdl_video.h"

#include <SDL3/SDL.h>

#ifdef __linux__
#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#endif

#include "platform/sdl_objects.h"

namespace kestrel::platform {
namespace {

#ifdef __linux__
// The window's framebuffer and each large texture are buffers of megabytes that SDL fills as soon as it has them. In
// pages of 4 KiB that is one fault for each page, which costs more than the filling; the kernel maps a huge page at
// once where it is asked to.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kLargeBuffer = std::size_t{1} << 20;

void* allocateForSdl(std::size_t size) {
    if (size < kLargeBuffer) return std::malloc(size);
    const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = std::aligned_alloc(kHugePage, rounded);
    // Only a hint: without huge pages the memory is as usable as any other.
    if (memory) madvise(memory, rounded, MADV_HUGEPAGE);
    return memory;
}

void* allocateZeroedForSdl(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    // As with SDL's own allocator, a request for nothing still gets a block of its own.
    const std::size_t bytes = std::max<std::size_t>(count * size, 1);
    if (bytes < kLargeBuffer) return std::calloc(bytes, 1);
    void* memory = allocateForSdl(bytes);
    if (memory) std::memset(memory, 0, bytes);
    return memory;
}

void* reallocateForSdl(void* memory, std::size_t size) {
    return std::realloc(memory, size);
}

/// SDL's own allocation goes to the C library too, so memory from before this frees like any other.
void useLargePagesForSdl() {
    static std::once_flag installed;
    std::call_once(installed,
                   [] { SDL_SetMemoryFunctions(allocateForSdl, allocateZeroedForSdl, reallocateForSdl, std::free); });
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

}  // namespace kestrel::platform
