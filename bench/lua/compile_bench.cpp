#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/bench.h"
#include "lua/auxiliary.h"
#include "lua/lua_state.h"
#include "support/lua/chunk_converter.h"
#include "support/lua/script_corpus.h"

namespace kestrel::bench {
namespace {

constexpr std::string_view kPrelude = "src/script/chunks/prelude.lua";

/// Loads each and drops what it made, in one state that collects as it goes, as a game's start does.
void loadAll(lua_State* L, const std::vector<test::Script>& scripts) {
    for (const test::Script& script : scripts) {
        if (luaL_loadbuffer(L, script.text.data(), script.text.size(), script.path.c_str()) != 0) {
            throw std::runtime_error(lua_tostring(L, -1));
        }
        lua_pop(L, 1);
    }
}

/// The same scripts as chunks of the games, which the loader reads and the verifier checks without compiling.
std::vector<test::Script> precompiled(const std::vector<test::Script>& scripts) {
    std::vector<test::Script> chunks;
    for (const test::Script& script : scripts)
        chunks.push_back({script.path, test::precompile(script.text, script.path)});
    return chunks;
}

void compareWithLoading(std::string_view name, const std::vector<test::Script>& scripts) {
    const std::vector<test::Script> chunks = precompiled(scripts);
    const script::LuaState state;
    compare(
        name, [&] { loadAll(state.L, scripts); }, [&] { loadAll(state.L, chunks); });
}

const Registration compiling([] {
    const std::vector<test::Script> scripts = test::scriptCorpus();
    compareWithLoading("lua: compiling every script / loading it precompiled", scripts);
    for (const test::Script& script : scripts) {
        if (script.path == kPrelude)
            compareWithLoading("lua: compiling the prelude / loading it precompiled", {script});
    }
});

}  // namespace
}  // namespace kestrel::bench
