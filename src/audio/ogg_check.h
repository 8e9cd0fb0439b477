#pragma once

#include "base/bytes.h"

namespace kestrel::audio {

/// Whether the count and the lengths in an Ogg Vorbis file's comment header stay inside that header.
/// stb_vorbis trusts them, and crashes when they do not.
bool hasIntactComments(ByteView file);

/// The file up to the last page of its first logical stream, or, when that stream lost its end, up to the first page
/// of another stream. A chained file holds more streams one after the other, and stb_vorbis, which plays only the
/// first, would take the end of a later one as the length. Where the pages cannot be followed, the whole file.
ByteView firstLogicalStream(ByteView file);

}  // namespace kestrel::audio
