#pragma once

#include <cstdint>
#include <string_view>

#include "lua/core/heap.h"
#include "lua/core/objects.h"

namespace kestrel::lua {

/// Owns the strings of a universe, each text once.
///
/// An open table searched eight slots at a time: a byte for each slot says whether it is free, freed or holds a
/// string, and then seven bits of that string's hash, so that a search seldom reads a string that is not the one it
/// looks for, and a sweep reads the strings one after another rather than down chains.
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

    /// What the collector's figures count for the pool's own members, the size that they have always had there.
    static constexpr std::size_t kCountedSize = 32;

private:
    /// Takes every string into a table of that many slots, which leaves no freed ones.
    void resize(std::size_t slotCount);
    /// The first free or freed slot of the hash's groups.
    std::size_t placeFor(std::uint32_t hash) const;
    void place(std::size_t slot, std::uint32_t hash, String* string);
    void releaseTable();
    /// Counts the table as a chain head per bucket, at the sizes that scripts see through the collector's figures.
    void recount(std::size_t bucketCount);

    Heap& heap_;
    String** strings_ = nullptr;
    std::uint32_t* hashes_ = nullptr;
    std::uint8_t* tags_ = nullptr;
    std::size_t slotCount_ = 0;
    std::size_t count_ = 0;
    /// Slots whose string was freed. They end a search no sooner than a string does.
    std::size_t freed_ = 0;
    std::size_t countedBuckets_ = 0;
};

}  // namespace kestrel::lua
