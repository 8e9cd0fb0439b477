#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "gfx/sprite_sheet.h"

namespace kestrel::test {

/// A sprite sheet to write in either form.
struct SheetFile {
    std::string image;
    std::string mask;
    std::vector<gfx::SpriteFrame> frames;
    /// Without one the loader makes the default script.
    std::optional<std::string> script;
    /// Only variant 2 of the binary form holds the frames' alpha and transform, and only the others the header values.
    int variant = 1;
    std::array<int, 2> headerValues{};
};

/// Frames of one size side by side, from the image's top-left corner.
std::vector<gfx::SpriteFrame> frameRow(int count, int width, int height, int regx = 0, int regy = 0);

Bytes writeAnm(const SheetFile& sheet);

/// The XML form, which holds only the frames' rectangles and anchors.
std::string writeAnimXml(const SheetFile& sheet);

}  // namespace kestrel::test
