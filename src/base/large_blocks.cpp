#include "base/large_blocks.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace kestrel {
namespace {

constexpr std::size_t kLargeBlock = std::size_t{1} << 20;

#ifdef __linux__
constexpr std::size_t kHugePage = std::size_t{2} << 20;
#endif

}  // namespace

void* allocateLarge(std::size_t size) {
#ifdef __linux__
    if (size < kLargeBlock) return std::malloc(size);
    if (size > SIZE_MAX - kHugePage) return nullptr;
    const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = std::aligned_alloc(kHugePage, rounded);
    // Only a hint: without huge pages the memory is as usable as any other.
    if (memory) madvise(memory, rounded, MADV_HUGEPAGE);
    return memory;
#else
    return std::malloc(size);
#endif
}

void* allocateLargeZeroed(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    const std::size_t bytes = std::max<std::size_t>(count * size, 1);
    if (bytes < kLargeBlock) return std::calloc(bytes, 1);
    void* memory = allocateLarge(bytes);
    if (memory) std::memset(memory, 0, bytes);
    return memory;
}

}  // namespace kestrel

extern "C" {

void* quillory_large_malloc(std::size_t size) {
    return kestrel::allocateLarge(size);
}

void* quillory_large_realloc(void* memory, std::size_t size) {
    return std::realloc(memory, size);
}

void quillory_large_free(void* memory) {
    std::free(memory);
}
}
