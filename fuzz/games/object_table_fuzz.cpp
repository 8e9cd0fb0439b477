#include <cstdint>
#include <cstdlib>
#include <memory>

#include "base/bytes.h"
#include "games/zephyr/scene/object.h"
#include "games/zephyr/scene/style_chain.h"
#include "lua/helpers.h"
#include "script/lua_style.h"
#include "support/lua/sandbox.h"
#include "support/script/script_fixture.h"

using namespace kestrel;

namespace {

kestrel::test::ScriptFixture& services() {
    static auto* fixture = new kestrel::test::ScriptFixture();
    return *fixture;
}

}  // namespace

// The input is Lua that leaves an object description in the global `t`; loading, finishing and copying it must end,
// and leave the stack as it was.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kestrel::test::ScriptFixture& fixture = services();
    test::Sandbox sandbox;
    if (sandbox.run(asText({data, size})) != 0) return 0;
    lua_State* L = sandbox.thread();
    lua_settop(L, 0);
    lua_getglobal(L, "t");
    if (!lua_istable(L, -1)) return 0;
    {
        const script::LuaStyle table(L, 1, nullptr, script::LuaStyle::Fallback::kNone);
        const games::zephyr::ChainLevel level(table, nullptr);
        const auto object = games::zephyr::makeObject(fixture.context, {}, {});
        object->loadFromTable(level.chain());
        object->finishLoad();
        const auto copy = games::zephyr::makeObject(fixture.context, {}, {});
        object->copyInto(*copy);
        object->resetToStart();
    }
    if (lua_gettop(L) != 1) std::abort();
    return 0;
}
