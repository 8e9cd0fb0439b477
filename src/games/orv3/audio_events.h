#pragma once

#include "audio/event_table.h"

namespace kestrel::audio {

/// The third game's sound events, to hand to `loadEventSpecFile`.
const EventTable& builtinEventSpec();

}  // namespace kestrel::audio
