/*
 * Checks how Lua values are handed to C++ and back: counted references, raw registry slots, text
 * quoted as Lua literals, and a guard over the stack top. Most tests run on the fixture's own
 * state, where a value goes through the stack into a reference and is read back with `popText`.
 * The count of live references is part of what is checked, since a state will not close while one
 * remains.
 */
#include <memory>

#include "base/log.h"
#include "lua/lua_ref.h"
#include "lua_fixture.h"

namespace kestrel::test {
namespace {

using script::LuaRef;
using LuaHandles = LuaFixture;

TEST_F(LuaHandles, AReferenceKeepsItsValueAliveUntilItIsReset) {
    lua_State* thread = lua_newthread(L);
    ASSERT_EQ(script::tryRun(thread, "local t = {} weak = setmetatable({t}, {__mode = 'v'}) return t", "=s", 1),
              std::nullopt);
    // Taking the reference copies the value and leaves the thread's stack as it was. Clearing L's
    // stack next drops the thread too, so only the reference still holds the table.
    LuaRef reference(state, thread, -1);
    EXPECT_EQ(lua_gettop(thread), 1);
    lua_settop(L, 0);
    EXPECT_EQ(run("collectgarbage() return weak[1]"), "table");
    reference.push(L);
    EXPECT_EQ(popText(), "table");
    reference.reset();
    reference.reset();
    EXPECT_EQ(run("collectgarbage() return weak[1]"), "nil");
    EXPECT_EQ(state.liveRefs(), 0);
}

TEST_F(LuaHandles, MovesKeepTheCountAndNilIsNotEmpty) {
    lua_pushnil(L);
    lua_pushstring(L, "value");
    LuaRef toNil(state, L, 1);
    LuaRef toValue(state, L, 2);
    EXPECT_FALSE(toNil.empty());
    LuaRef moved(std::move(toValue));
    LuaRef& same = moved;
    // Through the alias this is a move onto itself, which must neither release the slot nor count
    // it twice.
    moved = std::move(same);
    EXPECT_EQ(state.liveRefs(), 2);
    // Assigning over a live reference releases what it held: the nil's slot goes, so the count
    // falls from 2 to 1.
    toNil = std::move(moved);
    EXPECT_EQ(state.liveRefs(), 1);
    toNil.push(L);
    EXPECT_EQ(popText(), "value");
    LuaRef().push(L);
    EXPECT_EQ(popText(), "nil");
}

TEST_F(LuaHandles, FreedSlotsAreHandedOutAgainNewestFirst) {
    const auto take = [this] {
        lua_pushboolean(L, 1);
        return luaL_ref(L, LUA_REGISTRYINDEX);
    };
    // A fresh registry hands out 3 first. Freeing 3 and then 4 makes 4 the head of the free list,
    // so the next three calls give 4, 3 and, with the list empty, the new slot 6.
    for (const int expected : {3, 4, 5}) EXPECT_EQ(take(), expected);
    luaL_unref(L, LUA_REGISTRYINDEX, 3);
    luaL_unref(L, LUA_REGISTRYINDEX, 4);
    for (const int expected : {4, 3, 6}) EXPECT_EQ(take(), expected);
}

TEST_F(LuaHandles, AStateRefusesToCloseUnderAReference) {
    auto doomed = std::make_unique<script::LuaState>();
    const LuaRef reference(*doomed, doomed->L, LUA_GLOBALSINDEX);
    // The death happens in a child process. Here the state stays open, and `reference`, declared
    // after `doomed`, is destroyed before it, so the parent closes without a live reference.
    EXPECT_DEATH(doomed.reset(), "LuaState destroyed with 1 live LuaRef");
}

TEST_F(LuaHandles, QuotedTextReadsBackExactly) {
    // Byte 1 is followed by the digits 2 and 3: written as \1 it would read back as \123, one byte
    // instead of three.
    std::string bytes =
        "\001"
        "23";
    for (int code = 0; code < 256; ++code) bytes += static_cast<char>(code);
    for (const char quote : {'\'', '"'}) EXPECT_EQ(run("return " + script::quoteLuaString(bytes, quote)), bytes);
    EXPECT_EQ(run("return " + script::quoteForGameLua(bytes)), bytes);
}

TEST(LuaQuoting, GameLuaWritesEveryControlByteButTheLineFeedAsDigits) {
    const std::pair<std::string, std::string> cases[] = {
        {"O'Neil", R"('O\'Neil')"},
        {"a\nb\tc\rd", R"('a\nb\009c\013d')"},
        {"back\\slash \x7f \xc8", "'back\\\\slash \\127 \xc8'"},
        {"plain name", "'plain name'"},
    };
    for (const auto& [text, quoted] : cases) EXPECT_EQ(script::quoteForGameLua(text), quoted) << text;
}

TEST_F(LuaHandles, AGuardRestoresTheTopButSparesAPassingError) {
    define("fail", [](lua_State* thread) {
        // The error unwinds through this guard. If it cut the stack back then, the message would
        // be lost before the caller could log it.
        const script::StackGuard guard(thread);
        return luaL_error(thread, "kept");
    });
    app::Logger logger{.echo = false, .keep = true};
    {
        const script::StackGuard guard(L);
        lua_pushnil(L);
        lua_getglobal(L, "fail");
        EXPECT_FALSE(script::protectedCall(L, 0, 0, script::logErrorsTo(logger)));
        // Function and error message are both gone after the failed call, which leaves just the
        // nil pushed before it.
        EXPECT_EQ(lua_gettop(L), 1);
    }
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(logger.kept, std::vector<std::string>{"[lua-error] kept"});
}

}  // namespace
}  // namespace kestrel::test
