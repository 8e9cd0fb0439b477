/*
 * Builds fonts in memory, without any file. For the block font, traceBitmap turns the drawn rows
 * of a glyph into rectangles, one for each unbroken run of cells, and cellRun places them in font
 * units; the blank font gets only advances and bounds. Both lists of glyph sources then go through
 * compileFont and parseFont. Coordinates grow downwards from the baseline at 0, so whatever stands
 * above it is negative.
 */
#include "gfx/text/builtin_font.h"

#include <algorithm>

#include "base/text.h"
#include "gfx/text/font.h"
#include "gfx/text/font_compiler.h"

namespace kestrel::gfx::text {
namespace {

/// Seven rows of five cells, from the top.
struct BitmapGlyph {
    // The character's code point. 0xFFFD, the Unicode replacement character, is drawn as a hollow
    // box.
    std::uint32_t code;
    // Single spaces part the rows, so a glyph takes 7 * 5 + 6 = 41 characters.
    std::string_view rows;
};

// clang-format off
constexpr BitmapGlyph kBitmapGlyphs[] = {
    {'0', ".###. #...# #..## #.#.# ##..# #...# .###."},
    {'1', "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###."},
    {'2', ".###. #...# ....# ...#. ..#.. .#... #####"},
    {'3', "####. ....# ....# .###. ....# ....# ####."},
    {'4', "...#. ..##. .#.#. #..#. ##### ...#. ...#."},
    {'5', "##### #.... ####. ....# ....# #...# .###."},
    {'6', "..##. .#... #.... ####. #...# #...# .###."},
    {'7', "##### ....# ...#. ..#.. .#... .#... .#..."},
    {'8', ".###. #...# #...# .###. #...# #...# .###."},
    {'9', ".###. #...# #...# .#### ....# ...#. .##.."},
    {'A', ".###. #...# #...# ##### #...# #...# #...#"},
    {'B', "####. #...# #...# ####. #...# #...# ####."},
    {'C', ".###. #...# #.... #.... #.... #...# .###."},
    {'D', "####. #...# #...# #...# #...# #...# ####."},
    {'E', "##### #.... #.... ####. #.... #.... #####"},
    {'F', "##### #.... #.... ####. #.... #.... #...."},
    {'G', ".###. #...# #.... #.### #...# #...# .####"},
    {'H', "#...# #...# #...# ##### #...# #...# #...#"},
    {'I', ".###. ..#.. ..#.. ..#.. ..#.. ..#.. .###."},
    {'J', "..### ...#. ...#. ...#. ...#. #..#. .##.."},
    {'K', "#...# #..#. #.#.. ##... #.#.. #..#. #...#"},
    {'L', "#.... #.... #.... #.... #.... #.... #####"},
    {'M', "#...# ##.## #.#.# #.#.# #...# #...# #...#"},
    {'N', "#...# ##..# #.#.# #..## #...# #...# #...#"},
    {'O', ".###. #...# #...# #...# #...# #...# .###."},
    {'P', "####. #...# #...# ####. #.... #.... #...."},
    {'Q', ".###. #...# #...# #...# #.#.# #..#. .##.#"},
    {'R', "####. #...# #...# ####. #.#.. #..#. #...#"},
    {'S', ".#### #.... #.... .###. ....# ....# ####."},
    {'T', "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#.."},
    {'U', "#...# #...# #...# #...# #...# #...# .###."},
    {'V', "#...# #...# #...# #...# #...# .#.#. ..#.."},
    {'W', "#...# #...# #...# #.#.# #.#.# #.#.# .#.#."},
    {'X', "#...# #...# .#.#. ..#.. .#.#. #...# #...#"},
    {'Y', "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#.."},
    {'Z', "##### ....# ...#. ..#.. .#... #.... #####"},
    {'.', "..... ..... ..... ..... ..... ..... ..#.."},
    {'!', "..#.. ..#.. ..#.. ..#.. ..#.. ..... ..#.."},
    {'?', ".###. #...# ....# ...#. ..#.. ..... ..#.."},
    {'-', "..... ..... ..... ##### ..... ..... ....."},
    {'\'', "..#.. ..#.. ..... ..... ..... ..... ....."},
    {'+', "..... ..#.. ..#.. ##### ..#.. ..#.. ....."},
    {'/', "....# ...#. ...#. ..#.. .#... .#... #...."},
    {':', "..... ..#.. ..... ..... ..... ..#.. ....."},
    {'"', ".#.#. .#.#. ..... ..... ..... ..... ....."},
    {',', "..... ..... ..... ..... ..... ..#.. .#..."},
    {0xFFFD, "##### #...# #...# #...# #...# #...# #####"},
};
// clang-format on

// In font units.
constexpr float kCell = 12;
// The same gap is left on the right: 6 + 5 * 12 + 6 = 72, the advance.
constexpr float kLeftBearing = 6;
// Seven rows of 12, so that the lowest drawn row, number 6, ends on the baseline.
constexpr float kCapHeight = 84;
constexpr float kAdvance = 72;
// Together with the descent this spans 100 units.
constexpr float kBlankAscent = 75;
constexpr float kBlankDescent = 25;

// Rows 0 to 6 come from the drawings; this one spans 0 to 12, just under the baseline.
constexpr std::size_t kRowBelowBaseline = 7;
constexpr std::size_t kMiddleColumn = 2;

/// The cells of `row` from the column `begin` up to the one before `end`.
Contour cellRun(std::size_t row, std::size_t begin, std::size_t end) {
    // In row 0, a begin of 1 and an end of 4 give x from 6 + 12 = 18 to 6 + 48 = 54 and y from -84
    // to -72.
    const float left = kLeftBearing + kCell * static_cast<float>(begin);
    const float right = kLeftBearing + kCell * static_cast<float>(end);
    const float top = kCell * static_cast<float>(row) - kCapHeight;
    const float bottom = top + kCell;
    // Clockwise on the screen from the top left corner; the edge back to the start is not listed.
    return {{left, top}, {{.x = right, .y = top}, {.x = right, .y = bottom}, {.x = left, .y = bottom}}};
}

GlyphSource traceBitmap(const BitmapGlyph& bitmap) {
    GlyphSource glyph{bitmap.code, kAdvance};
    const std::vector<std::string_view> rows = split(bitmap.rows, ' ');
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::string_view cells = rows[row];
        // ".###." gives one rectangle, from 1 to 4, and "#.#.#" gives three.
        for (std::size_t begin = cells.find('#'); begin != std::string_view::npos;) {
            // A run that reaches the right edge has no '.' after it: find() then returns npos,
            // which min() turns into 5, the row's length. The search from there finds nothing, and
            // the loop ends.
            const std::size_t end = std::min(cells.find('.', begin), cells.size());
            glyph.contours.push_back(cellRun(row, begin, end));
            begin = cells.find('#', end);
        }
    }
    // The comma's tail is all that gives the font a descent.
    if (bitmap.code == ',') glyph.contours.push_back(cellRun(kRowBelowBaseline, kMiddleColumn, kMiddleColumn + 1));
    return glyph;
}

std::shared_ptr<Font> makeBuiltinFont() {
    // The space has an advance but no contour, so it is added here and not drawn in the table.
    std::vector<GlyphSource> glyphs{{' ', kAdvance}};
    for (const BitmapGlyph& bitmap : kBitmapGlyphs) {
        glyphs.push_back(traceBitmap(bitmap));
        if (bitmap.code >= 'A' && bitmap.code <= 'Z') {
            // A small letter repeats the capital's drawing under its own code: 'Q' is 81, and 81 -
            // 65 + 97 = 113 is 'q'.
            glyphs.push_back(traceBitmap({bitmap.code - 'A' + 'a', bitmap.rows}));
        }
    }
    return parseFont(compileFont(std::move(glyphs)), kBuiltinFontName);
}

}  // namespace

const std::shared_ptr<Font>& builtinFont() {
    // Made on the first call and kept for the rest of the run. C++ guards this initialisation
    // against concurrent first calls.
    static const std::shared_ptr<Font> font = makeBuiltinFont();
    return font;
}

std::shared_ptr<Font> makeBlankFont(std::string name, float advance) {
    std::vector<GlyphSource> glyphs;
    // Gives 95 glyphs, codes 32 to 126. Their bounds are stated because there is no contour to
    // derive them from. Only 'W' reaches up, to -75, and only 'y' reaches down, to 25; the others
    // are flat on the baseline.
    for (std::uint32_t code = ' '; code <= '~'; ++code) {
        glyphs.push_back({.code = code,
                          .advance = advance,
                          .hasBounds = true,
                          .ymin = code == 'W' ? -kBlankAscent : 0,
                          .ymax = code == 'y' ? kBlankDescent : 0});
    }
    return parseFont(compileFont(std::move(glyphs)), std::move(name));
}

}  // namespace kestrel::gfx::text
