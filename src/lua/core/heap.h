#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <span>

struct lua_State;

namespace kestrel::lua {

/// The memory of one universe, with the count that paces the collector. Small blocks are cut from pages and reused by
/// size. A request that cannot be met raises the memory error; it never starts a collection.
class Heap {
public:
    /// `catcher` is where the universe keeps the thread of its innermost protected call.
    explicit Heap(lua_State* const& catcher) : catcher_(catcher) {}
    ~Heap();
    Heap(const Heap&) = delete;
    Heap& operator=(const Heap&) = delete;

    /// Aligned for any type. `size` is not 0.
    void* allocate(std::size_t size) {
        if (size > kLargestPooled) return allocateLarge(size);
        Link*& spare = spares_[sizeClass(size)];
        if (!spare) return cutFromPage(size);
        Link* block = spare;
        spare = block->next;
        // Freed blocks are scattered, so the next one of the size is fetched now rather than when it is asked for.
        __builtin_prefetch(spare, 1);
        bytesInUse_ += size;
        return block;
    }

    void release(void* block, std::size_t size) noexcept {
        bytesInUse_ -= size;
        if (size > kLargestPooled) return releaseLarge(block);
        Link*& spare = spares_[sizeClass(size)];
        static_cast<Link*>(block)->next = spare;
        spare = static_cast<Link*>(block);
    }

    /// Uninitialised; null for no elements.
    template <typename T>
    T* allocateArray(std::size_t count) {
        return count == 0 ? nullptr : static_cast<T*>(allocate(count * kSizeOf<T>));
    }

    template <typename T>
    void releaseArray(T* elements, std::size_t count) noexcept {
        if (count != 0) release(elements, count * kSizeOf<T>);
    }

    /// Counts memory that an object holds by other means.
    void charge(std::size_t size);
    void refund(std::size_t size) noexcept { bytesInUse_ -= size; }

    std::size_t bytesInUse() const { return bytesInUse_; }
    /// Approximate: the reuse of a small block is never refused.
    void setLimit(std::size_t bytes) { limit_ = bytes; }

    [[noreturn]] void fail() const;

private:
    struct alignas(std::max_align_t) Link {
        Link* next;
    };

    template <typename T>
    static constexpr std::size_t kSizeOf = sizeof(T);  // NOLINT(bugprone-sizeof-expression): buckets are pointers.
    static constexpr std::size_t kGrain = sizeof(Link);
    static constexpr std::size_t kSizeClasses = 16;
    // The address sanitizer can only watch blocks that it hands out itself.
#if defined(__SANITIZE_ADDRESS__) || defined(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
    static constexpr std::size_t kLargestPooled = 0;
#else
    static constexpr std::size_t kLargestPooled = kGrain * kSizeClasses;
#endif

    static std::size_t sizeClass(std::size_t size) {
        return (size - 1) / kGrain;
    }

    void checkLimit(std::size_t size) const;
    void* allocateLarge(std::size_t size);
    static void releaseLarge(void* block) noexcept;
    void* cutFromPage(std::size_t size);
    void addPage();

    std::size_t bytesInUse_ = 0;
    std::array<Link*, kSizeClasses> spares_ = {};
    std::span<std::byte> uncut_;
    Link* pages_ = nullptr;
    std::size_t limit_ = std::numeric_limits<std::ptrdiff_t>::max();
    lua_State* const& catcher_;
};

}  // namespace kestrel::lua
