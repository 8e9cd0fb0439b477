/*
 * Turns comparison words and signs into a set of flags and judges two numbers by such a set. The
 * flags add up: 1 negates, 2 is less, 4 is greater and 8 is equal. The tests go through the
 * parser's spellings, then every flag set from 0 to 15, then the rounding that comes before a
 * comparison.
 */
#include "games/zephyr/rules/conditions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace kestrel::test {
namespace {

using games::zephyr::compareByFlags;
using games::zephyr::parseCompareOp;

TEST(CompareOps, ReadWordsAndSigns) {
    // Text is split at plus signs, and case and spaces are ignored, but a tab is not. Empty parts
    // add nothing, and neither do unknown words: "less than or equal" is one unknown word and
    // gives 0, while "not+>=" gives 1 + 4 + 8 = 13.
    const std::pair<std::string, int> cases[] = {{"greaterthan+equal", 12},
                                                 {">=", 12},
                                                 {"=>", 12},
                                                 {"Greater Than", 4},
                                                 {"not+equal", 9},
                                                 {"!=", 9},
                                                 {"<", 2},
                                                 {"==", 8},
                                                 {"<>", 6},
                                                 {"less than or equal", 0},
                                                 {"", 0},
                                                 {"NOT + EQUAL", 9},
                                                 {"not\tequal", 0},
                                                 {"greaterthan+", 4},
                                                 {"+lessthan++", 2},
                                                 {"not+>=", 13},
                                                 {"gt", 0},
                                                 {"equals", 0}};
    for (const auto& [text, flags] : cases) EXPECT_EQ(parseCompareOp(text), flags) << text;
}

TEST(CompareOps, JudgeAllSixteenFlagSets) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // For each flag set: value below, equal to and above the threshold, and a NaN value.
    struct Row {
        int flags;
        bool below, equal, above, notANumber;
    };
    // Negation alone, 1, passes everything. Less with greater, 6, passes nothing, and 7 does not
    // reverse that. With equal added, less prevails over greater, so 14 acts as 10 and 15 as 11. A
    // NaN fails each plain comparison and therefore passes the negated ones other than 7.
    const Row rows[] = {
        {0, false, false, false, false}, {1, true, true, true, true},     {2, true, false, false, false},
        {3, false, true, true, true},    {4, false, false, true, false},  {5, true, true, false, true},
        {6, false, false, false, false}, {7, false, false, false, false}, {8, false, true, false, false},
        {9, true, false, true, true},    {10, true, true, false, false},  {11, false, false, true, true},
        {12, false, true, true, false},  {13, true, false, false, true},  {14, true, true, false, false},
        {15, false, false, true, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(compareByFlags(2, 3, row.flags), row.below) << row.flags;
        EXPECT_EQ(compareByFlags(3, 3, row.flags), row.equal) << row.flags;
        EXPECT_EQ(compareByFlags(4, 3, row.flags), row.above) << row.flags;
        EXPECT_EQ(compareByFlags(nan, 3, row.flags), row.notANumber) << row.flags;
    }
}

TEST(CompareOps, CompareInSinglePrecision) {
    // Both numbers round to the same float.
    EXPECT_TRUE(compareByFlags(0.1, 0.1000000001, parseCompareOp("==")));
    // A float has 24 significant bits, so 16777217 rounds to 16777216 and the two are equal.
    EXPECT_FALSE(compareByFlags(16777216.0, 16777217.0, parseCompareOp("<")));
    // Both lie beyond the largest float, about 3.4e38, and become the same infinity.
    EXPECT_TRUE(compareByFlags(1e300, 1e39, parseCompareOp("equal")));
}

}  // namespace
}  // namespace kestrel::test
