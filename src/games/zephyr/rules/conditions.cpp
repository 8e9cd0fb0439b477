/*
 * Turns the text of a relation into a bit set and applies such a set to two numbers, with no state
 * between calls.
 */
#include "games/zephyr/rules/conditions.h"

#include <string>

#include "base/numbers.h"
#include "base/text.h"

namespace kestrel::games::zephyr {
namespace {

struct CompareWord {
    std::string_view word;
    char sign;
    CompareFlags flag;
};

constexpr CompareWord kCompareWords[] = {{"not", '!', kCompareNot},
                                         {"lessthan", '<', kCompareLess},
                                         {"greaterthan", '>', kCompareGreater},
                                         {"equal", '=', kCompareEqual}};

}  // namespace

CompareFlags parseCompareOp(std::string_view text) {
    std::string cleaned;
    for (const char c : text) {
        if (c != ' ') cleaned += asciiLower(c);
    }
    CompareFlags flags = 0;
    // Two passes read the same cleaned text: whole words between '+' here, single operator
    // characters below. ">=" gives 4 | 8 = 12 and "Not + Equal" gives 1 | 8 = 9.
    for (const std::string_view token : split(cleaned, '+')) {
        for (const CompareWord& entry : kCompareWords) {
            if (token == entry.word) flags |= entry.flag;
        }
    }
    for (const char c : cleaned) {
        for (const CompareWord& entry : kCompareWords) {
            if (c == entry.sign) flags |= entry.flag;
        }
    }
    return flags;
}

bool compareByFlags(double value, double threshold, CompareFlags flags) {
    // Narrowing both sides lets doubles that differ only beyond single precision count as equal,
    // such as 16777217 and 16777216.
    const float v = narrowToFloat(value);
    const float t = narrowToFloat(threshold);
    const bool equal = (flags & kCompareEqual) != 0;
    bool result = false;
    if ((flags & kCompareLess) != 0) {
        // "Less and greater" without "equal" is no relation at all, negated or not.
        if ((flags & kCompareGreater) != 0 && !equal) return false;
        result = v < t;
    } else if ((flags & kCompareGreater) != 0) {
        result = v > t;
    }
    if (equal) result = result || v == t;
    // The negation comes last, over the whole relation, so "not" alone holds for every pair.
    return (flags & kCompareNot) != 0 ? !result : result;
}

}  // namespace kestrel::games::zephyr
