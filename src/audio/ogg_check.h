#pragma once

#include "base/bytes.h"

namespace kestrel::audio {

/// Whether the count and the lengths in an Ogg Vorbis file's comment header stay inside that header.
/// stb_vorbis trusts them, and crashes when they do not.
bool hasIntactComments(ByteView file);

}  // namespace kestrel::audio
