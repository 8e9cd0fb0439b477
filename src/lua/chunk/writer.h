#pragma once

#include "base/bytes.h"
#include "lua/core/prototype.h"

namespace kestrel::lua {

/// A chunk with our own opcode numbers, which the loader therefore refuses.
Bytes writeChunk(const Prototype& main);

}  // namespace kestrel::lua
