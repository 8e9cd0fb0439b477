/*
 * Parses the input as a font, then rasterizes a few glyphs and draws a short marked-up text with
 * any font that was accepted.
 */
#include <algorithm>
#include <cstdlib>

#include "gfx/text/draw_text.h"
#include "gfx/text/font.h"
#include "gfx/text/glyph_atlas.h"
#include "gfx/text/layout.h"
#include "support/gfx/null_renderer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    using namespace gfx::text;
    std::string error;
    const auto font = parseFont(Bytes(data, data + size), "fuzzed", &error);
    // An accepted font needs a positive ascent and a descent of at least 0; a refusal needs a
    // message.
    if (font ? !(font->ascent() > 0 && font->descent() >= 0) : error.empty()) std::abort();
    if (!font) return 0;

    constexpr int kGlyphsTried = 4;
    for (int index = 0; index < std::min(font->glyphCount(), kGlyphsTried); ++index) {
        // The index doubles as the phase, so phases 0 to 3 are each tried on a different glyph.
        const GlyphBitmap bitmap = rasterizeGlyph(*font, index, {.scale = 0.1F, .phase = index, .outline = 1});
        if (bitmap.coverage.size() != static_cast<std::size_t>(bitmap.w) * bitmap.h) std::abort();
    }

    // Making an atlas page takes far longer than the rest, so the pages serve every input.
    static test::NullRenderer renderer;
    static GlyphAtlas atlas(&renderer);
    drawLayout(*layoutText("AW <i>A", {.font = font}, 40, 100), renderer, atlas, {}, 1);
    return 0;
}
