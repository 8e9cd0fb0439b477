/*
 * Calls small native functions from Lua and checks how arguments, results and C++ exceptions cross
 * the border. The probes in kProbes read argument 1 through a NativeCall and hand it back, or fail
 * on purpose, and the fixture registers them in its constructor. Warnings are checked through the
 * captured log, which takeLog() empties as it reads. Some tests then register stubs or aliases
 * over the probes, where the order of registration decides what a name means.
 */
#include "script/native.h"

#include <stdexcept>

#include "lua/auxiliary.h"
#include "lua/lua_state.h"
#include "script/unimplemented_report.h"
#include "support/script/script_test.h"

namespace kestrel::test {
namespace {

using script::NativeCall;
using enum script::StubResult;

constexpr script::Native kProbes[] = {
    {"Number", [](NativeCall& call) { return call.results(call.number(1)); }},
    {"Integer", [](NativeCall& call) { return call.results(call.integer(1)); }},
    {"String", [](NativeCall& call) { return call.results(call.string(1)); }},
    {"Boolean", [](NativeCall& call) { return call.results(call.boolean(1)); }},
    {"Table", [](NativeCall& call) { return call.results(call.table(1)); }},
    {"Command", [](NativeCall& call) { return call.results(call.functionOrTable(1)); }},
    {"Throw",
     [](NativeCall& call) -> int {
         // A result is already pushed when the exception leaves, which shows that such a leftover
         // does not reach the caller.
         call.results("half done");
         if (call.boolean(1)) throw std::runtime_error("broken");
         throw 1;
     }},
    {"Raise",
     [](NativeCall& call) -> int {
         // Held across the Lua error so that the reference count can show whether this object was
         // destroyed when the error left the function.
         const script::LuaValue held = call.value(1);
         luaL_error(call.lua(), "raised");
     }},
};

class Natives : public ScriptTest {
protected:
    Natives() { registerNatives(L, context, kProbes); }
};

TEST_F(Natives, ReadersConvertWhatTheyAcceptWithoutAWord) {
    // Integer cuts toward zero, turns 0/0 into 0 and clamps, so 1e12 becomes 2147483647. For
    // Boolean, 0 is false, unlike in Lua, and 0/0 is true.
    expectValues({
        {"Number(1.5), Number(' 2e1 ')", "1.5, 20"},
        {"Integer(2.9), Integer(-2.9), Integer(0/0)", "2, -2, 0"},
        {"Integer(1e12), Integer(-1e12)", "2147483647, -2147483648"},
        {"String(12), String(nil), String()", "12, , "},
        {"String('a\\0b') == 'a\\0b'", "true"},
        {"Boolean(true), Boolean(0.5), Boolean(0/0), Boolean(0), Boolean()", "true, true, true, false, false"},
        {"Table(_G) == _G, Command(_G) == _G, Command(next) == next", "true, true, true"},
    });
    EXPECT_EQ(takeLog(), Lines{});
}

TEST_F(Natives, AWrongArgumentGivesTheDefaultAndWarnsOncePerType) {
    // Number('y') adds no line because a string for this argument of Number was already reported;
    // a table and a missing value are new types and do. The line break moves those two to test:2.
    // Called straight from pcall, Integer has no Lua line to name, so its place is (?).
    expectValues({{"Number('x'), Number('y'),\nNumber({}), Number()", "0, 0, 0, 0"},
                  {"String({}), Boolean('yes'), Table(nil), Command(1)", ", false, nil, nil"},
                  {"pcall(Integer, true)", "true, 0"}});
    EXPECT_EQ(takeLog(), (Lines{
                             "[lua-arg] Number arg 1: expected number, got string (test:1)",
                             "[lua-arg] Number arg 1: expected number, got table (test:2)",
                             "[lua-arg] Number arg 1: expected number, got no value (test:2)",
                             "[lua-arg] String arg 1: expected string, got table (test:1)",
                             "[lua-arg] Boolean arg 1: expected boolean, got string (test:1)",
                             "[lua-arg] Table arg 1: expected table, got nil (test:1)",
                             "[lua-arg] Command arg 1: expected function or table, got number (test:1)",
                             "[lua-arg] Integer arg 1: expected number, got boolean (?)",
                         }));
}

TEST_F(Natives, ExceptionsAreLoggedButLuaErrorsPass) {
    const int references = context.lua.liveRefs();
    // A C++ exception turns into a return without values, so pcall gives just true. A Lua error
    // must go through to pcall as false and its message.
    expectValues(
        {{"pcall(Throw, true)", "true"}, {"pcall(Throw, false)", "true"}, {"pcall(Raise, {})", "false, raised"}});
    EXPECT_EQ(takeLog(), (Lines{"[native-error] Throw: broken", "[native-error] Throw: unknown exception"}));
    EXPECT_EQ(context.lua.liveRefs(), references);
}

TEST_F(Natives, StubsAnswerCountAndAreReportedByFrequency) {
    // "Number" is also a probe; the stub registered later takes its place, so Number(5) below
    // gives 0.
    constexpr script::NativeStub kStubs[] = {{"Void", kNothing}, {"Nil", kNil},  {"Empty", kEmptyString},
                                             {"Number", kZero},  {"No", kFalse}, {"Fresh", kNewTable}};
    registerUnimplementedNatives(L, context, kStubs);
    // The leading 1 makes the difference visible: Void returns no value at all, Nil returns one
    // nil.
    expectValues({{"1, Void()", "1"},
                  {"1, Nil()", "1, nil"},
                  {"Empty() == '', Number(5), No(), No()", "true, 0, false, false"},
                  {"Fresh(), Fresh() == Fresh()", "<table>, false"}});
    // Fresh is called three times but logged once; the calls are still counted for the report.
    EXPECT_EQ(timesLogged("[unimplemented] Fresh"), 1);

    const TempFolder folder;
    ASSERT_TRUE(script::writeUnimplementedReport(context.unimplementedCounts, folder.utf8("report.txt")));
    // Sorted by falling count, then by name where counts are equal, with a tab between the two
    // columns.
    EXPECT_EQ(folder.read("report.txt"), "Fresh\t3\nNo\t2\nEmpty\t1\nNil\t1\nNumber\t1\nVoid\t1\n");
    // A missing folder is not created, so the write fails.
    EXPECT_FALSE(script::writeUnimplementedReport({}, folder.utf8("missing/report.txt")));
}

TEST_F(Natives, AnAliasBindsOnlyToARealNativeAndWarnsUnderItsOwnName) {
    constexpr script::NativeStub kStubs[] = {{"Boolean", kFalse}};
    constexpr script::NativeAlias kAliases[] = {
        {"Real", "Number"}, {"OfLua", "String"}, {"OfStub", "Boolean"}, {"OfLibrary", "tostring"}};
    registerUnimplementedNatives(L, context, kStubs);
    // The stub for Boolean and this Lua function must be in place before the aliases are bound,
    // since an alias looks at what its target is by then.
    run("function String() return 1 end");
    // Number is the one target that is still a native. The other three aliases become stubs that
    // give nil and are reported as unimplemented under their own names.
    EXPECT_EQ(registerNativeAliases(L, context, kAliases), 1);
    EXPECT_EQ(eval("Real(4), Real(), OfLua(), OfStub(), OfLibrary(1)"), "4, 0, nil, nil, nil");
    EXPECT_EQ(timesLogged("[lua-arg] Real arg 1"), 1);
    EXPECT_EQ(timesLogged("[unimplemented] Of"), 3);
}

TEST_F(Natives, ABoundNativeKnowsItsWindow) {
    // 4000000000 is above 2147483647, so the id would be damaged if it passed through a signed
    // 32-bit integer on its way to Lua.
    registerBoundNative(L, context, {"Id", [](NativeCall& call) { return call.results(call.boundId()); }}, 4000000000);
    EXPECT_EQ(eval("Id()"), "4000000000");
}

}  // namespace
}  // namespace kestrel::test
