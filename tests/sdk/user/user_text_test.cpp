/*
 * Checks the string functions behind the store's text files and names: escaping, line splitting,
 * reading and writing preferences, and turning player names into folder names. Nearly all of it is
 * literal input against expected output, without touching the disk. Preferences have two readers:
 * parsePrefs skips what it cannot use, while parseWrittenPrefs also reports whether the text was
 * whole, and must accept what serializePrefs writes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "sdk/user/text_files.h"
#include "sdk/user/user_names.h"
#include "support/base/repeated.h"

namespace kestrel::sdk {
namespace {

using namespace std::string_literals;
using test::repeated;

TEST(PercentEscaping, CoversControlBytesAndKeepsWhatIsNoEscape) {
    // The s suffix keeps the bytes after \0, where a plain literal would end. Space and bytes from
    // 0x80 up stay as they are.
    EXPECT_EQ(percentEscape("50%\t\0\x1F \x7F\x80é"s), "50%25%09%00%1F %7F\x80é");
    // Decoding is a single pass: %2541 becomes %41 and not A. In %%41 the first percent sign
    // begins no escape and stays, and the second gives A.
    EXPECT_EQ(percentUnescape("%4a%4A%zz%%41%2541%00%e9%4"), "JJ%zz%A%41\0\xE9%4"s);
}

TEST(UserFiles, SplitAtLineFeeds) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(splitLines(""), Lines());
    EXPECT_EQ(splitLines("\n"), Lines{""});
    // One carriage return is dropped at the end of a line, even of a last line without a line
    // feed; any other stays in the text.
    EXPECT_EQ(splitLines("a\r\n\nb\r\r\nc\rd\r"), (Lines{"a", "", "b\r", "c\rd"}));
}

TEST(PrefFiles, SkipLinesWithoutAKeyAndAreWrittenInByteOrder) {
    Prefs prefs{{"old", "gone"}};
    // Only the first tab separates key from value, and the later of two equal keys wins, so k ends
    // up empty. The old entry is replaced, not merged.
    parsePrefs("é\t1\n\tno key\nno tab\n\nk\tfirst\nk\t\r\nZ%09\ta\tb%0A", prefs);
    EXPECT_EQ(prefs, (Prefs{{"Z\t", "a\tb\n"}, {"k", ""}, {"é", "1"}}));
    EXPECT_EQ(serializePrefs(prefs), "Z%09\ta%09b%0A\nk\t\né\t1\n");
}

// The writers end every line with a line feed and write one tab in it, and nothing else. A hand that edited the file
// may have added a byte-order mark or blank lines, which hold nothing; any other line is damage, and a last one without
// its line feed may have been cut short, so that it would read as a shorter number.
TEST(PrefFiles, ReadAsWrittenTakeEveryWholeEntry) {
    // The text, whether it is whole, and the entries read. Damage does not discard the good lines:
    // in "a\tb\nmusiclevel\t75" the 75 might be the start of 750, so that line is dropped and a is
    // kept.
    const std::tuple<std::string, bool, Prefs> cases[] = {
        {"", true, {}},
        {"a\tb\r\nc\t\n", true, {{"a", "b"}, {"c", ""}}},
        {"\xEF\xBB\xBFsoundlevel\t300\n", true, {{"soundlevel", "300"}}},
        {"\xEF\xBB\xBF", true, {}},
        {"a\tb\n\n   \r\n\r\nc\td\n  ", true, {{"a", "b"}, {"c", "d"}}},
        {" \t\n\t\n", false, {{" ", ""}}},
        {"a\tb\nmusiclevel\t75", false, {{"a", "b"}}},
        {"a\tb\nc\t", false, {{"a", "b"}}},
        {"soundlevel\t300", false, {}},
        {"a\tb\nno tab\nc\td\n", false, {{"a", "b"}, {"c", "d"}}},
        {"a\tb\n\tno key\n", false, {{"a", "b"}}},
        {"a\tb\tc\nd\te\n", false, {{"d", "e"}}},
        {"a\tb\0\nd\te\n"s, false, {{"d", "e"}}},
        {"a\tb\rc\n", false, {}},
        {"a\tb\n\xEF\xBB\xBF\tc\n", true, {{"a", "b"}, {"\xEF\xBB\xBF", "c"}}},
    };
    for (const auto& [text, whole, entries] : cases) {
        // The old entry must vanish even when the text is damaged or empty.
        Prefs prefs = {{"old", "1"}};
        EXPECT_EQ(parseWrittenPrefs(text, prefs), whole) << text;
        EXPECT_EQ(prefs, entries) << text;
    }
}

TEST(PrefFiles, NeverBeginWithAByteOrderMark) {
    const Prefs prefs = {{"\xEF\xBB\xBFkey", "\xEF\xBB\xBF"}, {"\xEF\xBB\xBFz", "1"}};
    const std::string text = serializePrefs(prefs);
    // Only the first byte of the text is escaped. Left plain, the mark would be skipped on reading
    // and the first key would come back as "key"; the second key does not open the text and needs
    // no escape.
    EXPECT_EQ(text, "%EF\xBB\xBFkey\t\xEF\xBB\xBF\n\xEF\xBB\xBFz\t1\n");
    Prefs read;
    EXPECT_TRUE(parseWrittenPrefs(text, read));
    EXPECT_EQ(read, prefs);
}

TEST(UserNames, AreShortWellFormedUtf8WithoutControls) {
    // Mostly the edges of well-formed UTF-8: U+0080, U+0800, U+D7FF, U+E000, U+10000 and U+10FFFF.
    const std::string valid[] = {" ",
                                 repeated("a", 255),
                                 "\xC2\x80",
                                 "\xE0\xA0\x80",
                                 "\xED\x9F\xBF",
                                 "\xEE\x80\x80",
                                 "\xF0\x90\x80\x80",
                                 "\xF4\x8F\xBF\xBF"};
    // Besides bad lengths and controls: stray or missing continuation bytes, overlong forms such
    // as C0 80, the surrogates U+D800 and U+DFFF, and F4 90 80 80, which would be U+110000.
    const std::string invalid[] = {"",
                                   repeated("a", 256),
                                   "a\tb",
                                   "\x7F",
                                   "a\0"s,
                                   "\x80",
                                   "a\x80",
                                   "\xC3",
                                   "\xC3z",
                                   "\xC3\xA9\xA9",
                                   "\xC0\x80",
                                   "\xC1\xBF",
                                   "\xE0\x9F\xBF",
                                   "\xE2\x82",
                                   "\xED\xA0\x80",
                                   "\xED\xBF\xBF",
                                   "\xF0\x8F\xBF\xBF",
                                   "\xF4\x90\x80\x80",
                                   "\xF8\x90\x80\x80",
                                   "\xF8\x88\x80\x80\x80",
                                   "\xFF"};
    for (const std::string& name : valid) EXPECT_TRUE(isValidUserName(name)) << testing::PrintToString(name);
    for (const std::string& name : invalid) EXPECT_FALSE(isValidUserName(name)) << testing::PrintToString(name);
}

TEST(ProfileNames, BecomeSafeFolderNames) {
    // Names are cut to 40 bytes without splitting a character: "a" and 19 é make 39 bytes, and one
    // more é would make 41. Trimming has to follow the cut, as 38 letters and ". b" are cut just
    // after the space. The device name check comes later still, since the long "nul" name matches
    // only once its spaces are gone.
    const std::pair<std::string, std::string> cases[] = {
        {"  Ann. .", "Ann"},
        {"..a...b", ".a.b"},
        {"<>:\"/\\|?*\t\x7F", "___________"},
        {"...", "user"},
        {"", "user"},
        {"CON", "CON_"},
        {" Lpt9.a.b", "Lpt9_.a.b"},
        {"conout$", "conout$_"},
        {"com10", "com10"},
        {repeated("a", 41), repeated("a", 40)},
        {repeated("é", 45), repeated("é", 20)},
        {"a" + repeated("é", 45), "a" + repeated("é", 19)},
        {repeated("a", 38) + ". b", repeated("a", 38)},
        {"nul" + repeated(" ", 40) + "x", "nul_"},
        {repeated("\x80", 50), "user"},
    };
    for (const auto& [name, folder] : cases) {
        EXPECT_EQ(sanitizeProfileName(name), folder) << name;
        // Ties the two functions together: whatever sanitizing yields must also pass as a profile
        // id.
        EXPECT_TRUE(isSafeProfileId(folder)) << folder;
    }
}

}  // namespace
}  // namespace kestrel::sdk
