/*
 * Checks how marked-up text becomes placed lines of glyphs. The fixture lays text out with its own
 * style, which a test changes beforehand if it needs another. The result is then read in one of
 * two ways: as a short string that shows where the lines break, or through the last glyph of the
 * first line, which carries the state that the tags before it left behind. Later tests cover
 * placement in the box, the choice of fonts, the caret and values too large for an int.
 */
#include "gfx/text/layout.h"

#include <gtest/gtest.h>

#include <climits>

#include "base/text.h"
#include "gfx/text/builtin_font.h"
#include "gfx/text/font_cache.h"
#include "gfx/text/font_compiler.h"
#include "support/assets/test_assets.h"
#include "support/base/captured_errors.h"
#include "support/base/repeated.h"
#include "support/gfx/test_fonts.h"

// At size 10 a glyph of the block font takes 5 pixels, and a line has a margin of 1 on each side: a box of 5n + 2
// holds n glyphs. A line of n glyphs is 5n + 1 wide and, when it is aligned left, starts at 1.5.
namespace kestrel::test {
namespace {

using namespace gfx::text;
using gfx::Color;
using gfx::RectI;

/// The characters, with a bar after each line.
std::string linesOf(const Layout& layout) {
    // Because the bar follows a line instead of separating two, no lines at all give "" while a
    // single empty line gives "|".
    std::string text;
    for (const LayoutLine& line : layout.lines) {
        for (const LayoutGlyph& glyph : line.glyphs) appendUtf8(text, glyph.code);
        text += '|';
    }
    return text;
}

// Value is deduced from the member, so the expected vector must have exactly that element type:
// float for top, int for bottom.
template <typename Value>
std::vector<Value> ofEachLine(const Layout& layout, Value LayoutLine::*field) {
    std::vector<Value> values;
    for (const LayoutLine& line : layout.lines) values.push_back(line.*field);
    return values;
}

class TextLayout : public testing::Test {
protected:
    // Dereferences the result without a check, which holds even for a box without area: that one
    // gives a layout with no lines.
    Layout lay(std::string_view text, int width = 800, int height = 600, int maxHeight = -1) const {
        return *layoutText(text, style, width, height, maxHeight);
    }

    // The text must put at least one glyph on its first line, since back() of an empty list is
    // undefined. The glyph is copied out because the layout is a temporary.
    LayoutGlyph lastGlyph(std::string_view text) const { return lay(text).lines.at(0).glyphs.back(); }

    TextStyle style{.font = blockFont(), .size = 10};
};

TEST_F(TextLayout, AMarkedUpParagraphWrapsAndAligns) {
    style.align = kAlignMiddle;
    // The heights are 20, 10, 10 + 4 for the padded break, and 10, so 54 in total. In the middle
    // of 101 the block starts at 23.5, cut to 23. "Title" has glyphs 10 wide, so its line is 51
    // wide and centred by its half, 25.5. The box holds 14 glyphs of size 10, so "one two three"
    // fits with its 13 and "four" does not.
    const Layout layout =
        lay("<center><font size=20>Title</font></center>one <b>two</b> three <u>four five</u> six<br pad=4>"
            "<right><outline size=3>end</outline></right>",
            72, 101);
    EXPECT_EQ(linesOf(layout), "Title|one two three|four five six|end|");
    EXPECT_EQ(ofEachLine(layout, &LayoutLine::x), (std::vector<float>{1.5F + 36 - 25.5F, 1.5F, 1.5F, 1.5F + 68 - 16}));
    EXPECT_EQ(ofEachLine(layout, &LayoutLine::top), (std::vector<float>{23, 43, 53, 67}));
    EXPECT_EQ(ofEachLine(layout, &LayoutLine::bottom), (std::vector{43, 53, 67, 77}));
    EXPECT_EQ(layout.bounds(), (RectI{1, 23, 68, 54}));
}

TEST_F(TextLayout, LinesBreakAtSpacesThenAnywhere) {
    // A box of 22 holds four glyphs. A leading space stays on its line and does not serve as a
    // break. A final newline adds no line, but a second closing p does. A change of alignment
    // starts a new line, a glyph wider than the box still gets a line to itself, and an outline
    // takes room from the text.
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"abcd", "abcd|"},
                                                         {"abcde", "abcd|e|"},
                                                         {"abcd e", "abcd|e|"},
                                                         {"a b cd", "a b|cd|"},
                                                         {"a bcdefg", "a|bcde|fg|"},
                                                         {" abcd", " abc|d|"},
                                                         {"abcd\\<", "abcd|<|"},
                                                         {"a\r\n\nb\n", "a||b|"},
                                                         {"<br>a</p></p>", "|a||"},
                                                         {"<left>a<center>b</center></left>c", "a|b|c|"},
                                                         {"<font size=90>ab</font>c", "a|b|c|"},
                                                         {"<outline size=1>abcd", "abc|d|"}};
    for (const auto& [text, lines] : cases) EXPECT_EQ(linesOf(lay(text, 22)), lines) << text;
}

TEST_F(TextLayout, OnlyTheLastCharacterOfALineWithoutSpacesMayOverflow) {
    style.keepLastOnLine = true;
    // The fifth glyph stays because it ends the text. In "abcdef" the 'e' is not the last one and
    // wraps as usual, and in "a cde" the space offers a better place to break.
    EXPECT_EQ(linesOf(lay("abcde", 22)), "abcde|");
    EXPECT_EQ(linesOf(lay("abcdef", 22)), "abcd|ef|");
    EXPECT_EQ(linesOf(lay("a cde", 22)), "a|cde|");
}

TEST_F(TextLayout, AWrappedWordHasItsTagsAppliedOnceAndLeavesItsHeightBehind) {
    // The box holds 25 pixels of glyphs. "a " takes 10 and 'b' 10 more, so 'c' would reach 30 and
    // the whole word moves down, where 10 + 10 + 5 just fits.
    const Layout layout = lay("a <font size=20>bc</font>d", 27);
    ASSERT_EQ(linesOf(layout), "a|bcd|");
    // The 'b' that was tried on this line had size 20, and the line keeps that height although the
    // word moved on.
    EXPECT_EQ(layout.lines[0].height, 20);
    // If the move applied the opening tag a second time, one closing tag would leave 'd' at size
    // 20.
    EXPECT_EQ(layout.lines[1].glyphs[2].size, 10);
}

TEST_F(TextLayout, WhatIsNoTagShowsAsText) {
    // A tag may have up to 128 characters between its brackets. One of that length vanishes as an
    // unknown tag, and one character more turns the whole run into text.
    const std::string longest = "<" + std::string(128, 'x') + ">";
    const std::string tooLong = "<" + std::string(129, 'x') + ">";
    const std::pair<std::string, std::string> cases[] = {{"a<b", "a<b|"},         {"a<", "a<|"},
                                                         {"\\<b>a\\", "<b>a\\|"}, {"a<><what>b<cursor>", "ab|"},
                                                         {longest, ""},           {tooLong, tooLong + "|"}};
    for (const auto& [text, lines] : cases) EXPECT_EQ(linesOf(lay(text)), lines) << text;
}

TEST_F(TextLayout, Utf8IsDecodedWithoutChecks) {
    style.font = curvedFont();
    // A lone A9 byte is taken as the code itself. C3 29 becomes 0xC0 | 0x29 = 0xE9, an é, although
    // 29 is no continuation byte. The four-byte sequence and the one cut off at the end leave no
    // glyph.
    EXPECT_EQ(linesOf(lay("é€ \xA9 \xC3\x29 \xF0\x9F\x98\x80.\xE2\x82")), "é€ © é .|");
}

TEST_F(TextLayout, TagsAreKnownByTheirPrefixInAnyCase) {
    for (const char* text : {"<b>a", "<BOLD>a", "< b >a", "<b><b></i>a"}) EXPECT_TRUE(lastGlyph(text).bold) << text;
    // Bold is a flag and not a count: one closing tag undoes two opening ones.
    EXPECT_FALSE(lastGlyph("<b><b>< / B>a").bold);
    EXPECT_TRUE(lastGlyph("<img src=x>a").italic);
    EXPECT_FALSE(lastGlyph("<u></u>a").underline);
    // The space inside the name is skipped, so this is a line break and not a bold tag.
    EXPECT_EQ(linesOf(lay("a<b r>b")), "a|b|");
}

TEST_F(TextLayout, AttributesAreReadLoosely) {
    // Of two sizes the first counts. A size of 0 or one that is no number becomes 1, while an
    // attribute without a value, or one inside another's quotes, leaves the style's 10. A quote
    // that is never closed still gives its value.
    const std::pair<const char*, float> sizes[] = {
        {"<font SIZE = '14px'>a", 14}, {"<font x size=\" +15\" size=3>a", 15},
        {"<font size=0>a", 1},         {"<font size=big>a", 1},
        {"<font size>a", 10},          {"<font id='a size=3'>a", 10},
        {"<font size='16>a", 16},      {"</font></font>a", 10}};
    for (const auto& [text, size] : sizes) EXPECT_EQ(lastGlyph(text).size, size) << text;

    style.color = {0, 0, 1, 1};
    // Six or eight hex digits are accepted, with or without the hash. The last two of eight are
    // the alpha: 0x33 is 51, and 51 / 255 = 0.2. Anything else keeps the surrounding colour, here
    // blue.
    const std::pair<const char*, Color> colors[] = {{"<font color=#Ff0000>a", {1, 0, 0, 1}},
                                                    {"<font color=00ff0033>a", {0, 1, 0, 0.2F}},
                                                    {"<font color=f00>a", style.color},
                                                    {"<font color=ff000g>a", style.color}};
    for (const auto& [text, color] : colors) EXPECT_EQ(lastGlyph(text).color, color) << text;
}

TEST_F(TextLayout, OutlinesAreOpaqueAndLinksTakeTheTextsColour) {
    const LayoutGlyph outlined = lastGlyph("<outline color=ff000080>a");
    EXPECT_EQ(outlined.outline, 2);
    EXPECT_EQ(outlined.outlineColor, (Color{1, 0, 0, 1}));
    // An outline tag without a colour goes back to black and does not inherit the red of the one
    // around it.
    EXPECT_EQ(lastGlyph("<outline color=ff0000><outline>a").outlineColor, gfx::kBlack);
    // The outline of 3 moves the start from 1.5 to 4.5.
    EXPECT_EQ(lay("<outline size=3>a").lines[0].x, 4.5F);

    const LayoutGlyph link = lastGlyph("<font color=00ff00><a id=Shop>a");
    EXPECT_EQ(link.linkId, "Shop");
    EXPECT_EQ(link.linkColor, (Color{0, 1, 0, 1}));
    EXPECT_EQ(lastGlyph("<a id=Shop></a>a").linkId, "");
}

TEST_F(TextLayout, NestingStopsAtThirtyTwo) {
    // The style itself takes one of the 32 places, so 31 font tags count and the one with size 13
    // is ignored. It leaves nothing to close: the first closing tag removes the 12.
    const std::string full = repeated("<font size=11>", 30) + "<font size=12><font size=13>";
    EXPECT_EQ(lastGlyph(full + "a").size, 12);
    EXPECT_EQ(lastGlyph(full + "</font>a").size, 11);
    // Alignments have room for 32 tags: the right one is the 32nd and counts, the centre one is
    // ignored.
    EXPECT_EQ(lay(repeated("<left>", 31) + "<right><center>a").lines[0].align, LineAlign::kRight);
}

TEST_F(TextLayout, PenAllowsForItalicsTabsAndOverhangs) {
    // In quarter pixels: a third of the descent of 8 going into italics, and of the ascent of 24 coming out.
    EXPECT_NEAR(lastGlyph("a<i>b").x, 20 + 8.0 / 3, 1e-4);
    EXPECT_NEAR(lastGlyph("a<i>b</i>c").x, 40 + 8.0 / 3 + 8, 1e-4);
    // A tab position counts from the start of the line in pixels, so 30 gives 120 quarters with or
    // without a glyph before it.
    EXPECT_NEAR(lastGlyph("a<tab pos=30>b").x, 120, 1e-4);
    EXPECT_NEAR(lastGlyph("<tab pos=30>b").x, 120, 1e-4);

    // At size 10 one unit of this font is 0.4 quarter pixels. The advance of 50 gives 20, and the
    // 70 that the glyph reaches to the right gives 28, which ends the line in place of the last
    // advance.
    style.font = parseFont(compileFont({{'W', 50, {}, true, -10, 70, -60, 20}}), "overhanging");
    const LayoutLine line = lay("WW").lines.at(0);
    EXPECT_NEAR(line.startX, 8, 1e-4);
    EXPECT_NEAR(line.glyphs[1].x, 20, 1e-4);
    EXPECT_NEAR(line.width, 8 + 20 + 28, 1e-4);
}

TEST_F(TextLayout, StyleFlagsPlaceTheBlock) {
    // When opposite flags are set together, centre wins over right and middle over bottom: (51 -
    // 10) / 2 = 20.5 puts the top at 20.
    const std::pair<int, RectI> cases[] = {
        {0, {1, 0, 11, 10}},
        {kAlignRight | kAlignBottom, {90, 41, 11, 10}},
        {kAlignCenter | kAlignRight | kAlignMiddle | kAlignBottom, {46, 20, 11, 10}}};
    for (const auto& [align, bounds] : cases) {
        style.align = align;
        EXPECT_EQ(measureText("ab", style, 101, 51), bounds) << align;
    }
    EXPECT_EQ(measureText("ab", style, 101, 51, 4).w, 15);
}

TEST_F(TextLayout, FontsComeFromTheCacheOrAreBuiltIn) {
    EXPECT_EQ(lastGlyph("a\xEF\xBF\xBD").font, builtinFont());
    EXPECT_EQ(lastGlyph("<font face=b.mvec>a").font, style.font);

    TestAssets assets{{"fonts/default.mvec", fontFile()}, {"b.mvec", blockFontFile()}};
    FontCache fonts(&assets.store(), nullptr);
    style = {.size = 0.9F, .fontCache = &fonts};
    // Without a font in the style the built-in one comes first, and the cache's default font
    // serves the é. A size below 1 gives 12.
    EXPECT_EQ(lastGlyph("a").font, builtinFont());
    EXPECT_EQ(lastGlyph("a").size, 12);
    EXPECT_EQ(lastGlyph("aé").font, fonts.defaultFont());
    EXPECT_EQ(lastGlyph("<font face=b.mvec>a").font, fonts.getFont("b.mvec"));

    style = {.size = 25.9F};
    EXPECT_NEAR(lastGlyph("a").advance, 48, 1e-4);
}

TEST_F(TextLayout, LineSpacingAndTheMaximumHeightDecideWhatIsShown) {
    style.lineSpacing = 3;
    // Three lines need 10 + 3 + 10 + 3 + 10 = 36, so a height of 35 loses the last. A maximum
    // height of 23 replaces the box's 5 and shows 10 + 3 + 10.
    EXPECT_EQ(lay("a\nb\nc", 50, 36).fittingLineCount(), 3);
    EXPECT_EQ(lay("a\nb\nc", 50, 35).fittingLineCount(), 2);
    EXPECT_EQ(lay("a\nb\nc", 50, 5, 23).fittingLineCount(), 2);

    const Layout layout = lay("a\nbc\nd", 50, 35);
    const std::vector<PlacedGlyph> placed = layout.placedGlyphs({100, 200.25F});
    // The 'd' does not fit and is left out. The last glyph placed is 'c', at 100 + 1.5 + 5, and
    // its y is a whole number although the origin is not.
    ASSERT_EQ(placed.size(), 3U);
    EXPECT_FLOAT_EQ(placed[2].x, 106.5F);
    EXPECT_EQ(placed[2].y, 221);

    style = {.font = style.font, .size = 10, .align = kAlignBottom};
    EXPECT_EQ(lay("a\nb\nc", 50, 19).fittingLineCount(), 2);
}

TEST_F(TextLayout, CaretCountsGlyphsOverAllLines) {
    const Layout layout = lay("ab\n\n<font size=20>c");
    // Line breaks take no index: 2 is the 'c' on the third line. An index past the end puts the
    // caret behind the last glyph, at 1.5 + 10.
    const std::tuple<int, float, float, float> cases[] = {{1, 6.5F, 0, 10}, {2, 1.5F, 20, 20}, {9, 11.5F, 20, 20}};
    for (const auto& [index, x, top, height] : cases) {
        const Caret caret = layout.caretPosition(index).value();
        EXPECT_FLOAT_EQ(caret.x, x) << index;
        EXPECT_EQ(std::pair(caret.top, caret.height), std::pair(top, height)) << index;
    }
    EXPECT_FALSE(lay("").caretPosition(0));
}

TEST_F(TextLayout, ABoxWithoutAreaIsReported) {
    EXPECT_EQ(errorsOf([&] { EXPECT_EQ(lay("a", 0, 40).lineCount(), 0); }), "[text] layout into a 0x40 box ignored\n");
}

TEST_F(TextLayout, HugeAttributesSaturate) {
    // The first size and the outline do not fit into 32 bits. 4294967297 is 2^32 + 1 and would
    // wrap round to 1 if it were cut off, and adding to the largest pad would overflow the
    // heights.
    const Layout layout = lay("<font size=99999999999>a<br pad=2147483647><outline size=4294967297>b");
    EXPECT_EQ(layout.totalHeight, INT_MAX);
    EXPECT_EQ(layout.lines.back().bottom, INT_MAX);
    EXPECT_EQ(layout.lines.back().endOutline, INT_MAX);
    EXPECT_EQ(layout.fittingLineCount(), 0);
}

}  // namespace
}  // namespace kestrel::test
