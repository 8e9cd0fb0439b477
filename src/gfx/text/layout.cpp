/*
 * Places broken lines inside a box and answers questions about the result. Layout runs in a fixed
 * order: lines are broken, then stacked and aligned, then measured, as each step reads what the
 * one before stored. The finished layout then serves caret lookups and glyph placement. Pen
 * positions stay in quarter pixels inside a line and become pixels when the line's own position is
 * added.
 */
#include "gfx/text/layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/log.h"
#include "base/numbers.h"
#include "gfx/text/layout_builder.h"
#include "gfx/text/shown_lines.h"

namespace kestrel::gfx::text {
namespace {

// Drops the fraction of a pixel: 43 quarters give 10.
float pixelWidth(const LayoutLine& line) {
    return static_cast<float>(std::floor(saturatingRound(line.width) / kQuartersPerPixel));
}

float alignedX(const LayoutLine& line, int boxWidth) {
    // Glyph positions leave out the line's `startX`, so it is added back here for every alignment.
    const auto start = static_cast<float>(line.startX / kQuartersPerPixel + 0.5);
    if (line.align == LineAlign::kLeft) return start + static_cast<float>(line.startOutline);
    const bool centered = line.align == LineAlign::kCenter;
    const int anchor = centered ? boxWidth / 2 : saturatingSub(boxWidth - 1, line.endOutline);
    // In a box of 100 with a pixel width of 40 and `startX` 4, start is 1.5. Centring gives 1.5 -
    // 20 + 50 = 31.5; right alignment with an end outline of 2 gives 1.5 - 40 + 97 = 58.5.
    return start - pixelWidth(line) * (centered ? 0.5f : 1.0f) + static_cast<float>(anchor);
}

float alignedTop(int totalHeight, int boxHeight, int align) {
    const int middle = boxHeight / 2;
    // Middle wins if both flags are set. Text taller than the box starts above it: 130 in a box of
    // 100 gives 50 - 65 = -15.
    if (align & kAlignMiddle) return static_cast<float>(middle) - static_cast<float>(totalHeight) / 2;
    return align & kAlignBottom ? static_cast<float>(saturatingSub(boxHeight, totalHeight)) : 0;
}

void placeLines(Layout& layout, int align) {
    // The total has to be known before the first line can be placed. It adds to the stored value,
    // so the layout must be fresh.
    for (const LayoutLine& line : layout.lines) layout.totalHeight = saturatingAdd(layout.totalHeight, line.height);
    layout.yOffset = alignedTop(layout.totalHeight, layout.boxHeight, align);
    float y = layout.yOffset;
    for (LayoutLine& line : layout.lines) {
        line.x = alignedX(line, layout.boxWidth);
        line.top = y;
        y += static_cast<float>(line.height);
        line.bottom = saturatingRound(y);
    }
}

RectI measureInk(const Layout& layout) {
    // The height covers all lines, blank ones included; the horizontal extent comes only from
    // lines with glyphs and stays 0 without them.
    RectI bounds{0, saturate(layout.yOffset), 0, layout.totalHeight};
    constexpr float kNone = std::numeric_limits<float>::infinity();
    float left = kNone;
    float right = -kNone;
    for (const LayoutLine& line : layout.lines) {
        if (line.glyphs.empty()) continue;
        left = std::min(left, line.x);
        right = std::max(right, line.x + pixelWidth(line));
    }
    if (left != kNone) {
        bounds.x = saturate(left);
        bounds.w = saturatingSub(saturate(right), bounds.x);
    }
    return bounds;
}

Caret caretOn(const LayoutLine& line, double quarters) {
    return {static_cast<float>(quarters / kQuartersPerPixel) + line.x, line.top, static_cast<float>(line.height)};
}

}  // namespace

int Layout::fittingLineCount() const {
    int count = 0;
    forEachShownLine(*this, 0, 0, [&count](const LayoutLine&, float) { ++count; });
    return count;
}

std::optional<Caret> Layout::caretPosition(int glyphIndex) const {
    if (lines.empty()) return std::nullopt;
    // Negative indices count as 0. With lines of 5 and 3 glyphs, index 6 leaves 1 after the first
    // line and lands before the second glyph of the next. Index 5 lands at the start of the second
    // line, not at the end of the first. Blank lines are passed over, as no remainder is below
    // their size of 0.
    auto remaining = static_cast<std::size_t>(std::max(glyphIndex, 0));
    for (const LayoutLine& line : lines) {
        if (remaining < line.glyphs.size()) return caretOn(line, line.glyphs[remaining].x);
        remaining -= line.glyphs.size();
    }
    const LayoutLine& last = lines.back();
    // Past the end, the caret stands after the last glyph, or at the line's start if the last line
    // is blank.
    return caretOn(last, last.glyphs.empty() ? 0 : last.glyphs.back().x + last.glyphs.back().advance);
}

std::vector<PlacedGlyph> Layout::placedGlyphs(PointF origin) const {
    std::vector<PlacedGlyph> placed;
    forEachShownLine(*this, 0, 0, [&](const LayoutLine& line, float spacing) {
        // One whole-pixel baseline serves the entire line, so its glyphs cannot round apart.
        // Halves go up: 10 + 2.5 + 12 with no spacing is 24.5, which gives 25.
        const int baseline = saturate(std::floor(origin.y + line.top + line.ascent + spacing + 0.5f));
        for (const LayoutGlyph& glyph : line.glyphs) {
            placed.push_back({glyph.font.get(), glyph.glyphIndex, penX(line, glyph, origin.x), baseline, glyph.size,
                              glyph.color, glyph.bold, glyph.italic, glyph.outline, glyph.outlineColor});
        }
    });
    return placed;
}

std::unique_ptr<Layout> layoutText(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight,
                                   int maxHeight) {
    auto layout = std::make_unique<Layout>();
    layout->boxWidth = boxWidth;
    layout->boxHeight = boxHeight;
    // Only a negative limit is replaced; 0 stays 0.
    layout->maxHeight = maxHeight < 0 ? boxHeight : maxHeight;
    layout->lineSpacing = style.lineSpacing;
    if (boxWidth < 1 || boxHeight < 1) {
        app::logError("[text] layout into a %dx%d box ignored\n", boxWidth, boxHeight);
        return layout;
    }
    layout->lines = breakIntoLines(text, style, boxWidth);
    placeLines(*layout, style.align);
    layout->inkBounds = measureInk(*layout);
    return layout;
}

RectI measureText(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight, int extraWidth) {
    // `bounds()` returns a copy, so the rectangle outlives the temporary layout.
    RectI bounds = layoutText(text, style, boxWidth, boxHeight)->bounds();
    bounds.w = saturatingAdd(bounds.w, extraWidth);
    return bounds;
}

}  // namespace kestrel::gfx::text
