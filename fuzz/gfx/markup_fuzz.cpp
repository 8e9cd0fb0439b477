/*
 * Lays out the input's text in a fixed test font, with style and width taken from its first two
 * bytes, then checks the glyph counts and the caret before drawing the lines.
 */
#include <cmath>
#include <cstdlib>

#include "base/byte_reader.h"
#include "gfx/text/draw_text.h"
#include "gfx/text/font_cache.h"
#include "gfx/text/layout.h"
#include "support/gfx/null_renderer.h"
#include "support/gfx/test_fonts.h"

/// The input is a byte of flags, a byte of width and the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    using namespace gfx::text;
    static const auto font = test::blockFont();
    static test::NullRenderer renderer;
    static GlyphAtlas atlas(&renderer);

    ByteReader in({data, size});
    const int flags = in.u8();
    // Adding 1 gives widths of 1 to 256, never 0.
    const int width = in.u8() + 1;
    const std::string_view text = asText(in.bytes(in.remaining()));
    FontCache fonts(nullptr, nullptr);
    // The settings share bits of one byte: 48 gives align 48, line spacing 1 and keepLastOnLine
    // true.
    const TextStyle style{.font = font,
                          .align = flags,
                          .lineSpacing = flags >> 5,
                          .fontCache = &fonts,
                          .keepLastOnLine = (flags & 16) != 0};
    const auto layout = layoutText(text, style, width, 100);

    std::size_t glyphs = 0;
    for (const LayoutLine& line : layout->lines) glyphs += line.glyphs.size();
    // A byte of text may give at most one glyph.
    if (glyphs > text.size() || layout->placedGlyphs({}).size() > glyphs) std::abort();
    // An infinity or NaN in either coordinate carries into the sum, so one test covers both.
    if (const auto caret = layout->caretPosition(width); caret && !std::isfinite(caret->x + caret->top)) std::abort();
    drawLayoutLines(*layout, renderer, atlas, {}, 1, flags % 3 - 1, 0);
    return 0;
}
