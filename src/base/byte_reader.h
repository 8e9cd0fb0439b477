#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/bytes.h"

namespace kestrel {

/// Reads little-endian values from bytes that it does not own. A read past the end gives zero or nothing and fails
/// the reader for good, so a caller can read a whole record and ask `ok` once.
class ByteReader {
public:
    explicit ByteReader(ByteView data) : data_(data) {}

    bool ok() const { return ok_; }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return data_.size() - position_; }

    std::uint8_t u8() { return integer<std::uint8_t>(); }
    std::uint16_t u16() { return integer<std::uint16_t>(); }
    std::uint32_t u32() { return integer<std::uint32_t>(); }
    std::uint64_t u64() { return integer<std::uint64_t>(); }
    std::int8_t i8() { return static_cast<std::int8_t>(u8()); }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32() { return std::bit_cast<float>(u32()); }

    ByteView bytes(std::uint64_t count) {
        if (!ok_ || count > remaining()) {
            fail();
            return {};
        }
        const ByteView taken = data_.subspan(position_, count);
        position_ += count;
        return taken;
    }

    std::string text(std::uint64_t count) { return std::string(asText(bytes(count))); }
    void skip(std::uint64_t count) { bytes(count); }

    void seek(std::uint64_t position) {
        if (!ok_ || position > data_.size()) return fail();
        position_ = position;
    }

    /// For a caller that finds a value it cannot accept.
    void fail() {
        ok_ = false;
        position_ = data_.size();
    }

private:
    template <typename T>
    T integer() {
        std::uint64_t value = 0;
        int shift = 0;
        for (const std::uint64_t byte : bytes(sizeof(T))) {
            value |= byte << shift;
            shift += 8;
        }
        return static_cast<T>(value);
    }

    ByteView data_;
    std::size_t position_ = 0;
    bool ok_ = true;
};

}  // namespace kestrel
