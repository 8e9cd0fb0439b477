/*
 * Checks the base helpers against fixed expectations: number and text parsing, byte reading,
 * random integers, file replacement, large blocks and the log. The pure functions run through
 * tables of input and result, while the file and log tests work on real files in a temporary
 * folder of their own. For the order of disk steps, replaceFile is handed a RecordingDiskCalls,
 * which passes each step on to the real call or makes it fail, and notes what the target holds
 * afterwards. The log is state shared by the whole process, so both log tests end with it closed.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

#include "base/byte_reader.h"
#include "base/files.h"
#include "base/large_blocks.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/random.h"
#include "base/text.h"
#include "support/base/temp_folder.h"

namespace kestrel {
namespace {

// The fraction is cut towards zero, so -2.9 gives -2 and not -3. NaN lies at neither end and gives
// 0.
TEST(Saturate, TruncatesAndStopsAtTheEnds) {
    const std::pair<double, int> cases[] = {{2.9, 2},         {-2.9, -2},          {1e30, INT_MAX},
                                            {-1e30, INT_MIN}, {INFINITY, INT_MAX}, {NAN, 0}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(saturate(value), expected) << value;
    // 2^63 is one more than INT64_MAX, and the nearest double to INT64_MAX is 2^63 itself, so a
    // range check with > in double would let this value through to an overflowing cast.
    EXPECT_EQ(saturate<std::int64_t>(0x1p63), INT64_MAX);
    EXPECT_EQ(saturate<std::uint32_t>(-5.0), 0U);
}

// Text without a number gives nullopt, which keeps "abc" apart from a real zero. A number too
// small for a double, such as 1e-999, still counts as one and gives 0.
TEST(LeadingNumbers, ReadAsTheCLibraryDoesInEveryLocale) {
    const std::pair<std::string_view, std::optional<double>> numbers[] = {
        {" 2.5e3x", 2500},     {"+7", 7},           {"-0.5,1", -0.5},      {"abc", std::nullopt}, {"", std::nullopt},
        {"+-1", std::nullopt}, {"1e999", INFINITY}, {"-1e999", -INFINITY}, {"1e-999", 0},         {"inf", INFINITY}};
    for (const auto& [text, expected] : numbers) EXPECT_EQ(leadingNumber(text), expected) << text;
    // NaN compares unequal even to itself, so it cannot stand in the table above.
    EXPECT_TRUE(std::isnan(*leadingNumber("nan")));
    const std::pair<std::string_view, std::optional<int>> integers[] = {
        {" -12ab", -12}, {"99999999999", INT_MAX}, {"+", std::nullopt}, {"x1", std::nullopt}, {"2,1500", 2}};
    for (const auto& [text, expected] : integers) EXPECT_EQ(leadingIntegerIfAny(text), expected) << text;
}

// Gives 0 where leadingIntegerIfAny gives nullopt, so a caller cannot tell "abc" from "0" here.
// One sign may come directly before the digits: "+-3" and "- 5" both give 0. The values one past
// either end, 2147483648 and -2147483649, pin down where the clamping starts.
TEST(LeadingInteger, ReadsAsTheCLibraryDoesButStopsAtTheEnds) {
    const std::pair<std::string_view, int> cases[] = {
        {"42", 42},
        {"  -17abc", -17},
        {"+8", 8},
        {"\t\n\v\f\r 5", 5},
        {"007", 7},
        {"1.9", 1},
        {"12 34", 12},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"+-3", 0},
        {"- 5", 0},
        {"\xD9\xA3", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(leadingInteger(text), value) << text;
}

// Numbers are little-endian: 01 02 reads as 0x0201, and FE FF as 0xFFFE, which is -2 when signed.
// One byte is then left, so u32 fails and gives 0.
TEST(ByteReader, FailsForGoodAtTheFirstShortRead) {
    const Bytes data = {0x01, 0x02, 0xFE, 0xFF, 0x07};
    ByteReader in(data);
    EXPECT_EQ(in.u16(), 0x0201);
    EXPECT_EQ(in.i16(), -2);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(in.u32(), 0U);
    // Seeking back does not clear the failure: the byte at 0 is 1, yet u8 gives 0. A caller can
    // therefore read a whole record and ask ok() once at the end.
    in.seek(0);
    EXPECT_EQ(in.u8(), 0);
    EXPECT_FALSE(in.ok());
}

TEST(Utf8, StepsOverWholeCharacters) {
    std::string text;
    for (const char32_t c : {U'a', U'é', U'€', U'\U0001F36B'}) appendUtf8(text, c);
    EXPECT_EQ(text, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\xAB");
    // The four characters take 1, 2, 3 and 4 bytes, so they start at 0, 1, 3 and 6, and the text
    // ends at 10.
    const std::pair<std::size_t, std::size_t> steps[] = {{0, 1}, {1, 3}, {3, 6}, {6, 10}};
    for (const auto& [from, to] : steps) {
        EXPECT_EQ(nextUtf8(text, from), to);
        EXPECT_EQ(previousUtf8(text, to), from);
    }
    // At the end of the text the step forward stays put. Going back over continuation bytes that
    // have no lead byte stops at 0 instead of running past the start.
    EXPECT_EQ(nextUtf8(text, 10), 10U);
    EXPECT_EQ(previousUtf8("\x80\x80", 2), 0U);
}

TEST(RandomInt, TakesTwoDrawsUnlessTheRangeIsEmpty) {
    // Seeded with 1, MT19937 starts 1791095845, 4282876139, 3093770124, 4005303368, 491263.
    RandomEngine engine(1);
    // An empty range gives its lower bound and draws nothing, or the results below would shift.
    EXPECT_EQ(script::randomInt(engine, 6, 5), 6);
    // The first draw of the pair sets the leading part: 1791095845 / 2^32 is about 0.417, which
    // times 1000 gives 417.
    EXPECT_EQ(script::randomInt(engine, 0, 999), 417);
    // This range holds 2^32 values, more than an int can count. The third draw becomes the offset
    // from INT_MIN.
    EXPECT_EQ(script::randomInt(engine, INT_MIN, INT_MAX), 3093770124LL + INT_MIN);
    // The fifth number comes next, so the two calls above used exactly four.
    EXPECT_EQ(engine(), 491263U);
}

TEST(ReplaceFile, KeepsTheOldBytesWhenItFails) {
    const test::TempFolder folder;
    // The folders a and b do not exist yet; replaceFile makes them.
    ASSERT_TRUE(replaceFile(folder.path("a/b/save.txt"), asBytes("first")));
    ASSERT_TRUE(replaceFile(folder.path("a/b/save.txt"), asBytes("second")));
    EXPECT_FALSE(folder.has("a/b/save.txt.tmp"));

    // A folder with something in it now occupies the name of the temporary file, so the new bytes
    // have nowhere to go and the target must stay untouched.
    folder.write("a/b/save.txt.tmp/in-the-way", "");
    EXPECT_FALSE(replaceFile(folder.path("a/b/save.txt"), asBytes("third")));
    EXPECT_EQ(folder.read("a/b/save.txt"), "second");
    EXPECT_FALSE(readWholeFile(folder.path("a")));
}

/// The system's calls, each written down with what the target holds after it. The steps in `failing` are not made.
class RecordingDiskCalls final : public DiskCalls {
public:
    RecordingDiskCalls(std::filesystem::path target, std::vector<std::string> failing)
        : target_(std::move(target)), failing_(std::move(failing)) {}

    // The qualified call to DiskCalls here and in the other overrides skips virtual dispatch;
    // without it the override would call itself without end.
    bool flushToDisk(std::FILE* file) const override {
        return record("flush", "", [&] { return DiskCalls::flushToDisk(file); });
    }
    bool renameOver(const std::filesystem::path& from, const std::filesystem::path& to) const override {
        return record("rename", from.filename().string() + " over " + to.filename().string(),
                      [&] { return DiskCalls::renameOver(from, to); });
    }
    bool syncFolder(const std::filesystem::path& folder) const override {
        return record("sync", folder.filename().string(), [&] { return DiskCalls::syncFolder(folder); });
    }

    // Mutable because the overrides are const and still have to add to it.
    mutable std::vector<std::string> calls;

private:
    bool record(const std::string& step, const std::string& arguments, const std::function<bool()>& call) const {
        // A step listed in `failing_` short-circuits, so the real call is never made and the
        // caller sees a plain failure.
        const bool succeeded = std::ranges::find(failing_, step) == failing_.end() && call();
        // Read after the step, and also when it failed, so that each entry shows the state a crash
        // at that point would leave visible.
        const std::optional<Bytes> held = readWholeFile(target_);
        calls.push_back(step + (arguments.empty() ? "" : " " + arguments) + " (" +
                        (held ? std::string(asText(*held)) : "none") + ")");
        return succeeded;
    }

    std::filesystem::path target_;
    std::vector<std::string> failing_;
};

// The flush comes before the rename, so the name never leads to unflushed bytes. A failed flush or
// rename ends the sequence and leaves "old". A failed sync still counts as success, since the new
// file is already in place, and shows up as a message on stderr.
TEST(ReplaceFile, SyncsTheFolderAfterEachRename) {
    using Calls = std::vector<std::string>;
    const Calls flush = {"flush (old)"};
    const Calls rename = {"flush (old)", "rename save.txt.tmp over save.txt (old)"};
    const Calls all = {"flush (old)", "rename save.txt.tmp over save.txt (new)", "sync b (new)"};
    const std::string syncError = "cannot sync the folder of '";
    const std::tuple<std::vector<std::string>, bool, Calls, std::string> cases[] = {
        {{}, true, all, "new"},
        {{"sync"}, true, all, "new"},
        {{"rename"}, false, rename, "old"},
        {{"flush"}, false, flush, "old"},
    };
    for (const auto& [failing, succeeds, expected, after] : cases) {
        const test::TempFolder folder;
        const std::filesystem::path target = folder.path("a/b/save.txt");
        folder.write("a/b/save.txt", "old");
        const RecordingDiskCalls calls(target, failing);
        testing::internal::CaptureStderr();
        EXPECT_EQ(replaceFile(target, asBytes("new"), calls), succeeds);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(calls.calls, expected);
        EXPECT_EQ(folder.read("a/b/save.txt"), after);
        // The temporary file is gone after a failure too.
        EXPECT_FALSE(folder.has("a/b/save.txt.tmp"));
        EXPECT_EQ(errors.find(syncError) != std::string::npos, failing == std::vector<std::string>{"sync"}) << errors;
    }
}

// Folder a exists beforehand. Making b changes a, and making c changes b, so those two are synced
// before the file is flushed; c is synced last, once the rename has changed it.
TEST(ReplaceFile, SyncsEachFolderThatItMakesIntoTheOneAboveIt) {
    const test::TempFolder folder;
    folder.write("a/other.txt", "");
    const std::filesystem::path target = folder.path("a/b/c/save.txt");
    const RecordingDiskCalls calls(target, {});
    ASSERT_TRUE(replaceFile(target, asBytes("new"), calls));
    const std::vector<std::string> expected = {"sync a (none)", "sync b (none)", "flush (none)",
                                               "rename save.txt.tmp over save.txt (new)", "sync c (new)"};
    EXPECT_EQ(calls.calls, expected);
}

TEST(ReplaceFile, SyncsRealFolders) {
    const test::TempFolder folder;
    const DiskCalls system;
    EXPECT_TRUE(system.syncFolder(folder.path()));
    // Windows has nothing to sync, so nothing to fail either.
    if (std::filesystem::path::preferred_separator == '/') {
        EXPECT_FALSE(system.syncFolder(folder.path("missing")));
    }
}

TEST(LargeBlocks, HoldWhatTheyAreGivenAcrossAGrowthAndAShrinkAndRefuseAnOverflowingCount) {
    // Below, at and above the size from which blocks are taken for huge pages.
    for (const std::size_t size : {std::size_t{4096}, std::size_t{1} << 20, (std::size_t{5} << 20) + 3}) {
        auto* zeroed = static_cast<std::uint8_t*>(allocateLargeZeroed(size, 1));
        ASSERT_NE(zeroed, nullptr) << size;
        EXPECT_TRUE(std::all_of(zeroed, zeroed + size, [](std::uint8_t byte) { return byte == 0; })) << size;
        // A pattern other than zero shows whether growing carries the old bytes over. The added
        // half has no promised content and is not checked.
        std::memset(zeroed, 0x5A, size);
        // A successful call takes over the old block, so from here on just the returned pointer
        // may be used or freed.
        auto* grown = static_cast<std::uint8_t*>(reallocateLarge(zeroed, size * 2));
        ASSERT_NE(grown, nullptr) << size;
        EXPECT_TRUE(std::all_of(grown, grown + size, [](std::uint8_t byte) { return byte == 0x5A; })) << size;
        std::memset(grown, 0x33, size * 2);
        auto* shrunk = static_cast<std::uint8_t*>(reallocateLarge(grown, size / 2));
        ASSERT_NE(shrunk, nullptr) << size;
        EXPECT_TRUE(std::all_of(shrunk, shrunk + size / 2, [](std::uint8_t byte) { return byte == 0x33; })) << size;
        freeLarge(shrunk);
        void* plain = allocateLarge(size);
        EXPECT_NE(plain, nullptr) << size;
        freeLarge(plain);
    }
    // Memory from the C library frees alike.
    freeLarge(std::malloc(64));
    freeLarge(reallocateLarge(nullptr, 64));
    freeLarge(nullptr);
    // The product does not fit in size_t and must be refused, not wrapped to a smaller block.
    EXPECT_EQ(allocateLargeZeroed(SIZE_MAX / 2, 3), nullptr);
    // Only 10 below the maximum, so adding a header or rounding up could wrap to a tiny size.
    EXPECT_EQ(allocateLarge(SIZE_MAX - 10), nullptr);
    void* nothing = allocateLargeZeroed(0, 8);
    EXPECT_NE(nothing, nullptr);
    freeLarge(nothing);
}

TEST(LogFile, StampsEveryLineAndFiltersMouseMoves) {
    const test::TempFolder folder;
    std::string error;
    ASSERT_TRUE(app::openLogFile(folder.utf8("run.log"), error));
    app::writeLogLines("one\r\ntwo\n");
    // An empty text still writes one stamped line, the "" expected below.
    app::writeLogLines("");
    app::logInput(true, "hidden move\n");
    app::logInput(false, "click %d\n", 3);
    app::setLogMouseMoves(true);
    app::logInput(true, "move\n");
    // The switch outlives this test, so it is put back.
    app::setLogMouseMoves(false);

    // A failed open also closes the log that was open before.
    EXPECT_FALSE(app::openLogFile(folder.utf8("missing/run.log"), error));
    EXPECT_EQ(error, "cannot open log file '" + folder.utf8("missing/run.log") + "'");
    EXPECT_FALSE(app::isLogOpen());

    const std::string log = folder.read("run.log");
    std::vector<std::string> texts;
    // Without the trim, the final newline would yield one more, empty piece that has no stamp.
    for (const std::string_view line : split(trim(log, "\n"), '\n')) {
        ASSERT_TRUE(line.starts_with("[+")) << line;
        texts.emplace_back(line.substr(line.find("ms] ") + 4));
    }
    EXPECT_THAT(texts, testing::ElementsAre(testing::StartsWith("[log] opened, unix time "), "one", "two", "",
                                            "click 3", "move"));
}

TEST(LogFile, GoesOnInTheFileThatIsOpenAndTruncatesAnother) {
    const test::TempFolder folder;
    std::string error;
    ASSERT_TRUE(app::openLogFile(folder.utf8("run.log"), error));
    app::writeLogLines("first run");
    // Opening the path that is already open keeps its content, so both runs are found below, even
    // while the log is open.
    ASSERT_TRUE(app::openLogFile(folder.utf8("run.log"), error));
    app::writeLogLines("second run");
    EXPECT_THAT(folder.read("run.log"),
                testing::AllOf(testing::HasSubstr("] [log] opened, unix time "), testing::HasSubstr("] first run\n"),
                               testing::HasSubstr("] second run\n")));

    // Opening another file lets go of run.log, so the next open of it starts afresh and "first
    // run" is lost.
    ASSERT_TRUE(app::openLogFile(folder.utf8("other.log"), error));
    ASSERT_TRUE(app::openLogFile(folder.utf8("run.log"), error));
    app::closeLogFile();
    EXPECT_THAT(folder.read("run.log"), testing::Not(testing::HasSubstr("first run")));
}

}  // namespace
}  // namespace kestrel
