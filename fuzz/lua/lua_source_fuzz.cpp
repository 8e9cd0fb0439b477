/*
 * Runs each input as Lua source in a sandbox, and aborts when a chunk precompiled from that source
 * does not load.
 */
#include <cstdint>
#include <cstdlib>

#include "base/bytes.h"
#include "lua/auxiliary.h"
#include "lua/strain.h"
#include "support/lua/chunk_converter.h"
#include "support/lua/sandbox.h"

using namespace kestrel;

namespace {

/// Whatever the compiler writes has to pass the verifier.
void checkAgainstVerifier(std::string_view source) {
    const std::string chunk = test::precompile(source, "=input");
    const script::LuaState state;
    if (luaL_loadbuffer(state.L, chunk.data(), chunk.size(), "=input") != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source = asText({data, size});
    // Lua takes text that starts with the escape byte for a precompiled chunk, not for source.
    if (source.starts_with('\033')) return 0;
    test::Sandbox sandbox;
    // True for sizes 0, 8, 16 and so on.
    if (size % 8 == 0) script::collectAtEveryChance(sandbox.thread());
    const int status = sandbox.run(source);
    if (status != LUA_ERRSYNTAX && status != LUA_ERRMEM) checkAgainstVerifier(source);
    return 0;
}
