#pragma once

#include <string_view>

#include "lua/core/prototype.h"

namespace kestrel::lua {

/// The main function of one of the games' precompiled chunks, verified and with our opcode numbers. Whatever is wrong
/// with the bytes raises a runtime error.
Prototype* loadChunk(lua_State* L, std::string_view bytes, std::string_view chunkName);

}  // namespace kestrel::lua
