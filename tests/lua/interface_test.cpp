/*
 * Drives the Lua C interface as a host program would and pins what scripts and natives can
 * observe: hooks, coroutines, stack operations, buffers, memory limits, finalizers and file
 * loading. The hook tests append each event to one static list and compare it whole, so order
 * counts as much as content. The others mostly define a native or push values, run a chunk and
 * read the result or error text from the stack. The memory tests build states of their own,
 * because they shrink the limit or need to watch the state close.
 */
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "base/files.h"
#include "base/format.h"
#include "base/paths.h"
#include "lua/strain.h"
#include "lua_fixture.h"
#include "support/base/temp_folder.h"

namespace kestrel::test {
namespace {

using Lines = std::vector<std::string>;

std::string traceback(lua_State* L) {
    std::string text;
    lua_Debug level;
    for (int depth = 0; lua_getstack(L, depth, &level); ++depth) {
        lua_getinfo(L, "Sln", &level);
        text += format("[%s %s:%d %s]", level.what, level.short_src, level.currentline, level.name ? level.name : "-");
    }
    return text;
}

/// Hooks have no argument of their own to report through.
class LuaHooks : public LuaFixture {
protected:
    LuaHooks() {
        // The list is static and outlives each test, so what the previous one left must go before
        // the hook is set.
        seen.clear();
        lua_errorhook = [](lua_State* thread, int status) { seen.push_back(format("%d", status) + traceback(thread)); };
    }

    // The hook is a global pointer shared by all states. Left set, it would go on recording errors
    // in tests that use another fixture.
    ~LuaHooks() override { lua_errorhook = nullptr; }

    static inline Lines seen;
};

TEST_F(LuaHooks, TheErrorHookSeesTheStackBeforeAnythingIsUnwound) {
    define("native", [](lua_State* thread) {
        // A `shared_ptr` built with a deleter runs it even for a null pointer, so this notes the
        // moment the native's frame is unwound.
        const std::shared_ptr<void> witness(nullptr, [](void*) { seen.emplace_back("unwound"); });
        return luaL_error(thread, "no");
    });
    EXPECT_EQ(run("local function inner() native() end\nfunction tail() return inner() end\ntail()"), "s:1: no");
    // The entry begins with the status, 1 for a run-time error. The frame of `tail` was replaced
    // by its tail call, so a placeholder level with line -1 stands in for it.
    EXPECT_EQ(seen, (Lines{"1[C [C]:-1 native][Lua s:1 -][tail (tail call):-1 -][main s:3 -]", "unwound"}));
}

TEST_F(LuaHooks, TheErrorHookIsForTheOutermostProtectedCallOfEachThread) {
    // All three errors are caught inside the outer protected call, the last one on a coroutine's
    // thread by its own `pcall`, so the hook stays silent.
    run("pcall(error, 'x') loadstring('?') coroutine.wrap(function() pcall(error, 'x') end)()");
    EXPECT_EQ(seen, Lines());
    // Here `coroutine.resume` is the outermost guard of the new thread, so the hook reports
    // although the script gets the error as a result. The trace covers the coroutine's stack only.
    // The syntax error after it has status 3 and no running function, hence no levels.
    run("coroutine.resume(coroutine.create(function()\nlocal x = nil + 1 end))");
    load("?");
    EXPECT_EQ(seen, (Lines{"1[Lua s:2 -]", "3"}));
}

TEST_F(LuaHooks, CallsReturnsAndLinesAreReportedInOrder) {
    ASSERT_EQ(load("local function f() end\nlocal function g() return f() end\nfor i = 1, 2 do end\ng()"), 0);
    const auto note = [](lua_State*, lua_Debug* event) {
        // Indexed by the event's number. The slot for lines is blank because those are noted by
        // their line number.
        constexpr const char* kEvents[] = {"call", "return", "", "count", "tail"};
        seen.push_back(event->event == LUA_HOOKLINE ? format("%d", event->currentline) : kEvents[event->event]);
    };
    lua_sethook(L, note, LUA_MASKCALL | LUA_MASKRET | LUA_MASKLINE, 0);
    lua_call(L, 0, 0);
    EXPECT_EQ(seen,
              (Lines{"call", "1", "2", "3", "3", "3", "4", "call", "2", "call", "1", "return", "tail", "return"}));
}

TEST_F(LuaHooks, ACountHookCanSliceACoroutine) {
    lua_State* thread = lua_newthread(L);
    ASSERT_EQ(load("local function two() return 1, 2 end local t = {two()} return t[1] + t[2], table.getn(t)"), 0);
    lua_xmove(L, thread, 1);
    // A count of 1 calls the hook at each instruction, so the coroutine sleeps between any two of
    // them, even between `two()` returning an open number of results and the table taking them.
    lua_sethook(
        thread, [](lua_State* running, lua_Debug*) { lua_yield(running, 0); }, LUA_MASKCOUNT, 1);
    int slices = 0;
    // `lua_resume` gives 0 both for a yield and for the end, so the loop asks whether the thread
    // still has a running level.
    for (lua_Debug level; slices == 0 || lua_getstack(thread, 0, &level); ++slices) {
        ASSERT_EQ(lua_gettop(thread), slices == 0 ? 1 : 0);
        ASSERT_EQ(lua_resume(thread, 0), 0);
        // A threshold of 0 forces a collection while the coroutine sleeps. Whatever its
        // half-finished instructions still need must be found by the collector.
        lua_setgcthreshold(L, 0);
    }
    EXPECT_GT(slices, 10);
    EXPECT_EQ(lua_tonumber(thread, 1), 3);
    EXPECT_EQ(lua_tonumber(thread, 2), 2);
}

using LuaInterface = LuaFixture;

TEST_F(LuaInterface, TheHostDrivesACoroutineThroughANativeThatYields) {
    // Yields only the top value, so the host receives "out" and not "dropped".
    define("wait", [](lua_State* thread) { return lua_yield(thread, 1); });
    lua_State* thread = lua_newthread(L);
    ASSERT_EQ(load("local a, b = wait('dropped', 'out') error(a .. b, 0)"), 0);
    lua_xmove(L, thread, 1);
    ASSERT_EQ(lua_resume(thread, 0), 0);
    ASSERT_EQ(lua_gettop(thread), 1);
    EXPECT_STREQ(lua_tostring(thread, 1), "out");

    // A protected call on the sleeping thread must not disturb it.
    EXPECT_EQ(script::tryRun(thread, "tostring(1) error('aside', 0)", "=s"), "aside");
    // The two values become the results of `wait`, so `a .. b` is "in2", which the script raises
    // as its error.
    lua_pushstring(thread, "in");
    lua_pushnumber(thread, 2);
    EXPECT_EQ(lua_resume(thread, 2), LUA_ERRRUN);
    ASSERT_EQ(lua_gettop(thread), 1);
    EXPECT_STREQ(lua_tostring(thread, 1), "in2");

    lua_settop(thread, 0);
    // Now the native is the coroutine's own body with no Lua function calling it, and its yield
    // becomes an error. The thread is used again after its earlier failure.
    lua_getglobal(thread, "wait");
    lua_pushnil(thread);
    EXPECT_EQ(lua_resume(thread, 1), LUA_ERRRUN);
    EXPECT_STREQ(lua_tostring(thread, -1), "cannot yield a C function");
}

TEST_F(LuaInterface, TheStackGrowsAndKeepsItsOrder) {
    for (int i = 1; i <= 1000; ++i) lua_pushnumber(L, i);
    // The insert gives 1000, 1, 2, 3 and so on up to 999. Removing slot 2 takes out the 1, and the
    // replace moves 999 from the top into slot 3. The first four are then 1000, 2, 999 and 4.
    lua_insert(L, 1);
    lua_remove(L, 2);
    lua_replace(L, 3);
    lua_settop(L, 4);
    lua_concat(L, 4);
    EXPECT_EQ(popText(), "100029994");
    EXPECT_TRUE(lua_isnone(L, 1));
    // The stack is empty here, so the full limit can be granted and one slot more must be refused.
    EXPECT_TRUE(lua_checkstack(L, LUA_MAXCSTACK));
    EXPECT_FALSE(lua_checkstack(L, LUA_MAXCSTACK + 1));
    EXPECT_STREQ(lua_pushfstring(L, "%s %d %f %c%%", "a", -3, 0.5, 'x'), "a -3 0.5 x%");
}

TEST_F(LuaInterface, NoNumberOrPointerPassesForAnObject) {
    // All exponent bits are set and the fraction is not zero: a NaN with a payload, which must
    // still be read as a number.
    lua_pushnumber(L, std::bit_cast<double>(0xFFFA'0000'0000'1234));
    EXPECT_EQ(popText(), "nan");
    void* const odd = std::bit_cast<void*>(std::intptr_t{-3});
    lua_pushlightuserdata(L, odd);
    EXPECT_EQ(lua_type(L, -1), LUA_TLIGHTUSERDATA);
    EXPECT_EQ(lua_touserdata(L, -1), odd);
    EXPECT_EQ(std::bit_cast<std::uintptr_t>(lua_newuserdata(L, 3)) % alignof(std::max_align_t), 0U);
}

TEST_F(LuaInterface, OnlyATableBecomesTheMetatableOfAType) {
    lua_pushnumber(L, 1);
    lua_setdefaultmetatable(L, LUA_TSTRING);
    lua_getglobal(L, "table");
    lua_setdefaultmetatable(L, LUA_TBOOLEAN);
    // Both calls take their value off the stack, also the one that refuses the number. Strings
    // keep their methods, which the `upper` call below shows.
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(run("return ('a'):upper() .. tostring((true).sort == table.sort)"), "Atrue");
}

TEST_F(LuaInterface, ABufferOutgrowsItsChunk) {
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    for (const char letter : {'a', 'b'}) {
        std::memset(luaL_prepbuffer(&buffer), letter, LUAL_BUFFERSIZE);
        // Bytes written straight into the prepared space count only once the size is raised by
        // hand. The second round finds the first 512 bytes in use and needs more room.
        buffer.size += LUAL_BUFFERSIZE;
    }
    lua_pushnumber(L, 12);
    luaL_addvalue(&buffer);
    luaL_pushresult(&buffer);
    EXPECT_EQ(popText(), std::string(512, 'a') + std::string(512, 'b') + "12");
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaInterface, AConcatenationOfFourGibibytesIsRefusedBeforeItIsBuilt) {
    // `s` is 1024 * 32768 bytes, or 32 MiB, and 128 operands of it make exactly 4 GiB. The sum has
    // to be checked before memory is taken.
    EXPECT_EQ(run("s = ('x'):rep(1024):rep(32768) loadstring('return s' .. (' .. s'):rep(127), '=sum')()"),
              "sum:1: string length overflow");
}

// Each limit makes another allocation the one that fails.
TEST(LuaMemory, RunningOutAnywhereLeavesTheStateUsable) {
    // Each pass needs array and hash slots, strings, a closure, a compiled chunk and a coroutine,
    // so the failure can strike in any of these. The loop is far too long to finish within the
    // limits.
    constexpr std::string_view kGreedy = R"(
        kept = {}
        for i = 1, 1e9 do
            kept[i], kept["k" .. i] = i, {i, function(...) return i end, coroutine.create(loadstring("return " .. i))}
        end)";
    // `kept` may be nil if the very first table failed, hence the `or {}`. The negative keys are
    // new, so the table has to grow again after the failure.
    constexpr std::string_view kAudit = R"(
        for key, value in kept or {} do assert(kept[key] == value) end
        for i = 1, 100 do rawset(kept or {}, -i, i) end)";
    for (std::size_t limit = 12'000; limit < 40'000; limit += 97) {
        const script::LuaState state;
        script::limitMemory(state.L, limit);
        const std::string error = script::tryRun(state.L, kGreedy, "=s").value();
        // `loadstring` reports its own failure as a nil.
        ASSERT_TRUE(error == "not enough memory" || error.ends_with("(Lua function expected)")) << error;
        // Raised to 1 MiB so that the audit fails only if the state itself was damaged.
        script::limitMemory(state.L, 1 << 20);
        ASSERT_EQ(script::tryRun(state.L, kAudit, "=s"), std::nullopt) << limit;
    }
}

TEST(LuaMemory, ClosingRunsEveryFinalizerEvenAfterOneFails) {
    int finalized = 0;
    {
        const script::LuaState state;
        lua_pushlightuserdata(state.L, &finalized);
        const auto countAndFail = [](lua_State* L) {
            return luaL_error(L, "%d", ++*static_cast<int*>(lua_touserdata(L, lua_upvalueindex(1))));
        };
        lua_pushcclosure(state.L, countAndFail, 1);
        lua_setglobal(state.L, "finalizer");
        // `newproxy(a)` shares the metatable of `a`, so the finalizer set afterwards covers both
        // objects. Closing must reach the second although the first raises an error.
        ASSERT_EQ(script::tryRun(state.L, "a = newproxy(true) b = newproxy(a) getmetatable(a).__gc = finalizer", "=s"),
                  std::nullopt);
    }
    EXPECT_EQ(finalized, 2);
}

TEST_F(LuaInterface, FilesAreLoadedAndRequiredOnce) {
    const TempFolder folder;
    const std::string root = utf8Path(folder.path()) + "/";
    ASSERT_TRUE(
        writeWholeFile(folder.path() / "module.lua", asBytes("runs = (runs or 0) + 1 return _REQUIREDNAME, 2")));
    ASSERT_TRUE(writeWholeFile(folder.path() / "broken.lua", asBytes("?")));
    // The first template looks for the bare name and the second adds .lua, so "module" is found at
    // the second try. Quoting keeps special characters in the folder's path intact.
    run("root = " + script::quoteLuaString(root) + " LUA_PATH = root .. '?;' .. root .. '?.lua'");

    // The second `require` returns the stored first result without running the file, so `runs`
    // stays 1. `_REQUIREDNAME` is set only while the module loads.
    EXPECT_EQ(run("return require('module') .. require('module') .. runs .. type(_REQUIREDNAME)"), "modulemodule1nil");
    EXPECT_EQ(run("local _, second = dofile(root .. 'module.lua') return second"), "2");
    EXPECT_EQ(run("require('none')"), "s:1: could not load package `none' from path `" + root + "?;" + root + "?.lua'");
    EXPECT_TRUE(run("require('broken')").starts_with("s:1: error loading package `broken' ("));
    EXPECT_EQ(luaL_loadfile(L, (root + "none").c_str()), LUA_ERRFILE);
    EXPECT_TRUE(popText().starts_with("cannot read " + root + "none: "));
}

TEST_F(LuaInterface, PrintWritesTabsAndALineFeed) {
    testing::internal::CaptureStdout();
    run("print(1, nil, true)");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "1\tnil\ttrue\n");
}

TEST_F(LuaInterface, AnErrorOutsideAnyProtectedCallEndsTheProcess) {
    lua_pushnil(L);
    // The call runs in a child process, which must leave through an ordinary exit with code 1 and
    // not die of a signal.
    EXPECT_EXIT(lua_call(L, 0, 0), testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace kestrel::test
