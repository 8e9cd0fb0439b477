/*
 * Covers the way of a font from bytes to pixels: writing and parsing the file, decoding outlines,
 * deriving line metrics, rasterising, and looking fonts up by name. A small font spelt out byte by
 * byte anchors the format for both compiler and parser, and its damaged copies provoke the
 * parser's errors. The metric tests compile fonts from bare bounding boxes, since ascent, descent
 * and scale need no outlines. The FontCache tests then check which font a name leads to and what
 * is reported.
 */
#include "gfx/text/font.h"

#include <gtest/gtest.h>

#include "base/byte_writer.h"
#include "gfx/text/builtin_font.h"
#include "gfx/text/font_cache.h"
#include "gfx/text/font_compiler.h"
#include "gfx/text/glyph_rasterizer.h"
#include "support/assets/test_assets.h"
#include "support/base/captured_errors.h"
#include "support/gfx/test_fonts.h"

namespace kestrel::test {
namespace {

using namespace gfx::text;

// Byte offsets into handWrittenFont: a header of 12 bytes is followed by entries of 18, so the
// second entry starts at 30 with its code and ends with its outline offset at 44.
constexpr std::size_t kSecondCode = 30;
constexpr std::size_t kSecondOffset = 44;

/// A space, and an 'A' of one line and one curve.
Bytes handWrittenFont() {
    ByteWriter out;
    out.text("MVC4").u16(2).integer(0, 6);
    out.u32(' ').u64(0).u16(64).u32(48);
    out.u32('A').u16(128).u16(640).u16(-768).u16(256).u16(896).u32(49);
    out.u8(8);
    out.u8(2).u8(1).u8(4).u16(128).u16(0).u8(5).u16(640).u16(256).u8(6).u16(384).u16(-768).u16(192).u16(-128).u8(8);
    return out.data;
}

// The y axis points down, so a negative ymin is the height above the baseline and a positive ymax
// the depth below it.
GlyphSource boxed(std::uint32_t code, float ymin, float ymax) {
    return {.code = code, .hasBounds = true, .ymin = ymin, .ymax = ymax};
}

TEST(FontFile, IsWhatTheCompilerWrites) {
    // The glyphs are given in the wrong order, and the compiler must sort them by code. Bounds
    // include control points: the curve's control y of -6 becomes the glyph's ymin, though no end
    // point lies higher than -1.
    const Contour contour{{1, 0}, {{.x = 5, .y = 2}, {true, 3, -6, 1.5F, -1}}};
    EXPECT_EQ(compileFont({{'A', 7, {contour}}, {' ', 0.5F}}), handWrittenFont());
}

TEST(FontFile, GivesMetricsAndOutlinesAndMayBeFollowedByOtherBytes) {
    Bytes file = handWrittenFont();
    file.resize(file.size() + 100, 6);
    const auto font = parseFont(file, "a");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->glyphIndex('A'), 1);
    EXPECT_EQ(font->glyphIndex('@'), -1);
    const auto [xmin, xmax, ymin, ymax, advance] = font->glyphMetrics(1);
    EXPECT_EQ((std::vector{xmin, xmax, ymin, ymax, advance}), (std::vector<float>{1, 5, -6, 2, 7}));
    const PathPoint curve = font->glyphOutline(1).at(0).points.at(1);
    EXPECT_TRUE(curve.curve);
    EXPECT_EQ((std::vector{curve.cx, curve.cy, curve.x, curve.y}), (std::vector<float>{3, -6, 1.5F, -1}));
    // Indices outside the table are answered with zero metrics or an empty outline, so a failed
    // lookup's -1 may be passed on.
    EXPECT_EQ(font->glyphMetrics(2).advance, 0);
    EXPECT_TRUE(font->glyphOutline(-1).empty());
    // Each parse gives a new serial, even for the same bytes.
    EXPECT_NE(font->serial(), parseFont(file, "a")->serial());
}

TEST(FontFile, DamageIsNamed) {
    const auto changed = [](std::size_t offset, std::size_t value) {
        Bytes file = handWrittenFont();
        file.at(offset) = static_cast<std::uint8_t>(value);
        return file;
    };
    const auto cut = [](std::size_t size) {
        Bytes file = handWrittenFont();
        file.resize(size);
        return file;
    };
    const std::size_t size = handWrittenFont().size();
    // Valid outline offsets run from 48, the end of the table, to the last byte, so 47 and the
    // file's size are the nearest wrong values on either side. The last two cuts remove the final
    // end opcode, and then also a byte of the curve before it.
    const std::pair<Bytes, const char*> cases[] = {
        {cut(11), "file too short"},
        {changed(3, '3'), "bad magic (not MVC4)"},
        {changed(4, 0), "no glyphs"},
        {cut(47), "glyph table runs past the end of the file"},
        {changed(kSecondCode, ' '), "code points are not strictly ascending"},
        {changed(kSecondOffset, 47), "glyph outline offset outside the data area"},
        {changed(kSecondOffset, size), "glyph outline offset outside the data area"},
        {cut(size - 1), "outline program is not terminated"},
        {cut(size - 2), "outline program is not terminated"}};
    for (const auto& [file, expected] : cases) {
        std::string error;
        EXPECT_FALSE(parseFont(file, "a", &error));
        EXPECT_EQ(error, expected);
    }
}

TEST(Outline, SkipsUnknownOpcodesAndSegmentsBeforeAMove) {
    // The leading segment's operands are all 8, the same byte that ends a program, so a decoder
    // that did not step over them would stop before the move. Bytes 128, 0 and 0, 1 are the
    // little-endian 128 and 256, hence the start (1, 2).
    const Bytes program{5, 8, 8, 8, 8, 3, 8, 77, 4, 128, 0, 0, 1, 8};
    std::vector<Contour> contours;
    EXPECT_TRUE(decodeOutline(program, 0, contours));
    ASSERT_EQ(contours.size(), 1U);
    EXPECT_EQ(contours[0].start, (gfx::PointF{1, 2}));
    EXPECT_TRUE(contours[0].points.empty());
    // Twelve bytes end inside the move's operands, which is an error even though no segment is
    // lost.
    EXPECT_FALSE(decodeOutline(ByteView(program).first(12), 0, contours));
}

TEST(SampleFonts, DrawEveryCharacterOfWindows1252) {
    // What Windows-1252 puts at 0x80 to 0x9F; the five codes that it leaves free are left out.
    constexpr std::uint32_t kHighCodes[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                                            0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    std::vector<std::uint32_t> codes(std::begin(kHighCodes), std::end(kHighCodes));
    for (std::uint32_t code = 0x21; code <= 0xFF; ++code) {
        // The codes from 0x7F to 0xA0 are passed over; the list above stands in for the printable
        // ones among them.
        if (code < 0x7F || code > 0xA0) codes.push_back(code);
    }
    for (const Typeface face : {Typeface::kSans, Typeface::kSansBold, Typeface::kSerif, Typeface::kSerifBold}) {
        const auto font = curvedFont(face);
        for (const std::uint32_t code : codes) {
            const int index = font->glyphIndex(code);
            ASSERT_GE(index, 0) << std::hex << code;
            EXPECT_FALSE(font->glyphOutline(index).empty()) << std::hex << code;
        }
    }
}

TEST(FontMetrics, ComeFromTheAsciiGlyphs) {
    // Where there is a 'W', its height is the ascent, even if 'l' is taller; without one, the
    // tallest ASCII glyph decides. The underscore's 30 does not deepen the descent, and glyphs
    // that all end above the baseline give 0, not a negative value. A font without ASCII glyphs
    // gets 1 and 0.
    const struct {
        std::vector<GlyphSource> glyphs;
        float ascent;
        float descent;
    } cases[] = {{{boxed('W', -50, 0), boxed('l', -70, 10), boxed('_', 0, 30)}, 50, 10},
                 {{boxed('A', -50, -5), boxed('l', -70, -2), boxed(0xC5, -90, 40)}, 70, 0},
                 {{boxed(0xC5, -90, 40)}, 1, 0}};
    for (const auto& [glyphs, ascent, descent] : cases) {
        const auto font = parseFont(compileFont(glyphs), "a");
        EXPECT_EQ(font->ascent(), ascent);
        EXPECT_EQ(font->descent(), descent);
    }
}

TEST(FontMetrics, ScaleAndFitFollowFromAscentAndDescent) {
    // The line has room for 75 units above the baseline and 25 below.
    const Bytes file = compileFont({boxed('W', -60, 20), boxed(0xC5, -150, 0), boxed(0xC7, -75, 100)});
    const auto font = parseFont(file, "plain");
    // Ascent 60 and descent 20 are each widened by a quarter to 75 and 25, so 100 units share a
    // size of 20.
    EXPECT_FLOAT_EQ(font->scaleForSize(20), 0.2F);
    EXPECT_FLOAT_EQ(font->lineAscent(20), 15);
    // A glyph that leaves the line is shrunk until its worse side fits: 75 / 150 = 0.5 for the
    // second, and 25 / 100 = 0.25 for the third, whose height of 75 just fits.
    EXPECT_EQ((std::vector{font->fitFactor(0), font->fitFactor(1), font->fitFactor(2)}),
              (std::vector<float>{1, 0.5F, 0.25F}));
    // The name matters as well as the bytes: under this one the same file gets 0.7 times the
    // scale.
    EXPECT_FLOAT_EQ(parseFont(file, "fonts/LITHOSbold.mvec")->scaleForSize(20), 0.14F);
}

TEST(BuiltinFont, DrawsItsBitmapsInCellsOfTwelveUnits) {
    const Font& font = *builtinFont();
    EXPECT_EQ(font.glyphCount(), 74);
    EXPECT_EQ(font.ascent(), 84);
    EXPECT_EQ(font.descent(), 12);
    EXPECT_EQ(font.glyphMetrics(font.glyphIndex(' ')).advance, 72);

    // At a scale of 1/12 each cell becomes one pixel, so the string reads as seven rows of five,
    // starting 11110, 10001. They form a capital R although the glyph asked for is 'r'.
    const GlyphBitmap bitmap = rasterizeGlyph(font, font.glyphIndex('r'), {.scale = 1.0F / 12, .phase = 2});
    std::string cells;
    for (const int coverage : bitmap.coverage) cells += coverage > 127 ? '1' : '0';
    EXPECT_EQ(cells, "11110100011000111110101001001010001");
}

TEST(FontCache, FallsBackToTheDefaultFileAndReportsEachNameOnce) {
    TestAssets assets{{"fonts/default.mvec", blockFontFile()}, {"fonts/a.mvec", handWrittenFont()}, {"bad.mvec", "x"}};
    FontCache fonts(&assets.store(), nullptr);
    const auto askTwice = [&] {
        // The unusable file is replaced by the default file, and the second request is served
        // without another report.
        for (int i = 0; i < 2; ++i) EXPECT_EQ(fonts.getFont("bad.mvec")->name(), "fonts/default.mvec");
        EXPECT_EQ(fonts.getFont("fonts/a.mvec")->glyphCount(), 2);
        // Case and the direction of slashes do not matter, and both spellings share one font.
        EXPECT_EQ(fonts.getFont("Fonts\\A.mvec"), fonts.getFont("fonts/a.mvec"));
        // This name means the built-in font even though the store has a default file.
        EXPECT_EQ(fonts.getFont("__DEFAULT"), builtinFont());
    };
    EXPECT_EQ(errorsOf(askTwice),
              "[font] 'bad.mvec' is not a usable font: file too short\n"
              "[font] 'bad.mvec' not found, using fonts/default.mvec or the built-in font\n");
}

TEST(FontCache, FallbackFontReplacesTheBuiltinOneForNewNames) {
    FontCache fonts(nullptr, nullptr);
    const auto fallback = blockFont();
    const auto ask = [&] {
        EXPECT_EQ(fonts.getFont("early"), builtinFont());
        fonts.setFallbackFont(fallback);
        // A name already answered keeps its font, so text that uses it does not change when the
        // fallback is set. The next name is asked for the first time and gets the new one.
        EXPECT_EQ(fonts.getFont("early"), builtinFont());
        EXPECT_EQ(fonts.getFont("__DEFAULT"), fallback);
        EXPECT_EQ(fonts.defaultFont(), fallback);
    };
    // Without an asset store there is no file to miss, so falling back is not reported.
    EXPECT_EQ(errorsOf(ask), "");
}

}  // namespace
}  // namespace kestrel::test
