/*
 * Assembles precompiled Lua chunks byte by byte and checks what the loader, the verifier and the
 * interpreter make of them. Small functions pack instruction words, a record lays them out as one
 * function, and a fixed header goes in front. The finished string is passed to `run`, which
 * answers with the result or the error message as text. Tests that damage a chunk do so at offsets
 * counted from the start of the 22-byte header, so a change to the header's length or to the order
 * in which a record is written moves them all.
 */
#include <vector>

#include "base/byte_writer.h"
#include "lua_fixture.h"
#include "support/lua/chunk_converter.h"
#include "support/lua/sandbox.h"

namespace kestrel::test {
namespace {

using namespace std::string_literals;

/// The games' numbers.
enum Op {
    kMove = 0,
    kLoadK = 1,
    kLoadBool = 2,
    kLoadNil = 3,
    kGetUpval = 4,
    kGetGlobal = 5,
    kGetTable = 6,
    kNewTable = 10,
    kSelf = 11,
    kAdd = 12,
    // From here on the listed numbers lie four above those of stock Lua 5.0, where concatenation
    // is 19 and return is 27. Up to `kAdd` the two agree.
    kConcat = 23,
    kJmp = 24,
    kEq = 25,
    kCall = 29,
    kReturn = 31,
    kForLoop = 32,
    kTForLoop = 33,
    kTForPrep = 34,
    kSetList = 35,
    kSetListO = 36,
    kClosure = 38,
};

// The opcode takes the low 6 bits, c and b 9 bits each, a the top 8. MOVE 4 1 becomes 0x04008000,
// stored as 00 80 00 04. Nothing is masked, so an operand that is too large spills into its
// neighbour.
constexpr std::uint32_t abc(int op, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    return a << 24 | b << 15 | c << 6 | op;
}

constexpr std::uint32_t abx(int op, std::uint32_t a, std::uint32_t bx) {
    return abc(op, a, 0, bx);
}

// The offset counts from the following instruction and is stored with 131071 added, so that it is
// not negative: +3 is stored as 131074 and -4 as 131067.
constexpr std::uint32_t jump(int op, std::uint32_t a, int offset) {
    return abx(op, a, 131071 + offset);
}

// b is one more than the number of values returned, so this returns none. Code has to end in a
// return to be accepted.
constexpr std::uint32_t kEnd = abc(kReturn, 0, 1, 0);
const std::string kHeader = "\033Lua\x50\x01\x04\x04\x04\x06\x08\x09\x09\x08\xB6\x09\x93\x68\xE7\xF5\x7D\x41";

/// A function record without lines or upvalue names. Its constants are the string "k" and nil.
struct Record {
    // The order of the writes is the file format. Behind the header the line defined is at offset
    // 26, the count of lines at 34, the constants at 46 and the type of the first constant at 50.
    std::string bytes() const {
        ByteWriter out;
        out.u32(0).u32(0).u8(upvalues).u8(parameters).u8(0).u8(registers).u32(0).u32(unnamedLocals);
        for (int local = 0; local < unnamedLocals; ++local) out.u32(0).u32(0).u32(code.size());
        out.u32(0);
        out.u32(2).u8(LUA_TSTRING).u32(2).text("k").u8(0).u8(LUA_TNIL);
        out.u32(nested.empty() ? 0 : 1).text(nested).u32(code.size());
        for (const std::uint32_t word : code) out.u32(word);
        return std::string(asText(out.data));
    }

    // The tests initialize records by position, so the code has to stay the first member and the
    // nested function the second.
    std::vector<std::uint32_t> code = {kEnd};
    std::string nested;
    int upvalues = 0;
    int parameters = 0;
    int registers = 4;
    /// Locals with an absent name, live in all of the code, in the first registers.
    int unnamedLocals = 0;
};

std::string patched(std::string chunk, std::size_t offset, std::string_view bytes) {
    return chunk.replace(offset, bytes.size(), bytes);
}

using LuaChunk = LuaFixture;

// The loop subtracts 1, 2 and 3 from register 0. The jump enters at FORLOOP, which steps the
// counter from 0 to 1 before the first pass. With ">" the first ADD fails; with "9", which
// arithmetic converts to a number, 9 - 1 - 2 - 3 leaves 3.
TEST_F(LuaChunk, OneAssembledByHandRuns) {
    const std::string chunk = kHeader +
                              "\x03\0\0\0=h\0"            // source
                              "\0\0\0\0\0\0\0\x05"        // line 0, five registers
                              "\0\0\0\0\0\0\0\0\0\0\0\0"  // no lines, locals or upvalue names
                              "\x03\0\0\0"                // constants:
                              "\x04\x02\0\0\0>\0"         // ">"
                              "\x03\0\0\0\0\0\0\xF0\x3F"  // 1
                              "\x03\0\0\0\0\0\0\x08\x40"  // 3
                              "\0\0\0\0\x0C\0\0\0"        // no functions, twelve instructions:
                              "\x01\x00\x00\x00"          // LOADK 0 ">"
                              "\x41\x00\x00\x01"          // LOADK 1 1
                              "\x81\x00\x00\x02"          // LOADK 2 3
                              "\x41\x00\x00\x03"          // LOADK 3 1
                              "\xCD\x80\x00\x01"          // SUB 1 1 3
                              "\x98\x00\x80\x00"          // JMP +3
                              "\x00\x80\x00\x04"          // MOVE 4 1
                              "\x15\x00\x02\x04"          // UNM 4 4
                              "\x0C\x01\x00\x00"          // ADD 0 0 4, which fails on ">"
                              "\xE0\xFE\x7F\x01"          // FORLOOP 1 -4
                              "\x1F\x00\x01\x00"          // RETURN 0 2
                              "\x1F\x80\x00\x00"s;        // RETURN 0 1
    EXPECT_EQ(run(chunk), "h:0: attempt to perform arithmetic on a string value");
    EXPECT_EQ(run(patched(chunk, chunk.find('>'), "9")), "3");
}

TEST_F(LuaChunk, DamageIsReportedByKind) {
    const std::string good = kHeader + Record().bytes();
    const std::string huge = "\xFF\xFF\xFF\x7F";
    const std::pair<std::string, std::string> cases[] = {
        {good + "trailing", "nil"},
        {patched(good, 2, "o"), "bad signature in s"},
        {patched(good, 4, "\x51"), "s too new: read version 5.1; expected at most 5.0"},
        {patched(good, 4, "\x40"), "s too old: read version 4.0; expected at least 5.0"},
        {patched(good, 7, "\x02"), "virtual machine mismatch in s: size of size_t is 8 but read 2"},
        {patched(good, 11, "\x04"), "virtual machine mismatch in s: size of B is 9 but read 4"},
        {patched(good, 20, "\xFF\x7F"), "unknown number format in s"},
        {patched(good, 22, huge), "unexpected end of file in s"},
        {patched(good, 22, "\0\0\0\x80"s), "bad integer in s"},
        {patched(good, 26, "\xFF\xFF\xFF\xFF"), "bad integer in s"},
        {patched(good, 34, huge).substr(0, 46), "unexpected end of file in s"},
        {patched(good, 42, "\x02"), "bad nupvalues in s: read 2; expected 0"},
        {patched(good, 50, "\x01"), "bad constant type (1) in s"},
        {patched(good, 51, "\0"s), "bad code in s"},
        {kHeader + Record{{17, kEnd}}.bytes(), "bad opcode 17 in s"},
        {kHeader + Record{{39, kEnd}}.bytes(), "bad opcode 39 in s"},
    };
    for (const auto& [chunk, message] : cases) EXPECT_EQ(run(chunk), message);
    // Cuts the chunk after each byte but the last. It starts at one byte because it is the first
    // byte that marks a chunk as precompiled.
    for (std::size_t size = 1; size < good.size(); ++size) {
        EXPECT_EQ(load(good.substr(0, size), "@file"), LUA_ERRRUN);
        EXPECT_EQ(popText(), "unexpected end of file in file");
    }
}

// A record has registers 0 to 3 and the constants 250 ("k") and 251 (nil), so register 4 and
// operand 252 are just out of range. Jumps are tested the same way: from instruction 0 of two, +1
// lands on 2 and -2 on -1. A closure over a function with an upvalue needs a further word that
// says what it captures.
TEST_F(LuaChunk, CodeThatCouldLeaveItsFunctionIsRefused) {
    const std::string capturing = Record{.upvalues = 1}.bytes();
    const Record records[] = {
        {.code = {}},
        {{abc(kMove, 0, 0, 0)}},
        {.upvalues = 1},
        {.parameters = 5},
        {.registers = 251},
        {{abc(kMove, 4, 0, 0), kEnd}},
        {{abc(kMove, 0, 4, 0), kEnd}},
        {{abx(kLoadK, 0, 2), kEnd}},
        {{abc(kAdd, 0, 0, 252), kEnd}},
        {{abx(kGetGlobal, 0, 1), kEnd}},
        {{abc(kGetUpval, 0, 0, 0), kEnd}},
        {{abc(kLoadBool, 0, 0, 1), kEnd}},
        {{abc(kSelf, 3, 0, 250), kEnd}},
        {{abc(kConcat, 0, 1, 1), kEnd}},
        {{abc(kConcat, 0, 1, 250), kEnd}},
        {{abc(kEq, 0, 0, 0), kEnd, kEnd}},
        {{jump(kJmp, 0, 1), kEnd}},
        {{jump(kJmp, 0, -2), kEnd}},
        {{jump(kForLoop, 2, 0), kEnd}},
        {{abc(kTForLoop, 0, 0, 0), jump(kJmp, 0, 0), kEnd}},
        {{jump(kTForPrep, 0, 1), kEnd}},
        {{jump(kTForPrep, 3, 0), kEnd}},
        {{abc(kCall, 0, 5, 1), kEnd}},
        {{abc(kCall, 0, 1, 6), kEnd}},
        {{abc(kCall, 0, 1, 0), kEnd}},
        {{abc(kReturn, 0, 6, 0)}},
        {{abx(kSetList, 0, 3), kEnd}},
        {{abx(kClosure, 0, 0), kEnd}},
        {{abx(kClosure, 0, 0), kEnd, kEnd}, capturing},
        {{abx(kClosure, 0, 0), abc(kMove, 0, 4, 0), kEnd}, capturing},
    };
    for (const Record& record : records) EXPECT_EQ(run(kHeader + record.bytes()), "bad code in s") << &record - records;
}

// The loop wraps 200 records into each other, which is still accepted; one more around them is
// refused.
TEST_F(LuaChunk, FunctionsNestTwoHundredDeep) {
    std::string record;
    for (int depth = 0; depth < 200; ++depth) record = Record{.nested = record}.bytes();
    EXPECT_EQ(run(kHeader + record), "nil");
    EXPECT_EQ(run(kHeader + Record{.nested = record}.bytes()), "bad code in s");
}

// The operands are in range here, so the chunk loads, and the failure depends on what the
// instruction finds or asks for when it is executed.
TEST_F(LuaChunk, WhatTheVerifierCannotKnowIsCheckedWhenItRuns) {
    const std::pair<std::uint32_t, std::string> cases[] = {{abx(kSetList, 0, 0), "attempt to index a nil value"},
                                                           {abx(kSetListO, 0, 0), "attempt to index a nil value"},
                                                           {abc(kSelf, 0, 0, 251), "method name is not a string"},
                                                           {abc(kNewTable, 0, 511, 0), "table overflow"},
                                                           {abc(kNewTable, 0, 0, 256), "table overflow"}};
    for (const auto& [word, message] : cases) EXPECT_EQ(run(kHeader + Record{{word, kEnd}}.bytes()), "?:0: " + message);
}

// The unnamed local covers register 0, so the message speaks of a local. Without such a record it
// would only say "a nil value", as for the stripped chunk below.
TEST_F(LuaChunk, AbsentNamesReadAsQuestionMarks) {
    const Record record{.code = {abc(kLoadNil, 0, 0, 0), abc(kGetTable, 1, 0, 250), kEnd}, .unnamedLocals = 1};
    EXPECT_EQ(run(kHeader + record.bytes()), "?:0: attempt to index local `?' (a nil value)");
}

TEST_F(LuaChunk, AStrippedChunkRunsWithoutNamesOrLines) {
    EXPECT_EQ(run(precompile("local t\nreturn t.x", "@a.lua", {.stripped = true})),
              "a.lua:0: attempt to index a nil value");
}

TEST_F(LuaChunk, ADumpDoesNotLoadBack) {
    const std::string reload = "local _, message = loadstring(string.dump(f)) return message";
    // The only instruction of this function is its return, which the dump writes with stock Lua's
    // number, so the loader does not find a return at the end.
    EXPECT_EQ(run("function f() end " + reload), "bad code in binary string");
    EXPECT_EQ(run("function f(a) return -a end " + reload), "bad opcode 17 in binary string");
    EXPECT_EQ(run("local up string.dump(function() return up end)"), "s:1: unable to dump given function");
}

// The `pcall` would swallow an error raised inside the coroutine and the outer loop would start
// another, so the limit has to end the whole script. The string doubles with each pass, so the
// second script runs out of memory long before it runs out of steps.
TEST(LuaSandbox, StopsWhatWouldNeverEnd) {
    EXPECT_EQ(Sandbox().run("while true do pcall(coroutine.wrap(function() while true do end end)) end"), LUA_ERRRUN);
    EXPECT_EQ(Sandbox().run("local s = 'x' while true do s = s .. s end"), LUA_ERRMEM);
}

}  // namespace
}  // namespace kestrel::test
