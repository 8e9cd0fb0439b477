#pragma once

#include "base/bytes.h"
#include "gfx/image.h"

namespace kestrel::gfx {

/// Decodes the PNG pictures that games mostly ship, 8-bit red, green and blue with or without alpha, not interlaced
/// and with no transparent colour, into four bytes a pixel. Gives nothing for any other file, and for one that holds
/// anything it does not expect; `decodePixels` then leaves the file to the general decoder, which decides. What this
/// decodes comes out byte for byte as that decoder gives it, checksums left unread as it leaves them. Any thread.
DecodedImage decodeTruecolourPng(ByteView file);

/// Whether a PNG file has a data chunk, before its end chunk, that claims more bytes than the file has left. The
/// general decoder takes memory for what a data chunk claims before it reads it, so such a file of a few hundred bytes
/// could take gigabytes, only to be refused once the bytes are found missing.
bool pngDataRunsPastTheEnd(ByteView file);

}  // namespace kestrel::gfx
