#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/bytes.h"

namespace kestrel::gfx {

/// Bytes past the output that `inflateZlib` may write over while it copies.
inline constexpr std::size_t kInflateSlack = 16;

/// Inflates a zlib stream into exactly `out`, which must be followed by `kInflateSlack` bytes that it may overwrite.
/// False for a damaged stream and for one that gives more or fewer bytes, and also for anything that a good encoder
/// does not write: a header that is not the usual, a code that is not complete, a read past the stream's end, a
/// stream without the four bytes of its checksum. The checksum itself, and whatever follows it, are not read.
bool inflateZlib(ByteView stream, std::span<std::uint8_t> out);

}  // namespace kestrel::gfx
