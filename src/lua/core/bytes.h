#pragma once

#include <cstdint>
#include <cstring>

namespace kestrel::lua {

namespace detail {

/// The first and the last word of the block: for a size from one word to two, together they cover it.
template <typename Word>
[[gnu::always_inline]] inline void copyEnds(char* to, const char* from, std::size_t size) {
    Word first;
    Word last;
    std::memcpy(&first, from, sizeof(Word));
    std::memcpy(&last, from + size - sizeof(Word), sizeof(Word));
    std::memcpy(to, &first, sizeof(Word));
    std::memcpy(to + size - sizeof(Word), &last, sizeof(Word));
}

struct Pair {
    std::uint64_t low;
    std::uint64_t high;
};

}  // namespace detail

/// Copies `size` bytes between blocks that do not overlap, and returns the end of the copy. Most of the runtime's
/// texts are a few bytes long, and a call of the C library would cost more than their copy.
[[gnu::always_inline]] inline char* copyBytes(char* to, const char* from, std::size_t size) {
    if (size > 2 * sizeof(detail::Pair)) {
        std::memcpy(to, from, size);
    } else if (size >= sizeof(detail::Pair)) {
        detail::copyEnds<detail::Pair>(to, from, size);
    } else if (size >= sizeof(std::uint64_t)) {
        detail::copyEnds<std::uint64_t>(to, from, size);
    } else if (size >= sizeof(std::uint32_t)) {
        detail::copyEnds<std::uint32_t>(to, from, size);
    } else if (size > 0) {
        to[0] = from[0];
        to[size / 2] = from[size / 2];
        to[size - 1] = from[size - 1];
    }
    return to + size;
}

namespace detail {

template <typename Word>
[[gnu::always_inline]] inline bool sameEnds(const char* one, const char* other, std::size_t size) {
    Word firsts[2];
    Word lasts[2];
    std::memcpy(&firsts[0], one, sizeof(Word));
    std::memcpy(&firsts[1], other, sizeof(Word));
    std::memcpy(&lasts[0], one + size - sizeof(Word), sizeof(Word));
    std::memcpy(&lasts[1], other + size - sizeof(Word), sizeof(Word));
    return ((firsts[0] ^ firsts[1]) | (lasts[0] ^ lasts[1])) == 0;
}

}  // namespace detail

/// Whether two runs of `size` bytes are the same, short ones compared as words without a call.
[[gnu::always_inline]] inline bool sameBytes(const char* one, const char* other, std::size_t size) {
    if (size > sizeof(std::uint64_t)) {
        return size <= 2 * sizeof(std::uint64_t) ? detail::sameEnds<std::uint64_t>(one, other, size)
                                                 : std::memcmp(one, other, size) == 0;
    }
    if (size >= sizeof(std::uint32_t)) return detail::sameEnds<std::uint32_t>(one, other, size);
    for (std::size_t at = 0; at < size; ++at) {
        if (one[at] != other[at]) return false;
    }
    return true;
}

}  // namespace kestrel::lua
