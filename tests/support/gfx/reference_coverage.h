#pragma once

#include "gfx/text/glyph_rasterizer.h"

namespace kestrel::test {

/// The plain form of `gfx::text::rasterizeCoverage`, kept to hold the fast one to: it gathers and sorts the crossings
/// of every sample height afresh and accumulates each sample's spans in turn. Both must give the same bytes.
gfx::text::GlyphBitmap referenceCoverage(const gfx::text::Polygons& polygons, int largestSize);

}  // namespace kestrel::test
