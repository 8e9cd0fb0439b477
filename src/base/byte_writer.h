/*
 * Builds a byte record in `data`; each call returns the writer, so that fields can be chained in
 * the order they are to be read.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "base/bytes.h"

namespace kestrel {

/// Appends little-endian values.
struct ByteWriter {
    Bytes data;

    ByteWriter& u8(std::uint64_t value) { return integer(value, 1); }
    ByteWriter& u16(std::uint64_t value) { return integer(value, 2); }
    ByteWriter& u32(std::uint64_t value) { return integer(value, 4); }
    ByteWriter& u64(std::uint64_t value) { return integer(value, 8); }
    ByteWriter& f32(float value) { return u32(std::bit_cast<std::uint32_t>(value)); }
    // Neither a length nor a closing zero is written.
    ByteWriter& text(std::string_view value) { return bytes(asBytes(value)); }

    ByteWriter& bytes(ByteView value) {
        for (const std::uint8_t byte : value) data.push_back(byte);
        return *this;
    }

    // Takes the lowest byte first and drops what does not fit: 300 with size 1 writes 44. `size`
    // may be 8 at most, as a shift by 64 is undefined.
    ByteWriter& integer(std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i) data.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        return *this;
    }
};

}  // namespace kestrel
