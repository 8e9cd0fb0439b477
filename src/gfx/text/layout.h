#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/geometry.h"
#include "gfx/text/text_style.h"

/// Layouts are in logical pixels, but for the pen positions inside a line, which are in quarter pixels.
namespace kestrel::gfx::text {

struct LayoutGlyph {
    std::shared_ptr<Font> font;
    int glyphIndex = 0;
    std::uint32_t code = 0;
    double x = 0;        ///< Quarter pixels from the line's `x`.
    double advance = 0;  ///< Quarter pixels.
    float size = 0;
    Color color;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int outline = 0;
    Color outlineColor;
    std::string linkId;  ///< Empty outside links.
    Color linkColor;
};

enum class LineAlign { kLeft, kCenter, kRight };

struct LayoutLine {
    std::vector<LayoutGlyph> glyphs;
    double width = 0;   ///< Quarter pixels: where the pen ended.
    double startX = 0;  ///< Quarter pixels: puts the first glyph's ink one pixel in.
    int height = 0;
    float ascent = 0;  ///< From `top` down to the baseline.
    LineAlign align = LineAlign::kLeft;
    int startOutline = 0;
    int endOutline = 0;
    float x = 0;    ///< Inside the box.
    float top = 0;  ///< Inside the box, without line spacing.
    int bottom = 0;
};

/// A glyph with its place, for callers that rasterise it themselves. `font` lives as long as the layout.
struct PlacedGlyph {
    const Font* font = nullptr;
    int glyphIndex = 0;
    float x = 0;
    int y = 0;  ///< The baseline.
    float size = 0;
    Color color;
    bool bold = false;
    bool italic = false;
    int outline = 0;
    Color outlineColor;
};

struct Caret {
    float x = 0;
    float top = 0;
    float height = 0;
};

/// A text broken into lines inside a box. It keeps its fonts alive. Only `activeLink` is meant to be changed.
struct Layout {
    std::vector<LayoutLine> lines;
    int boxWidth = 0;
    int boxHeight = 0;
    int maxHeight = 0;  ///< Lines that end below it are not drawn.
    int totalHeight = 0;
    float yOffset = 0;  ///< The top of the first line.
    int lineSpacing = 0;
    RectI inkBounds;
    std::string activeLink;  ///< The link with this id is drawn in its link colour.

    /// Spans every line, those that do not fit included.
    RectI bounds() const { return inkBounds; }
    int lineCount() const { return static_cast<int>(lines.size()); }
    /// The lines that `drawLayout` draws.
    int fittingLineCount() const;
    /// Before that glyph, counted over all lines, or after the last one for an index past the end. Nothing only for
    /// a layout without lines.
    std::optional<Caret> caretPosition(int glyphIndex) const;
    /// The glyphs that `drawLayout` would draw at `origin`.
    std::vector<PlacedGlyph> placedGlyphs(PointF origin) const;
};

/// Lays out UTF-8 text with markup, wrapping it at `boxWidth`. A negative `maxHeight` means `boxHeight`. Never null:
/// a box with a side below 1 is reported and gives a layout without lines.
///
/// The tags are `b`, `i`, `u`, `center`, `left`, `right`, `p`, `a id color`, `font size color face` and
/// `outline size color`, each with its end tag, and `br pad` and `tab pos`. Other tags are dropped. A backslash makes
/// the next character plain.
std::unique_ptr<Layout> layoutText(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight,
                                   int maxHeight = -1);

/// The bounds of that layout, made wider by `extraWidth`.
RectI measureText(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight, int extraWidth = 0);

}  // namespace kestrel::gfx::text
