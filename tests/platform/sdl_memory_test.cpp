#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <cstring>

#include "platform/sdl_video.h"

namespace kestrel::platform {
namespace {

#ifdef __linux__
/// Whether any page of the block is still mapped into the process.
bool isMapped(const void* block, std::size_t size) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(block) / page * page;
    unsigned char resident = 0;
    for (std::uintptr_t at = start; at < reinterpret_cast<std::uintptr_t>(block) + size; at += page) {
        // mincore refuses a range that holds no mapping.
        if (mincore(reinterpret_cast<void*>(at), page, &resident) == 0) return true;
    }
    return false;
}

TEST(SdlMemory, KeepsOnlyTheLastFreedLargeBufferAndGivesTheRestBackToTheSystem) {
    const SdlVideo video(true);
    ASSERT_TRUE(video.ok());
    // The C library would keep the second and later blocks of a size in its heap, where the hint for huge pages
    // outlives them.
    const std::size_t sizes[] = {std::size_t{3} << 20, std::size_t{3} << 20, std::size_t{1} << 20,
                                 std::size_t{5} << 20};
    void* earlier = nullptr;
    std::size_t earlierSize = 0;
    for (const std::size_t size : sizes) {
        auto* block = static_cast<unsigned char*>(SDL_malloc(size));
        ASSERT_NE(block, nullptr);
        std::memset(block, 0x5A, size);
        SDL_free(block);
        if (earlier && earlier != block) {
            EXPECT_FALSE(isMapped(earlier, earlierSize)) << earlierSize;
        }
        earlier = block;
        earlierSize = size;
    }
    // A scratch buffer asked for every frame is the same one each time.
    void* first = SDL_malloc(sizes[0]);
    SDL_free(first);
    void* again = SDL_malloc(sizes[0]);
    EXPECT_EQ(again, first);
    SDL_free(again);
}

TEST(SdlMemory, KeepsTheBytesOfABlockThatGrowsOrShrinksAcrossTheLargeSize) {
    const SdlVideo video(true);
    ASSERT_TRUE(video.ok());
    constexpr std::size_t kSmall = 1000;
    constexpr std::size_t kLarge = std::size_t{3} << 20;
    auto* block = static_cast<unsigned char*>(SDL_malloc(kSmall));
    for (std::size_t i = 0; i < kSmall; ++i) block[i] = static_cast<unsigned char>(i * 7);
    block = static_cast<unsigned char*>(SDL_realloc(block, kLarge));
    ASSERT_NE(block, nullptr);
    for (std::size_t i = 0; i < kSmall; ++i) ASSERT_EQ(block[i], static_cast<unsigned char>(i * 7)) << i;
    block[kLarge - 1] = 9;
    block = static_cast<unsigned char*>(SDL_realloc(block, 2 * kLarge));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[kLarge - 1], 9);
    block = static_cast<unsigned char*>(SDL_realloc(block, 10));
    ASSERT_NE(block, nullptr);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(block[i], static_cast<unsigned char>(i * 7)) << i;
    SDL_free(block);

    auto* zeroed = static_cast<unsigned char*>(SDL_calloc(kLarge, 1));
    ASSERT_NE(zeroed, nullptr);
    std::size_t nonZero = 0;
    for (std::size_t i = 0; i < kLarge; ++i) nonZero += zeroed[i] != 0 ? 1 : 0;
    EXPECT_EQ(nonZero, 0U);
    SDL_free(zeroed);
}
#endif

}  // namespace
}  // namespace kestrel::platform
