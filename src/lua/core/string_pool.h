#pragma once

#include <span>
#include <string_view>

#include "lua/core/heap.h"
#include "lua/core/objects.h"

namespace kestrel::lua {

/// Owns the strings of a universe, each text once.
class StringPool {
public:
    explicit StringPool(Heap& heap);
    ~StringPool();
    StringPool(const StringPool&) = delete;
    StringPool& operator=(const StringPool&) = delete;

    /// A new string is stamped with `epoch`.
    String* intern(std::string_view text, std::uint8_t epoch);

    /// Frees the strings of any other epoch.
    void sweep(std::uint8_t epoch);

private:
    Object*& bucketFor(std::uint32_t hash);
    void rebucket(std::size_t bucketCount);
    void release(Object* string);

    Heap& heap_;
    std::span<Object*> buckets_;
    std::size_t count_ = 0;
};

}  // namespace kestrel::lua
