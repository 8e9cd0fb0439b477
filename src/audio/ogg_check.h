#pragma once

#include "base/bytes.h"

namespace kestrel::audio {

/// Whether the count and the lengths in an Ogg Vorbis file's comment header stay inside that header.
/// stb_vorbis trusts them, and crashes when they do not.
bool hasIntactComments(ByteView file);

/// The pages of the file's first logical stream. A chained file holds more streams one after the other; stb_vorbis
/// would take the later ones as packets of the first and the last one's end as the length. Where the pages cannot be
/// followed, the whole file.
ByteView firstLogicalStream(ByteView file);

}  // namespace kestrel::audio
