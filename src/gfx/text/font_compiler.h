#pragma once

#include <cstdint>
#include <vector>

#include "base/bytes.h"
#include "gfx/text/outline.h"

namespace kestrel::gfx::text {

/// One glyph for `compileFont`, in font units. Without `hasBounds` the box is taken from the contours.
struct GlyphSource {
    std::uint32_t code = 0;
    float advance = 0;
    std::vector<Contour> contours;
    bool hasBounds = false;
    float xmin = 0;
    float xmax = 0;
    float ymin = 0;
    float ymax = 0;
};

/// The MVC4 file of these glyphs, which may come in any order. The format holds values from -256 to just under 256;
/// others are clamped.
Bytes compileFont(std::vector<GlyphSource> glyphs);

}  // namespace kestrel::gfx::text
