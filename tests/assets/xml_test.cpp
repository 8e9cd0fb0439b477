/*
 * Builds small XML and ZXML inputs in memory and checks what comes out of the loaders: the node
 * text, the settings, or the exact error string. The container inputs come from zxml, which writes
 * the two lengths it is told instead of measuring the stream, so that a header can contradict its
 * contents. Later tests go through the asset store of a TestAssets, where errors gather in a list
 * under the path that was asked for. Expected messages are compared whole, so rewording one in the
 * loaders breaks these tests.
 */
#include <gtest/gtest.h>

#include "assets/settings.h"
#include "assets/xml_document.h"
#include "base/byte_writer.h"
#include "support/assets/asset_writers.h"
#include "support/base/repeated.h"
#include "support/base/working_folder.h"

namespace kestrel::assets {
namespace {

using namespace std::string_view_literals;

// 67,108,864 bytes. A stated raw length of exactly this much passes the length check and then
// fails on the stream, while one byte more is refused for its length.
constexpr std::uint32_t kLimit = 64 << 20;
constexpr char kBadData[] = "ZXML: bad zlib data";

/// The nine bytes "<a>hi</a>", packed by another compressor than the tests' own.
constexpr std::string_view kPacked = "\x78\x9c\xb3\x49\xb4\xcb\xc8\xb4\xd1\x4f\xb4\x03\x00\x0d\xd9\x02\xb7"sv;

// The header takes 12 bytes: four letters and two 32-bit lengths. The true values for kPacked are
// 17 and 9; nothing here corrects other ones.
Bytes zxml(std::uint32_t packedLength, std::uint32_t rawLength, std::string_view stream = kPacked) {
    return ByteWriter().text("ZXML").u32(packedLength).u32(rawLength).text(stream).data;
}

/// A zlib stream of 1 + 258 x `copies` blanks, written directly because a compressor takes seconds for 64 MiB.
std::string packedBlanks(std::size_t copies) {
    // The two bytes of the zlib header. Counting them as full makes the first put begin a new
    // byte.
    std::string stream = "\x78\x01";
    int used = 8;
    const auto put = [&](std::string_view bits) {
        for (const char bit : bits) {
            if (used == 8) {
                stream += '\0';
                used = 0;
            }
            // Deflate fills each byte from its lowest bit up, so the characters of a string go out
            // in the order they are written.
            stream.back() = static_cast<char>(stream.back() | ((bit - '0') << used++));
        }
    };
    put("110");                                 // The last block, with the fixed codes.
    put("01010000");                            // A blank.
    while (copies-- > 0) put("1100010100000");  // 258 bytes from a distance of 1.
    // The code that ends the block.
    put("0000000");
    // Four bytes stand where the Adler-32 checksum belongs. They do not match the data, which the
    // decoder must accept, as the fourth case of the next test also shows.
    return stream + "sum.";
}

TEST(Zxml, LoadsOrNamesItsDefect) {
    // A packed length beyond the data is accepted, but one of 6 cuts the stream short. A raw
    // length of 0 counts as not stated; otherwise it must be exactly 9, so both 8 and 10 fail.
    // "ZXML1234567" is 11 bytes, one less than a header, and is therefore parsed as plain XML,
    // which fails at its end, offset 11.
    const std::pair<Bytes, std::string> cases[] = {
        {zxml(17, 9), "hi"},
        {zxml(17, 0), "hi"},
        {zxml(0xFFFFFFFF, 9), "hi"},
        {zxml(17, 9, std::string(kPacked.substr(0, 13)) + "sum."), "hi"},
        {zxml(17, 8), kBadData},
        {zxml(17, 10), kBadData},
        {zxml(17, kLimit), kBadData},
        {zxml(17, kLimit + 1), "ZXML: raw length too large"},
        {zxml(6, 9), kBadData},
        {zxml(17, 0, kPacked.substr(0, 6)), kBadData},
        {zxml(17, 0, kPacked.substr(1)), kBadData},
        {zxml(0, 0, ""), kBadData},
        {toBytes("ZXML1234567"), "XML parse error: No document element found at offset 11"},
        {test::writeZxml("<a></b>"), "XML parse error: Start-end tags mismatch at offset 5"},
    };
    // One document serves all the cases, so the first refused input also shows that the text of
    // the load before it is gone.
    XmlDocument document;
    for (const auto& [bytes, expected] : cases) {
        for (const auto load : {&XmlDocument::load, &XmlDocument::loadBytes}) {
            const bool loaded = (document.*load)(bytes);
            EXPECT_EQ(loaded, expected == "hi");
            // Joined, the two strings prove that a good load leaves no error and a failed one no
            // text.
            EXPECT_EQ(document.error() + xmlNodeText(document.root()), expected);
        }
    }
}

// The raw length given here would make a load fail as too large. The packed length still counts: 6
// cuts the stream, and the result is empty with an error.
TEST(Zxml, DecodingTheTextIgnoresTheStatedLength) {
    std::string error;
    EXPECT_EQ(decodeZxmlText(zxml(17, 0xFFFFFFFF), &error), "<a>hi</a>");
    EXPECT_EQ(decodeZxmlText(asBytes("ZXML short"), &error), "ZXML short");
    EXPECT_EQ(error, "");
    EXPECT_EQ(decodeZxmlText(zxml(6, 9), &error), "");
    EXPECT_EQ(error, kBadData);
}

TEST(Zxml, NeverInflatesPastTheLimit) {
    // 260,111 copies give 67,108,639 bytes, 225 under the limit; one more copy ends 33 bytes over
    // it.
    constexpr std::size_t kMostCopies = (kLimit - 1) / 258;
    EXPECT_EQ(decodeZxmlText(zxml(kLimit, 0, packedBlanks(kMostCopies))).size(), 1 + 258 * kMostCopies);

    // With a raw length of 0 the header gives no hint of the size, so the output itself has to be
    // stopped at the limit.
    const Bytes tooMuch = zxml(kLimit, 0, packedBlanks(kMostCopies + 1));
    EXPECT_TRUE(decodeZxmlText(tooMuch).empty());
    XmlDocument document;
    EXPECT_FALSE(document.loadBytes(tooMuch));
    EXPECT_EQ(document.error(), kBadData);
}

TEST(XmlDocument, OnlyLoadBytesDetectsTheEncoding) {
    // Little-endian UTF-16 with its byte order mark. The sv suffix matters: without it the text
    // would end at the first zero byte.
    const ByteView utf16 = asBytes("\xFF\xFE<\0a\0>\0\xE9\0<\0/\0a\0>\0"sv);
    XmlDocument document;
    EXPECT_FALSE(document.load(utf16));
    ASSERT_TRUE(document.loadBytes(utf16));
    EXPECT_EQ(xmlNodeText(document.root()), "é");
}

TEST(XmlDocument, KeepsWhatCameBeforeAParseError) {
    XmlDocument document;
    EXPECT_FALSE(document.load(asBytes("<a><b>kept</b><c")));
    EXPECT_EQ(xmlChildText(document.root(), "b"), "kept");
}

TEST(XmlText, SetsElementsOffWithBlanksAndCollapsesWhiteSpace) {
    XmlDocument document;
    ASSERT_TRUE(document.load(asBytes("<a>  x<b>y<c/></b>z<!-- no --><![CDATA[<w>]]><?no no?><e/><b>2</b></a>")));
    std::string raw;
    appendNodeText(document.root(), raw);
    // Each element below the root adds a blank before and after itself: the three after "y" are
    // the start and end of c and the end of b. Comments and processing instructions add nothing,
    // and CDATA counts as text.
    EXPECT_EQ(raw, "  x y   z<w>   2 ");
    EXPECT_EQ(xmlNodeText(document.root()), "x y z<w> 2");
    // Only the ASCII white space collapses; the bytes A0 and 85 stay, since they can be parts of
    // UTF-8 characters.
    EXPECT_EQ(collapseWhitespace("\ta\n\v\f\r\xA0\x85\b "), "a \xA0\x85\b");

    // The first b wins over the later one, c is a grandchild and so not found, and e shows why the
    // flag exists: its text is empty too.
    const std::tuple<const char*, const char*, bool> children[] = {{"b", "y", true}, {"c", "", false}, {"e", "", true}};
    for (const auto& [name, text, exists] : children) {
        // Starts as the wrong answer, so the call has to write it.
        bool found = !exists;
        EXPECT_EQ(xmlChildText(document.root(), name, &found), text);
        EXPECT_EQ(found, exists) << name;
    }
}

TEST(XmlText, SurvivesAnyDepth) {
    // Deep enough that a walk which calls itself once per level would risk running out of stack.
    constexpr int kDepth = 300'000;
    XmlDocument document;
    ASSERT_TRUE(document.load(asBytes(test::repeated("<a>", kDepth) + "deep" + test::repeated("</a>", kDepth))));
    EXPECT_EQ(xmlNodeText(document.root()), "deep");
}

TEST(LoadXml, ReportsEachFailureUnderThePath) {
    test::TestAssets files{{"ports.xml", test::writeZxml("<ports/>")}, {"bad.xml", zxml(17, 8)}};
    XmlDocument document;
    ErrorList errors;
    EXPECT_TRUE(files.store().loadXml("ports.xml", "ports", document, &errors));
    // Both the root name and the error list may be null.
    EXPECT_FALSE(files.store().loadXml("none.xml", nullptr, document, nullptr));
    for (const char* path : {"None.xml", "bad.xml", "ports.xml"}) {
        EXPECT_FALSE(files.store().loadXml(path, "root", document, &errors));
    }
    EXPECT_EQ(errors, (ErrorList{"None.xml: cannot read", "bad.xml: ZXML: bad zlib data",
                                 "ports.xml: root element is <ports>, expected <root>"}));
    // A wrong root element fails the load but leaves the parsed document in place.
    EXPECT_STREQ(document.root().name(), "ports");
}

TEST(Settings, ComeFromTheMountedFileWhateverTheWorkingDirectoryHolds) {
    const test::TempFolder otherGame;
    otherGame.write("assets/settings.xml", test::writeSettings({{"game", "other"}}));
    const test::WorkingFolder inside(otherGame.path());

    test::TestAssets files;
    ErrorList errors;
    EXPECT_EQ(loadSettings(files.store(), &errors), Settings());
    files.write("Settings.xml", zxml(17, 8));
    EXPECT_EQ(loadSettings(files.store(), &errors), Settings());
    files.write("Settings.xml", "<s x='1'><version>2</version>loose<a>  x  <b>y</b> </a><a/></s>");
    // Children become pairs in document order and repeated names are kept. Loose text yields a
    // pair of empty strings, and the attribute of the root is ignored.
    EXPECT_EQ(loadSettings(files.store(), &errors), (Settings{{"version", "2"}, {"", ""}, {"a", "x y"}, {"a", ""}}));
    EXPECT_EQ(errors, (ErrorList{"::assets/settings.xml: not found", "::assets/settings.xml: ZXML: bad zlib data"}));
}

}  // namespace
}  // namespace kestrel::assets
