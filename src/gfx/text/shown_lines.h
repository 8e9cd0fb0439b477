#pragma once

#include "base/numbers.h"
#include "gfx/text/layout.h"

namespace kestrel::gfx::text {

inline constexpr double kQuartersPerPixel = 4;

/// The line spacing that has added up above a line.
inline float spacingAbove(const Layout& layout, int lineIndex) {
    return static_cast<float>(saturatingMul(lineIndex, layout.lineSpacing));
}

/// Where the glyph's pen stands when the box's left edge is at `originX`.
inline float penX(const LayoutLine& line, const LayoutGlyph& glyph, float originX) {
    return static_cast<float>(glyph.x / kQuartersPerPixel) + originX + line.x;
}

/// Calls `visit(line, spacingAbove)` for the lines from `firstLine` on that end inside the layout's maximum height
/// once they are moved down by `scrollY`.
template <typename Visit>
void forEachShownLine(const Layout& layout, int firstLine, float scrollY, Visit visit) {
    for (int index = firstLine; index < layout.lineCount(); ++index) {
        const LayoutLine& line = layout.lines[index];
        const float spacing = spacingAbove(layout, index);
        const double bottom = static_cast<double>(line.bottom) + spacing + scrollY;
        if (bottom > layout.maxHeight) return;
        if (bottom >= 0) visit(line, spacing);
    }
}

}  // namespace kestrel::gfx::text
