#pragma once

#include "gfx/geometry.h"

namespace kestrel::gfx {
class Renderer;
}

/// `origin` is where the top-left corner of the layout's box goes, in logical pixels.
namespace kestrel::gfx::text {

class GlyphAtlas;
struct Layout;

/// Draws every line that fits.
void drawLayout(const Layout& layout, Renderer& renderer, GlyphAtlas& atlas, PointF origin, float alpha);

/// `drawLayout` with the atlas of the installed font cache. Without one it draws nothing and says so once.
void drawText(const Layout& layout, Renderer& renderer, PointF origin, float alpha);

/// Draws from `firstLine` on (a negative one counts as 0), with that line's top `extraOffset` pixels above the box's.
void drawLayoutScrolled(const Layout& layout, Renderer& renderer, GlyphAtlas& atlas, PointF origin, float alpha,
                        int firstLine, float extraOffset);

/// `drawLayoutScrolled` for a `firstLine` of 0 or more, `drawLayout` for a negative one.
void drawLayoutLines(const Layout& layout, Renderer& renderer, GlyphAtlas& atlas, PointF origin, float alpha,
                     int firstLine, float extraOffset);

}  // namespace kestrel::gfx::text
