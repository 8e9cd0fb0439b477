/*
 * Implements find, gfind and gsub on top of a matcher that works with offsets from 0, while
 * scripts see positions from 1. Searches that repeat go on from an offset that moves past each
 * match, kept in an upvalue for the iterator and in a local for substitution. Callers strip a
 * leading '^' themselves and then try a single place; the iterator passes its pattern on
 * unchanged.
 */
#include <algorithm>
#include <cstring>
#include <limits>

#include "base/text.h"
#include "lua/core/text_builder.h"
#include "lua/library/arguments.h"
#include "lua/library/matcher.h"

namespace kestrel::lua {
namespace {

// The upvalues of the iterator that `gfind` returns
constexpr int kSubject = lua_upvalueindex(1);
constexpr int kPattern = lua_upvalueindex(2);
// The only upvalue that changes between calls: the offset from which the next search starts.
constexpr int kOffset = lua_upvalueindex(3);

constexpr int kReplacement = 3;

Value numberOf(std::size_t offset) {
    return Value::number(static_cast<double>(offset));
}

/// Where to look after a match: an empty one must not be found again.
std::size_t offsetAfter(const Matcher& matcher) {
    // An empty match at 3 gives 4, a match from 3 to 5 gives 5. After an empty match at the
    // subject's end, the offset lies one past that end.
    return std::max(matcher.finish(), matcher.start() + 1);
}

int nextMatch(lua_State* L) {
    Matcher matcher(L, valueAt(L, kSubject).asString()->view(), valueAt(L, kPattern).asString()->text());
    if (!matcher.searchFrom(static_cast<std::size_t>(valueAt(L, kOffset).asNumber()))) return 0;
    *slotAt(L, kOffset) = numberOf(offsetAfter(matcher));
    return matcher.pushCaptures();
}

void appendExpanded(TextBuilder& out, std::string_view replacement, const Matcher& matcher) {
    for (std::size_t at = 0; at < replacement.size(); ++at) {
        // A percent sign at the very end stands before the string's terminator.
        const bool escaped = replacement[at] == '%';
        // The index may now equal the size, which `operator[]` does not allow. A byte other than a
        // digit stands for itself, so "%%" gives "%".
        const char byte = replacement.data()[escaped ? ++at : at];
        if (escaped && isAsciiDigit(byte)) {
            out.appendValue(matcher.capture(byte - '1'));
        } else {
            out.append(byte);
        }
    }
}

void appendReplacement(lua_State* L, TextBuilder& out, const Matcher& matcher) {
    if (!lua_isfunction(L, kReplacement)) return appendExpanded(out, stringArgument(L, kReplacement), matcher);
    lua_pushvalue(L, kReplacement);
    // The function must be pushed before its arguments, and `pushCaptures` gives their number.
    lua_call(L, matcher.pushCaptures(), 1);
    out.appendValue(L->pop());
}

}  // namespace

int findInText(lua_State* L) {
    const std::string_view subject = stringArgument(L, 1);
    const std::string_view pattern = stringArgument(L, 2);
    // A start past the end is moved to the end, where an empty pattern still matches.
    const std::size_t from =
        std::clamp<std::int64_t>(absolutePosition(luaL_optint(L, 3, 1), subject) - 1, 0, std::ssize(subject));

    if (lua_toboolean(L, 4) || !std::strpbrk(pattern.data(), "^$*+?.([%-")) {
        const std::size_t found = subject.find(pattern, from);
        if (found == std::string_view::npos) return results(L, Value());
        // The last position is inclusive: "lo" in "hello" is found at offset 3 and gives 4 and 5.
        return results(L, numberOf(found + 1), numberOf(found + pattern.size()));
    }
    const bool anchored = pattern.starts_with('^');
    Matcher matcher(L, subject, pattern.data() + (anchored ? 1 : 0));
    if (!(anchored ? matcher.matchAt(from) : matcher.searchFrom(from))) return results(L, Value());
    const int bounds = results(L, numberOf(matcher.start() + 1), numberOf(matcher.finish()));
    return bounds + (matcher.captureCount() > 0 ? matcher.pushCaptures() : 0);
}

int iterateMatches(lua_State* L) {
    // Also turns a number into a string in its slot, which `nextMatch` needs when it calls
    // `asString`.
    luaL_checkstring(L, 1);
    luaL_checkstring(L, 2);
    // `results` pushes the values and returns their count, which serves as the number of upvalues.
    // Their order must match the indices of the upvalues.
    lua_pushcclosure(L, nextMatch, results(L, valueAt(L, 1), valueAt(L, 2), numberOf(0)));
    return 1;
}

int substitute(lua_State* L) {
    const std::string_view subject = stringArgument(L, 1);
    const std::string_view pattern = stringArgument(L, 2);
    int most = luaL_optint(L, 4, std::numeric_limits<int>::max());
    // Checked up front, so a wrong type is an error even when nothing matches.
    if (!lua_isstring(L, kReplacement) && !lua_isfunction(L, kReplacement)) {
        luaL_argerror(L, kReplacement, "string or function expected");
    }
    const bool anchored = pattern.starts_with('^');
    // An anchored pattern is tried at offset 0 each time, so a second round would find the same
    // match again.
    if (anchored) most = std::min(most, 1);

    Matcher matcher(L, subject, pattern.data() + (anchored ? 1 : 0));
    TextBuilder out(L);
    std::size_t copied = 0;
    int count = 0;
    for (std::size_t from = 0; count < most && (anchored ? matcher.matchAt(0) : matcher.searchFrom(from)); ++count) {
        // After an empty match `copied` stays behind `from`, so the byte stepped over is copied
        // here next time: replacing "" by "-" in "ab" gives "-a-b-".
        out.append(subject.substr(copied, matcher.start() - copied));
        appendReplacement(L, out, matcher);
        copied = matcher.finish();
        from = offsetAfter(matcher);
    }
    out.append(subject.substr(copied));
    out.push();
    return 1 + results(L, Value::number(count));
}

}  // namespace kestrel::lua
