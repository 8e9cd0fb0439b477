#pragma once

#include "base/bytes.h"
#include "gfx/image.h"

namespace kestrel::gfx {

/// Decodes the PNG pictures that games mostly ship, 8-bit red, green and blue with or without alpha, not interlaced
/// and with no transparent colour, into four bytes a pixel. Gives nothing for any other file, and for one that holds
/// anything it does not expect; `decodePixels` then leaves the file to the general decoder, which decides. What this
/// decodes comes out byte for byte as that decoder gives it, checksums left unread as it leaves them. Any thread.
DecodedImage decodeTruecolourPng(ByteView file);

}  // namespace kestrel::gfx
