/*
 * Checks the rules of the score tables in memory and of their text form. `ranking` turns a table
 * into one string, so that order, shared ranks and rounding are compared at once. The first tests
 * fill tables through `add`; the last one goes through `parse`, which keeps to looser rules, and
 * then `serialize`.
 */
#include "sdk/user/hiscore_tables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestrel::sdk {
namespace {

/// "rank name score;" for each entry.
std::string ranking(const HiscoreTables& tables, std::string_view name = "t") {
    std::string text;
    for (const HiscoreEntry& entry : tables.table(name)) {
        text += std::to_string(entry.rank) + ' ' + entry.name + ' ' + std::to_string(entry.score) + ';';
    }
    return text;
}

TEST(Hiscores, AreWholeNumbersFromOneToTheCap) {
    HiscoreTables tables;
    // Fractions are cut off before the check, so 0.99 counts as 0 and is refused like NaN.
    for (const double score : {0.99, 0.0, -5.0, std::nan("")}) EXPECT_FALSE(tables.add("t", "a", score, "", ""));
    EXPECT_EQ(tables.serialize(), "kestrel3-hiscores 1\n");

    for (const auto& [name, score] : {std::pair{"a", 1.0}, {"b", 12.9}, {"c", 1e20}, {"d", HUGE_VAL}}) {
        EXPECT_TRUE(tables.add("t", name, score, "", ""));
    }
    // Both scores above the cap become equal and share rank 1, so the next rank is 3.
    EXPECT_EQ(ranking(tables), "1 c 9000000000000000;1 d 9000000000000000;3 b 12;4 a 1;");
}

TEST(Hiscores, TiesShareARankAndAPlayerKeepsOnlyTheBest) {
    HiscoreTables tables;
    for (const auto& [name, score] : {std::pair{"a", 100}, {"b", 90}, {"c", 90}, {"d", 80}, {"B", 90}}) {
        EXPECT_TRUE(tables.add("t", name, score, "", ""));
    }
    // 90.9 is cut to 90, which does not beat b's own 90. B is another player than b, since case
    // counts in names.
    EXPECT_FALSE(tables.add("t", "b", 90.9, "", ""));
    EXPECT_FALSE(tables.add("t", "b", 5, "", ""));
    EXPECT_EQ(ranking(tables), "1 a 100;2 b 90;2 c 90;2 B 90;5 d 80;");

    EXPECT_TRUE(tables.add("t", "c", 100, "", ""));
    // c joins behind a, who had 100 first, and the ranks below close up.
    EXPECT_EQ(ranking(tables), "1 a 100;1 c 100;3 b 90;3 B 90;5 d 80;");
    EXPECT_TRUE(tables.hasEntry("t", "d"));
    EXPECT_FALSE(tables.hasEntry("t", "D") || tables.hasEntry("t", "") || tables.hasEntry("T", "d"));
}

TEST(Hiscores, AFullTableDropsItsLastEntryForABetterOne) {
    HiscoreTables tables;
    for (int i = 0; i < 500; ++i) ASSERT_TRUE(tables.add("t", std::to_string(i), 50, "", ""));
    // A tie with the last entry does not get into a full table. The 51 does and pushes out 499,
    // the last to arrive; player 7 then replaces his own entry, so 498 stays last.
    EXPECT_FALSE(tables.add("t", "new", 50, "", ""));
    EXPECT_TRUE(tables.add("t", "new", 51, "", ""));
    EXPECT_TRUE(tables.add("t", "7", 51, "", ""));
    EXPECT_EQ(tables.table("t").size(), 500u);
    EXPECT_EQ(tables.table("t").back().name, "498");
}

TEST(HiscoreFile, IsReadLenientlyAndWrittenExactly) {
    HiscoreTables tables;
    EXPECT_TRUE(
        tables.parse("kestrel3-hiscores 1\r\n"
                     "t\t +7x\tA%09nn\t50%25\tlast\tfield\r\n"
                     "t\t900\tA%09nn\tsecond line\t\n"
                     "t\t99999999999999999999\tBob\t\t\n"
                     "t\t5\tthree\ttabs\n"
                     "zero\t0\ta\t\t\n"
                     "word\tten\ta\t\t\n"
                     "\n"
                     "%0A\t3\t\t\t"));
    // The first line of a player counts, even against a later 900. A number is read up to its
    // first odd character, and a huge one stops at the largest 64-bit value, above the cap of
    // `add`. Lines with too few tabs, or with a score of zero or none, are dropped.
    EXPECT_EQ(ranking(tables), "1 Bob 9223372036854775807;2 A\tnn 7;");
    // A fifth tab belongs to the last field and is written as %09.
    EXPECT_EQ(tables.serialize(),
              "kestrel3-hiscores 1\n"
              "%0A\t3\t\t\t\n"
              "t\t9223372036854775807\tBob\t\t\n"
              "t\t7\tA%09nn\t50%25\tlast%09field\n");

    // A refused version also empties the tables that were there.
    EXPECT_FALSE(tables.parse("kestrel3-hiscores 2\nt\t1\ta\t\t\n"));
    EXPECT_EQ(ranking(tables), "");
}

}  // namespace
}  // namespace kestrel::sdk
