#include "platform/sdl_video.h"

#include <SDL3/SDL.h>

#ifdef __linux__
#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <utility>
#endif

#include "platform/sdl_objects.h"

namespace kestrel::platform {
namespace {

#ifdef __linux__
// The window's framebuffer and each large texture are buffers of megabytes that SDL fills as soon as it has them. In
// pages of 4 KiB that is one fault for each page, which costs more than the filling; the kernel maps a huge page at
// once where it is asked to. Each such buffer is a mapping of its own, unmapped when SDL frees it: a hint given on
// the C library's heap would outlive the buffer, and every small block later placed there would hold a huge page.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kLargeBuffer = std::size_t{1} << 20;

std::size_t roundUp(std::size_t size, std::size_t unit) {
    return (size + unit - 1) / unit * unit;
}

/// The large buffers that SDL holds, by address, with the length of each mapping. SDL's allocator is the process's.
/// The last one freed is kept for the next request of its length: a scaled blit asks for the same scratch surface
/// every frame.
struct LargeBuffers {
    std::mutex mutex;
    std::unordered_map<void*, std::size_t> lengths;
    void* spare = nullptr;
    std::size_t spareLength = 0;
};

LargeBuffers& largeBuffers() {
    static LargeBuffers buffers;
    return buffers;
}

/// A mapping that begins on a huge page, or null.
void* mapAligned(std::size_t length) {
    void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    auto* start = static_cast<char*>(mapped);
    const std::size_t head = (kHugePage - reinterpret_cast<std::uintptr_t>(start) % kHugePage) % kHugePage;
    char* aligned = start + head;
    if (head > 0) munmap(start, head);
    const std::size_t tail = kHugePage - head;
    if (tail > 0) munmap(aligned + length, tail);
    return aligned;
}

void* allocateForSdl(std::size_t size) {
    if (size < kLargeBuffer) return std::malloc(size);
    // Whole huge pages, even where the last is partly unused: one fault for it costs less than hundreds of small ones,
    // and it is unmapped with the buffer.
    const std::size_t length = roundUp(size, kHugePage);
    if (length < size) return nullptr;
    LargeBuffers& buffers = largeBuffers();
    {
        const std::lock_guard lock(buffers.mutex);
        if (buffers.spare && buffers.spareLength == length) {
            void* memory = std::exchange(buffers.spare, nullptr);
            buffers.lengths.emplace(memory, length);
            return memory;
        }
    }
    void* memory = mapAligned(length);
    if (!memory) return nullptr;
    // Only a hint: without huge pages the memory is as usable as any other.
    madvise(memory, length, MADV_HUGEPAGE);
    const std::lock_guard lock(buffers.mutex);
    buffers.lengths.emplace(memory, length);
    return memory;
}

/// The length of the mapping of a large buffer; 0 for any other block.
std::size_t largeBufferLength(void* memory) {
    if (!memory) return 0;
    LargeBuffers& buffers = largeBuffers();
    const std::lock_guard lock(buffers.mutex);
    const auto found = buffers.lengths.find(memory);
    return found == buffers.lengths.end() ? 0 : found->second;
}

void freeForSdl(void* memory) {
    if (!memory) return;
    LargeBuffers& buffers = largeBuffers();
    void* unneeded = nullptr;
    std::size_t unneededLength = 0;
    {
        const std::lock_guard lock(buffers.mutex);
        const auto found = buffers.lengths.find(memory);
        if (found == buffers.lengths.end()) {
            std::free(memory);
            return;
        }
        unneeded = std::exchange(buffers.spare, memory);
        unneededLength = std::exchange(buffers.spareLength, found->second);
        buffers.lengths.erase(found);
    }
    if (unneeded) munmap(unneeded, unneededLength);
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
    const std::size_t length = largeBufferLength(memory);
    if (length == 0 && size < kLargeBuffer) return std::realloc(memory, size);
    // Across the line between the heap and the mappings, the bytes move to a new block.
    void* moved = allocateForSdl(std::max<std::size_t>(size, 1));
    if (!moved) return nullptr;
    if (memory) {
        const std::size_t kept = length != 0 ? length : malloc_usable_size(memory);
        std::memcpy(moved, memory, std::min(kept, size));
        freeForSdl(memory);
    }
    return moved;
}

/// SDL's own allocation goes to the C library too, so memory from before this frees like any other.
void useLargePagesForSdl() {
    static std::once_flag installed;
    std::call_once(installed,
                   [] { SDL_SetMemoryFunctions(allocateForSdl, allocateZeroedForSdl, reallocateForSdl, freeForSdl); });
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
