/*
 * Computes the 32-bit hash that joins names to archive keys. The length seeds the hash, mixBlock
 * takes four bytes at a time, mixTail takes the last three or fewer and avalanche spreads the
 * bits; one ByteReader carries the position between them. A change to any step would make lookups
 * in existing archives miss.
 */
#include "assets/name_hash.h"

#include "base/byte_reader.h"

namespace kestrel::assets {
namespace {

std::uint32_t mixBlock(std::uint32_t hash, ByteReader& in) {
    hash += in.u16();
    hash ^= (hash << 16) ^ (std::uint32_t{in.u16()} << 11);
    return hash + (hash >> 11);
}

/// The keys in the archives were made with an odd last byte taken as signed.
std::uint32_t mixTail(std::uint32_t hash, ByteReader& in) {
    switch (in.remaining()) {
        case 1:
            // The sign shows only from 0x80 up: byte 0xE9 is added as 0xFFFFFFE9, not as
            // 0x000000E9.
            hash += static_cast<std::uint32_t>(in.i8());
            hash ^= hash << 10;
            return hash + (hash >> 1);
        case 2:
            hash += in.u16();
            hash ^= hash << 11;
            return hash + (hash >> 17);
        case 3:
            hash += in.u16();
            hash ^= (hash << 16) ^ (static_cast<std::uint32_t>(in.i8()) << 18);
            return hash + (hash >> 11);
        default: return hash;
    }
}

std::uint32_t avalanche(std::uint32_t hash) {
    constexpr struct { int left, right; } kShifts[] = {{3, 5}, {4, 17}, {25, 6}};
    for (const auto& [left, right] : kShifts) {
        hash ^= hash << left;
        hash += hash >> right;
    }
    return hash;
}

}  // namespace

// "abc.ogg" has 7 bytes, so one block and a tail of three. Case and slashes count, and an empty
// name gives 0.
std::uint32_t superFastHash(std::string_view name) {
    ByteReader in(asBytes(name));
    auto hash = static_cast<std::uint32_t>(name.size());
    while (in.remaining() >= 4) hash = mixBlock(hash, in);
    return avalanche(mixTail(hash, in));
}

}  // namespace kestrel::assets
