/*
 * Takes the heap's memory from malloc and keeps the byte count that is tested against the limit.
 * Small blocks are cut from the newest page, and large ones get a malloc of their own. Both ways
 * test the limit and can fail before the count changes, so a raised error leaves the count as it
 * was.
 */
#include "lua/core/heap.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

#include "lua/core/errors.h"

namespace kestrel::lua {
namespace {

// Every animated sprite has a universe, so pages start small and grow with the heap.
constexpr std::size_t kSmallestPage = 2048;
constexpr std::size_t kLargestPage = 65536;
constexpr std::size_t kHeapToPageRatio = 8;

}  // namespace

Heap::~Heap() {
    while (pages_) std::free(std::exchange(pages_, pages_->next));
}

void Heap::fail() const {
    if (catcher_) throwStatus(catcher_, LUA_ERRMEM);
    throw std::bad_alloc();
}

void Heap::checkLimit(std::size_t size) const {
    // The first test keeps the subtraction from wrapping below zero; adding `size` to the count
    // instead could overflow.
    if (size > limit_ || bytesInUse_ > limit_ - size) fail();
}

void Heap::charge(std::size_t size) {
    checkLimit(size);
    bytesInUse_ += size;
}

void* Heap::allocateLarge(std::size_t size) {
    checkLimit(size);
    void* block = std::malloc(size);
    if (!block) fail();
    bytesInUse_ += size;
    return block;
}

void Heap::releaseLarge(void* block) noexcept {
    std::free(block);
}

void* Heap::cutFromPage(std::size_t size) {
    checkLimit(size);
    const std::size_t rounded = (sizeClass(size) + 1) * kGrain;
    // What is left of the old page is given up, since addPage points `uncut_` at the new one.
    if (uncut_.size() < rounded) addPage();
    void* block = uncut_.data();
    uncut_ = uncut_.subspan(rounded);
    bytesInUse_ += size;
    return block;
}

void Heap::addPage() {
    const std::size_t size = std::clamp(bytesInUse_ / kHeapToPageRatio, kSmallestPage, kLargestPage);
    void* page = std::malloc(size);
    if (!page) fail();
    pages_ = new (page) Link{pages_};
    // The header is as large as its strictest alignment demands, so the blocks behind it stay
    // aligned.
    uncut_ = std::span(static_cast<std::byte*>(page), size).subspan(sizeof(Link));
}

}  // namespace kestrel::lua
