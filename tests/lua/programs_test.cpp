/*
 * Runs every program in the folder of Lua programs and compares what it prints with the
 * expectations written in its own comments. The same check is repeated from source, under constant
 * collection, under hooks, and from precompiled chunks of different byte order and size width.
 * Each variant only prepares the state or the chunk; `expectItsOutputFrom` replaces `print`, runs
 * the program and compares.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/files.h"
#include "base/text.h"
#include "lua/auxiliary.h"
#include "lua/helpers.h"
#include "lua/lua_state.h"
#include "lua/strain.h"
#include "support/base/project_paths.h"
#include "support/lua/chunk_converter.h"

namespace kestrel::test {
namespace {

/// Each program says in comments behind this mark what it prints, line by line.
constexpr std::string_view kExpectation = "--> ";

std::vector<std::string> programNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(sourcePath("tests/lua/programs"))) {
        names.push_back(entry.path().stem().string());
    }
    return names;
}

// Stands in for `print` and appends to the string behind its upvalue, with a space between
// arguments. The count is taken once at the start because each converted text stays on the stack
// and raises the top.
int printToText(lua_State* L) {
    auto& output = *static_cast<std::string*>(lua_touserdata(L, lua_upvalueindex(1)));
    for (int argument = 1, count = lua_gettop(L); argument <= count; ++argument) {
        lua_getglobal(L, "tostring");
        lua_pushvalue(L, argument);
        lua_call(L, 1, 1);
        output += argument > 1 ? " " : "";
        output += script::toStringView(L, -1);
    }
    output += '\n';
    return 0;
}

class LuaProgram : public testing::TestWithParam<std::string> {
protected:
    void expectItsOutputFrom(std::string_view chunk) {
        std::string expected;
        for (const std::string_view line : split(source, '\n')) {
            const std::size_t mark = line.find(kExpectation);
            // A line `print(1, 2) --> 1 2` adds "1 2" and a line feed. The expectations are always
            // read from the source, also when a precompiled chunk runs.
            if (mark != std::string_view::npos) expected += std::string(line.substr(mark + kExpectation.size())) + '\n';
        }
        lua_pushlightuserdata(state.L, &output);
        lua_pushcclosure(state.L, printToText, 1);
        lua_setglobal(state.L, "print");
        EXPECT_EQ(script::tryRun(state.L, chunk, "=program"), std::nullopt);
        EXPECT_EQ(output, expected);
    }

    const std::string source{asText(readWholeFile(sourcePath("tests/lua/programs/" + GetParam() + ".lua")).value())};
    // Declared before the state, so it is destroyed after it: the closure behind `print` holds a
    // bare pointer to it.
    std::string output;
    script::LuaState state;
};

TEST_P(LuaProgram, RunsFromSource) {
    expectItsOutputFrom(source);
}

TEST_P(LuaProgram, RunsWithACollectionAtEveryChance) {
    script::collectAtEveryChance(state.L);
    expectItsOutputFrom(source);
}

// With a hook the interpreter takes another road, and a generic `for` really calls its iterator.
TEST_P(LuaProgram, RunsUnderHooks) {
    const int everything = LUA_MASKCALL | LUA_MASKRET | LUA_MASKLINE | LUA_MASKCOUNT;
    // The option `f` pushes the running function and the hook leaves it there, so the interpreter
    // has to restore the stack top itself. The count event comes after every third instruction.
    lua_sethook(
        state.L, [](lua_State* L, lua_Debug* record) { lua_getinfo(L, "fl", record); }, everything, 3);
    expectItsOutputFrom(source);
}

TEST_P(LuaProgram, RunsAsAChunkOfTheGames) {
    expectItsOutputFrom(precompile(source, "=program"));
}

TEST_P(LuaProgram, RunsAsABigEndianChunk) {
    expectItsOutputFrom(precompile(source, "=program", {.bigEndian = true}));
}

TEST_P(LuaProgram, RunsAsAChunkWithWideSizes) {
    expectItsOutputFrom(precompile(source, "=program", {.sizeWidth = 8}));
}

TEST_P(LuaProgram, RunsAsABigEndianChunkWithWideSizes) {
    expectItsOutputFrom(precompile(source, "=program", {.sizeWidth = 8, .bigEndian = true}));
}

// File stems serve as test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, LuaProgram, testing::ValuesIn(programNames()),
                         [](const auto& test) { return test.param; });

}  // namespace
}  // namespace kestrel::test
