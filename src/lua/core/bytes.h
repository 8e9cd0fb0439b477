#pragma once

#include <cstdint>
#include <cstring>

namespace kestrel::lua {

/// Copies `size` bytes between blocks that do not overlap, and returns the end of the copy. Most of the runtime's
/// texts are a few bytes long, and a call of the C library would cost more than their copy: up to 32 bytes are moved
/// as two words, which overlap where the size is no multiple of the word.
inline char* copyBytes(char* to, const char* from, std::size_t size) {
    const auto pair = [&]<typename Word>(Word) {
        Word first;
        Word last;
        std::memcpy(&first, from, sizeof(Word));
        std::memcpy(&last, from + size - sizeof(Word), sizeof(Word));
        std::memcpy(to, &first, sizeof(Word));
        std::memcpy(to + size - sizeof(Word), &last, sizeof(Word));
    };
    struct Wide {
        std::uint64_t low;
        std::uint64_t high;
    };
    if (size >= 16) {
        size <= 32 ? pair(Wide{}) : static_cast<void>(std::memcpy(to, from, size));
    } else if (size >= 8) {
        pair(std::uint64_t{});
    } else if (size >= 4) {
        pair(std::uint32_t{});
    } else if (size > 0) {
        to[0] = from[0];
        to[size / 2] = from[size / 2];
        to[size - 1] = from[size - 1];
    }
    return to + size;
}

}  // namespace kestrel::lua
