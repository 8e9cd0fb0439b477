/*
 * Replaces the plain global operator new and delete to count allocations, so that allocationsIn
 * can tell how many one run of a work adds.
 */
#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/support/bench.h"

namespace {

std::atomic<std::size_t> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may answer a size of 0 with null, which would pass for a failure here.
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

std::size_t kestrel::bench::allocationsIn(const Work& work) {
    const std::size_t before = allocations;
    work();
    return allocations - before;
}
