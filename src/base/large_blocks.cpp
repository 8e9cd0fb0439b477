#include "base/large_blocks.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#ifdef __linux__
#include <sys/mman.h>

#include <mutex>
#include <optional>
#include <unordered_map>
#endif

namespace kestrel {
namespace {

constexpr std::size_t kLargeBlock = std::size_t{1} << 20;

#ifdef __linux__
constexpr std::size_t kHugePage = std::size_t{2} << 20;

/// The mapped blocks and their sizes. Every allocator of the process shares them, so they belong to no run.
class MappedBlocks {
public:
    void add(void* block, std::size_t size) {
        const std::lock_guard lock(mutex_);
        sizes_.emplace(block, size);
    }

    /// The size of a block that was mapped here, which is forgotten when `take` is set.
    std::optional<std::size_t> find(void* block, bool take) {
        // Blocks from malloc are almost never aligned to a huge page, so most frees need no lock.
        if (reinterpret_cast<std::uintptr_t>(block) % kHugePage != 0) return std::nullopt;
        const std::lock_guard lock(mutex_);
        const auto found = sizes_.find(block);
        if (found == sizes_.end()) return std::nullopt;
        const std::size_t size = found->second;
        if (take) sizes_.erase(found);
        return size;
    }

private:
    std::mutex mutex_;
    std::unordered_map<void*, std::size_t> sizes_;
};

MappedBlocks& mappedBlocks() {
    static MappedBlocks blocks;
    return blocks;
}

/// A fresh mapping, so already zero.
void* mapLarge(std::size_t size) {
    if (size > SIZE_MAX - 2 * kHugePage) return nullptr;
    const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    // One huge page more than needed, so that an aligned block can be cut out of it.
    void* mapped = mmap(nullptr, rounded + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    const std::size_t head = aligned - start;
    if (head > 0) munmap(mapped, head);
    auto* block = static_cast<char*>(mapped) + head;
    if (kHugePage - head > 0) munmap(block + rounded, kHugePage - head);
    // Only a hint: without huge pages the memory is as usable as any other.
    madvise(block, rounded, MADV_HUGEPAGE);
    mappedBlocks().add(block, rounded);
    return block;
}
#endif

}  // namespace

void* allocateLarge(std::size_t size) {
#ifdef __linux__
    if (size >= kLargeBlock) return mapLarge(size);
#endif
    return std::malloc(size);
}

void* allocateLargeZeroed(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    const std::size_t bytes = std::max<std::size_t>(count * size, 1);
#ifdef __linux__
    if (bytes >= kLargeBlock) return mapLarge(bytes);
#endif
    return std::calloc(bytes, 1);
}

void* reallocateLarge(void* memory, std::size_t size) {
#ifdef __linux__
    if (const std::optional<std::size_t> mapped = memory ? mappedBlocks().find(memory, false) : std::nullopt) {
        if (size <= *mapped) return memory;
        void* larger = mapLarge(size);
        if (!larger) return nullptr;
        std::memcpy(larger, memory, *mapped);
        freeLarge(memory);
        return larger;
    }
#endif
    return std::realloc(memory, size);
}

void freeLarge(void* memory) {
#ifdef __linux__
    if (const std::optional<std::size_t> mapped = memory ? mappedBlocks().find(memory, true) : std::nullopt) {
        munmap(memory, *mapped);
        return;
    }
#endif
    std::free(memory);
}

}  // namespace kestrel

extern "C" {

void* quillory_large_malloc(std::size_t size) {
    return kestrel::allocateLarge(size);
}

void* quillory_large_realloc(void* memory, std::size_t size) {
    return kestrel::reallocateLarge(memory, size);
}

void quillory_large_free(void* memory) {
    kestrel::freeLarge(memory);
}
}
