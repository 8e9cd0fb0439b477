/*
 * Pins what the Lua compiler accepts and how it words its refusals: syntax errors, number
 * literals, size limits, chunk names and reserved words. Most tests hand a source text to the
 * fixture's `load` or `run` and compare the message left on the stack, which starts with the
 * shortened chunk name and the line. The reserved words are looked up directly in the compiler's
 * table, without a state.
 */
#include <set>

#include "base/format.h"
#include "lua/compiler/token.h"
#include "lua_fixture.h"

namespace kestrel::test {
namespace {

using LuaSyntax = LuaFixture;

/// `count` copies of the pattern, with the copy's number for its %d.
std::string numbered(const char* pattern, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += format(pattern, i);
    return text;
}

TEST_F(LuaSyntax, ErrorsNameTheLineAndTheToken) {
    // Line and token are those where the compiler gives up, not where the mistake began: a missing
    // `end` is reported at the end of the text, with the opening line in brackets. String tokens
    // appear with their escapes decoded, so 'a\65' shows as 'aA'. A hexadecimal literal stops
    // after eight digits, which leaves the 9 of 0x123456789 as a token of its own, and a capital X
    // does not start one. The last source gives its length because it contains a zero byte.
    const std::pair<std::string, std::string> cases[] = {
        {"x = = 1", "1: unexpected symbol near `='"},
        {"#!shebang\nx =", "2: unexpected symbol near `<eof>'"},
        {"x", "1: `=' expected near `<eof>'"},
        {"(x) = 1", "1: syntax error near `='"},
        {"if x then\n\nelse 'a\\65'", "3: unexpected symbol near `'aA''"},
        {"while x do\n", "2: `end' expected (to close `while' at line 1) near `<eof>'"},
        {"return 1 x = 2", "1: <eof> expected near `x'"},
        {"while x do break x() end", "1: `end' expected near `x'"},
        {"break", "1: no loop to break near `<eof>'"},
        {"while x do f = function() continue end end", "1: no loop to continue near `end'"},
        {"t.continue = 1", "1: <name> expected near `continue'"},
        {"function f(1) end", "1: <name> or `...' expected near `1'"},
        {"for i do end", "1: `=' or `in' expected near `do'"},
        {"f\n(g)", "2: ambiguous syntax (function call x new statement) near `('"},
        {"a:b = 1", "1: function arguments expected near `='"},
        {"x = 1e+", "1: malformed number near `1e+'"},
        {"x = 0xg", "1: malformed number near `0x'"},
        {"return 0x123456789", "1: <eof> expected near `9'"},
        {"return 0X10", "1: <eof> expected near `X10'"},
        {"x = 1..2", "1: ambiguous syntax (decimal point x string concatenation) near `1..'"},
        {"x = 'ab\nc'", "1: unfinished string near `'ab'"},
        {"x = 'ab\\", "1: unfinished string near `<eof>'"},
        {"x = '\\256'", "1: escape sequence too large near `''"},
        {"x = [[ [[\n]]", "2: unfinished long string near `<eof>'"},
        {"--[[", "1: unfinished long comment near `<eof>'"},
        {std::string("x\r\n\0", 4), "2: invalid control char near `char(0)'"},
    };
    for (const auto& [source, message] : cases) {
        EXPECT_EQ(load(source), LUA_ERRSYNTAX) << source;
        // Taking the message off also clears the stack for the next source.
        EXPECT_EQ(popText(), "s:" + message);
    }
}

// The literal and the same text converted at run time must give one number.
TEST_F(LuaSyntax, NumbersAreReadAsTheirText) {
    // The list includes the places where two ways of reading could part: 15 and 16 digits, 2^53 +
    // 1 and 2^64 + 1, which a double cannot hold exactly, and 1e309, which overflows to infinity.
    const char* literals[] = {"0",
                              "007",
                              "123456789012345",
                              "999999999999999",
                              "1234567890123456",
                              "9007199254740993",
                              "18446744073709551617",
                              "1e308",
                              "1e309",
                              ".5",
                              "5.",
                              "1.25e-3",
                              "2E+2",
                              "0x10",
                              "0xFFFFFFFF"};
    for (const char* literal : literals) {
        // The bare literal is converted by the compiler and the quoted one by `tonumber` while the
        // chunk runs. Comparing them inside Lua avoids the rounding that printing would bring.
        EXPECT_EQ(run(format("return tostring(%s == tonumber('%s'))", literal, literal)), "true") << literal;
    }
}

TEST_F(LuaSyntax, LimitsAreReachedAndNotPassed) {
    struct Limit {
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        std::string (*source)(int count);
        // The largest count that still compiles; one more must fail.
        int most;
        const char* message;
    };
    // Some sources count their fixed parts too. With 249 the call has the function, the first 0
    // and 247 further numbers, 249 values in all. With 100 the `while` condition reads 98 fields,
    // and 99 are refused.
    const Limit limits[] = {
        {[](int n) { return numbered("local v%d ", n); }, 200, "too many local variables (limit=200)"},
        {[](int n) { return "function f(" + numbered("p%d,", n) + "...) end"; }, 100,
         "too many parameters (limit=100)"},
        {[](int n) { return numbered("local v%d ", n) + "function f() " + numbered("v%d = 1 ", n) + "end"; }, 32,
         "too many upvalues (limit=32)"},
        {[](int n) { return numbered("do ", n) + numbered("end ", n); }, 199, "too many syntax levels"},
        {[](int n) { return "f(0" + numbered(",%d", n - 2) + ")"; }, 249, "function or expression too complex"},
        {[](int n) { return "local a while a" + numbered(".f", n - 2) + " do end"; }, 100,
         "`while' condition too complex"},
        {[](int n) { return "local a if a then " + numbered("a=1 ", n) + "end"; }, 131071,
         "control structure too long"},
    };
    for (const Limit& limit : limits) {
        // `popText` runs only when the check fails, to show the compiler's message. After a
        // success the compiled function simply stays on the stack.
        EXPECT_EQ(load(limit.source(limit.most)), 0) << popText();
        EXPECT_EQ(load(limit.source(limit.most + 1)), LUA_ERRSYNTAX) << limit.message;
        // The message also carries a line and a token, so only the part about the limit is
        // searched for.
        EXPECT_NE(popText().find(limit.message), std::string::npos) << limit.message;
    }
}

TEST_F(LuaSyntax, ChunkNamesAreShortenedForMessages) {
    // 40 a's and 50 b's show which end survives. A file name keeps its last 52 characters behind
    // the dots, so two a's remain. A name after "=" keeps its first 59, and a chunk named by its
    // source keeps the first 43 in the brackets.
    const std::string longName = std::string(40, 'a') + std::string(50, 'b');
    const std::pair<std::string, std::string> cases[] = {
        {"@ui/menu.lua", "ui/menu.lua"},          {"@" + longName, "...aa" + std::string(50, 'b')},
        {"=" + longName, longName.substr(0, 59)}, {"one line", "[string \"one line\"]"},
        {"two\nlines", "[string \"two...\"]"},    {longName, "[string \"" + longName.substr(0, 43) + "...\"]"}};
    for (const auto& [name, shown] : cases) EXPECT_EQ(run("error('x')", name.c_str()), shown + ":1: x");
    // A syntax error has room for a longer name than a run-time error: 79 characters instead of
    // 59.
    EXPECT_EQ(run("?", ("=" + longName).c_str()), longName.substr(0, 79) + ":1: unexpected symbol near `?'");
}

TEST(ReservedWords, AreTheLanguagesWordsAndNoOtherName) {
    using enum lua::Token;
    const std::pair<std::string, lua::Token> words[] = {
        {"and", kAnd},       {"break", kBreak},   {"continue", kContinue}, {"do", kDo},     {"else", kElse},
        {"elseif", kElseIf}, {"end", kEnd},       {"false", kFalse},       {"for", kFor},   {"function", kFunction},
        {"if", kIf},         {"in", kIn},         {"local", kLocal},       {"nil", kNil},   {"not", kNot},
        {"or", kOr},         {"repeat", kRepeat}, {"return", kReturn},     {"then", kThen}, {"true", kTrue},
        {"until", kUntil},   {"while", kWhile}};
    std::set<std::string> reserved;
    for (const auto& [word, token] : words) {
        EXPECT_EQ(lua::reservedWord(word), token) << word;
        reserved.insert(word);
    }
    const auto expectOnlyTheWords = [&](const std::string& name) {
        // The set decides, not a flat no, because a near miss can be a word itself: "for" without
        // its first letter is "or".
        EXPECT_EQ(lua::reservedWord(name).has_value(), reserved.contains(name)) << name;
    };
    for (const auto& [word, token] : words) {
        // Subtracting 32 turns a small ASCII letter into its capital, so "End" must be an ordinary
        // name.
        const std::string nearMisses[] = {word + "s", word.substr(1), word.substr(0, word.size() - 1),
                                          "_" + word, word + "_",     std::string(1, word[0] - 32) + word.substr(1)};
        for (const std::string& name : nearMisses) expectOnlyTheWords(name);
    }
    // Tries all 676 names of two small letters and all 17576 of three, so a lookup that compares
    // only part of a short name is caught.
    for (char first = 'a'; first <= 'z'; ++first) {
        for (char second = 'a'; second <= 'z'; ++second) {
            expectOnlyTheWords({first, second});
            for (char third = 'a'; third <= 'z'; ++third) expectOnlyTheWords({first, second, third});
        }
    }
    // The empty name has neither a first letter nor a last one, and the lookup must still answer.
    EXPECT_EQ(lua::reservedWord(""), std::nullopt);
}

}  // namespace
}  // namespace kestrel::test
