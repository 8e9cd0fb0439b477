#pragma once

#include <string>
#include <string_view>

namespace kestrel::test {

/// The defaults are those of the games' own files.
struct ChunkForm {
    int sizeWidth = 4;
    bool bigEndian = false;
    /// Leaves out lines and the names of locals and upvalues.
    bool stripped = false;
};

/// Rewrites what `lua_dump` wrote as a chunk of the games, with their opcode numbers.
std::string convertDump(std::string_view dump, ChunkForm form = {});

/// Compiles Lua source to a chunk of the games. Throws `std::runtime_error` with the compiler's message.
std::string precompile(std::string_view source, const std::string& chunkName, ChunkForm form = {});

}  // namespace kestrel::test
