#pragma once

#include <memory>

#include "gfx/geometry.h"

namespace kestrel::gfx::text {

class Font;
class FontCache;

/// The flags of `TextStyle::align`, as the games' scripts write them. Centre wins over right, middle over bottom.
inline constexpr int kAlignCenter = 1;
inline constexpr int kAlignRight = 2;
inline constexpr int kAlignMiddle = 4;
inline constexpr int kAlignBottom = 8;

/// The part of the free `room` that the flags put before a thing. Here both flags of an axis together align to neither.
constexpr PointF alignedOffset(int align, PointF room) {
    const auto onAxis = [align](int centreFlag, int farFlag, float length) {
        const int flags = align & (centreFlag | farFlag);
        if (flags == centreFlag) return length / 2;
        return flags == farFlag ? length : 0;
    };
    return {onAxis(kAlignCenter, kAlignRight, room.x), onAxis(kAlignMiddle, kAlignBottom, room.y)};
}

struct TextStyle {
    /// Without one the text is in the built-in font, or, when there is no font cache either, in a font without ink.
    std::shared_ptr<Font> font;
    /// In pixels, truncated; below 1 means 12.
    float size = 12;
    Color color{1, 1, 1, 1};
    int align = 0;
    /// Pixels between lines. Applies when the text is drawn; it is no part of the layout's height or bounds.
    int lineSpacing = 0;
    /// Supplies the fonts that markup names and the glyphs that a font lacks. Used only during layout.
    FontCache* fontCache = nullptr;
    /// Lets the text's last character overflow a line that has no space to break at.
    bool keepLastOnLine = false;
};

}  // namespace kestrel::gfx::text
