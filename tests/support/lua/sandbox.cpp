#include "support/lua/sandbox.h"

#include <stdexcept>

#include "lua/auxiliary.h"
#include "lua/helpers.h"
#include "lua/strain.h"
#include "support/lua/chunk_converter.h"

namespace kestrel::test {
namespace {

constexpr std::size_t kMemoryLimit = 1 << 20;
constexpr int kInstructionsPerHook = 100;
constexpr int kHookCalls = 100;
constexpr const char* kBudgetKey = "hook calls left";

// No instruction limit reaches a loop inside a native, so the sizes that drive such loops are bounded. Finalisers run
// without hooks, so the only one that a proxy can have is the sandbox's own.
constexpr std::string_view kRestraints = R"(
    local type, error, unpack, getn, create, resume = type, error, unpack, table.getn, coroutine.create, coroutine.resume
    local tonumber, length, watch, proxy = tonumber, string.len, watch, newproxy
    _G.watch, dofile, loadfile, require = nil
    function print() end

    local model = proxy(true)
    getmetatable(model).__gc = function(dying) finalised = {dying} end
    getmetatable(model).__metatable = {}
    function newproxy() return proxy(model) end

    function coroutine.create(body) return watch(create(body)) end
    function coroutine.wrap(body)
        local thread = watch(create(body))
        local function pass(ok, ...) if ok then return unpack(arg) end error(arg[1]) end
        return function(...) return pass(resume(thread, unpack(arg))) end
    end

    local function restrain(library, name, allowed)
        local native = library[name]
        library[name] = function(...) if allowed(arg[1], arg[2]) then return native(unpack(arg)) end end
    end
    local function small(list, position) return getn(list) < 300 and (tonumber(position) or 0) > -300 end
    for _, name in {"insert", "remove", "sort", "foreachi"} do restrain(table, name, small) end
    local function short(text, pattern) return length(text) < 30 and length(pattern) < 12 end
    for _, name in {"find", "gfind", "gsub"} do restrain(string, name, short) end
)";

// Once the budget is spent every instruction fails, so that no `pcall` can keep a loop going.
void spendBudget(lua_State* L, lua_Debug* /*record*/) {
    lua_pushstring(L, kBudgetKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (--*static_cast<int*>(lua_touserdata(L, -1)) > 0) return;
    lua_sethook(L, spendBudget, LUA_MASKCOUNT, 1);
    luaL_error(L, "out of instructions");
}

// A new thread counts from the start, so making one costs as much as a full count.
int watch(lua_State* L) {
    spendBudget(L, nullptr);
    lua_sethook(lua_tothread(L, 1), spendBudget, LUA_MASKCOUNT, kInstructionsPerHook);
    lua_settop(L, 1);
    return 1;
}

}  // namespace

Sandbox::Sandbox() : hookCallsLeft_(kHookCalls) {
    lua_State* L = state_.L;
    lua_pushstring(L, kBudgetKey);
    lua_pushlightuserdata(L, &hookCallsLeft_);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_pushcfunction(L, watch);
    lua_setglobal(L, "watch");
    static const std::string restraints = precompile(kRestraints, "=sandbox", {.stripped = true});
    if (const auto error = script::tryRun(L, restraints, "=sandbox")) throw std::logic_error(*error);
    lua_sethook(L, spendBudget, LUA_MASKCOUNT, kInstructionsPerHook);
    script::limitMemory(L, kMemoryLimit);
}

int Sandbox::run(std::string_view chunk) {
    const int status = luaL_loadbuffer(state_.L, chunk.data(), chunk.size(), "=input");
    return status != 0 ? status : lua_pcall(state_.L, 0, 0, 0);
}

}  // namespace kestrel::test
