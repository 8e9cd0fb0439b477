/*
 * Makes fonts for tests in two ways: by converting a DejaVu TrueType file, read through
 * stb_truetype, and by building plain rectangles by hand. Both end as a list of GlyphSource that
 * compileFont turns into a font file's bytes, and curvedFont and blockFont parse those bytes into
 * a usable font. executableWithFont buries such bytes in a larger file, for code that has to
 * search for them.
 */
#include "support/gfx/test_fonts.h"

#include <stb_truetype.h>

#include <span>
#include <stdexcept>
#include <utility>

#include "base/files.h"
#include "base/paths.h"
#include "gfx/text/font_compiler.h"

namespace kestrel::test {
namespace {

using gfx::text::Contour;
using gfx::text::GlyphSource;

/// In the order of `Typeface`.
constexpr const char* kTypefaceFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf",
                                          "DejaVuSerif-Bold.ttf"};

/// Every character of Windows-1252 (ASCII, Latin-1, and what that code page puts at 0x80 to 0x9F: the ligatures and
/// letters with a caron, the florin, two accents, daggers, dashes and quotes, bullet, ellipsis, per mille, angle
/// quotes, euro sign and trade mark), and the other marks between the dashes and the quotes.
constexpr std::pair<int, int> kCodeRanges[] = {{0x20, 0x7E},     {0xA0, 0xFF},     {0x152, 0x153},   {0x160, 0x161},
                                               {0x178, 0x178},   {0x17D, 0x17E},   {0x192, 0x192},   {0x2C6, 0x2C6},
                                               {0x2DC, 0x2DC},   {0x2013, 0x201E}, {0x2020, 0x2022}, {0x2026, 0x2026},
                                               {0x2030, 0x2030}, {0x2039, 0x203A}, {0x20AC, 0x20AC}, {0x2122, 0x2122}};

// Each move starts a contour, and each line or curve after it adds a point to the latest one.
// stb_truetype begins every outline with a move, so back() has a contour to refer to. A blank
// glyph such as the space has no vertices and gives no contours.
std::vector<Contour> readContours(const stbtt_fontinfo& font, int glyph, float scale) {
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(&font, glyph, &vertices);
    std::vector<Contour> contours;
    for (const stbtt_vertex& vertex : std::span(vertices, count)) {
        // TrueType's y axis points up.
        const gfx::PointF end = gfx::toPointF(vertex.x, -vertex.y) * scale;
        const gfx::PointF control = gfx::toPointF(vertex.cx, -vertex.cy) * scale;
        if (vertex.type == STBTT_vmove) {
            contours.push_back({end, {}});
        } else {
            contours.back().points.push_back({vertex.type == STBTT_vcurve, control.x, control.y, end.x, end.y});
        }
    }
    // stb_truetype allocated the vertices, so they go back to it once they are copied.
    stbtt_FreeShape(&font, vertices);
    return contours;
}

// A rectangle 40 wide from 60 above the baseline to bottom, with y pointing down. Ten units make
// one pixel at size 10. The edge back to the start is not listed.
Contour block(float bottom) {
    return {{0, -60}, {{.x = 40, .y = -60}, {.x = 40, .y = bottom}, {.x = 0, .y = bottom}}};
}

}  // namespace

Bytes trueTypeFile(Typeface face) {
    // The enum's value is the index, so a new face needs its file name at the same place in the
    // table.
    const std::string name = kTypefaceFiles[static_cast<int>(face)];
    std::optional<Bytes> bytes = readWholeFile(hostPath(QUILLORY_FONT_DIR) / name);
    if (!bytes) throw std::runtime_error("cannot read " QUILLORY_FONT_DIR "/" + name);
    return std::move(*bytes);
}

Bytes convertTrueType(ByteView trueType) {
    stbtt_fontinfo font;
    // stb_truetype gets a pointer without a length, so empty data has to be caught first. The font
    // info keeps pointing into trueType while the glyphs are read.
    if (trueType.empty() || !stbtt_InitFont(&font, trueType.data(), 0)) throw std::runtime_error("no TrueType font");
    // Scales the font's em to kUnitsPerEm: with 2048 units an em the factor is 0.0625, and an
    // advance of 1024 becomes 64.
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, kUnitsPerEm);
    std::vector<GlyphSource> glyphs;
    // The ranges rise and do not overlap, so the glyphs come out once each, in order of their
    // codes.
    for (const auto& [first, last] : kCodeRanges) {
        for (int code = first; code <= last; ++code) {
            const int glyph = stbtt_FindGlyphIndex(&font, code);
            // Glyph 0 is TrueType's box for a missing character, so the code is left out rather
            // than given that box.
            if (glyph == 0) continue;
            int advance = 0;
            stbtt_GetGlyphHMetrics(&font, glyph, &advance, nullptr);
            glyphs.push_back({static_cast<std::uint32_t>(code), static_cast<float>(advance) * scale,
                              readContours(font, glyph, scale)});
        }
    }
    return gfx::text::compileFont(std::move(glyphs));
}

Bytes fontFile(Typeface face) {
    return convertTrueType(trueTypeFile(face));
}

std::shared_ptr<gfx::text::Font> curvedFont(Typeface face) {
    return gfx::text::parseFont(fontFile(face), "curved");
}

Bytes blockFontFile() {
    constexpr float kAdvance = 50;
    // The space has an advance but no contour. The loop adds the 94 characters from '!' to '~'.
    std::vector<GlyphSource> glyphs{{' ', kAdvance}};
    for (std::uint32_t code = '!'; code <= '~'; ++code) {
        glyphs.push_back({code, kAdvance, {block(code == 'y' ? 20 : 0)}});
    }
    return gfx::text::compileFont(std::move(glyphs));
}

std::shared_ptr<gfx::text::Font> blockFont() {
    return gfx::text::parseFont(blockFontFile(), "block");
}

Bytes executableWithFont(ByteView font, std::size_t strayMagic) {
    Bytes bytes = toBytes("MZ stand-in executable");
    // The filler brings the front part to 512 bytes, so the font starts at 512 plus the stray
    // copies.
    bytes.resize(512, 0x90);
    for (std::size_t i = 0; i < strayMagic; ++i) {
        // The magic, a glyph count of 1 and a glyph whose outline lies far beyond any file.
        constexpr std::uint8_t kStray[] = {'M', 'V', 'C', '4', 1, 0, 0, 0, 0, 0, 0, 0,    'A',  0,    0,
                                           0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
        bytes.insert(bytes.end(), std::begin(kStray), std::end(kStray));
    }
    bytes.insert(bytes.end(), font.begin(), font.end());
    // Bytes after the font mean that a reader cannot take the file's end for the font's.
    bytes.resize(bytes.size() + 256, 0xCC);
    return bytes;
}

}  // namespace kestrel::test
