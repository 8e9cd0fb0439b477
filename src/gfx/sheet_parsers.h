#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "gfx/sprite_sheet.h"

namespace kestrel::gfx {

/// What a sheet's file says, before its image is loaded.
struct SpriteSheetData {
    std::string imageName;
    std::string maskName;
    std::array<int, 2> headerValues{};
    std::vector<SpriteFrame> frames;
    std::string script;
    /// What the file holds that is ignored.
    std::vector<std::string> warnings;
};

/// The ".anm" form. On failure both parsers set `error` and leave `sheet` as it was.
[[nodiscard]] bool parseAnimBinary(ByteView file, SpriteSheetData& sheet, std::string& error);

/// The XML form, plain or packed.
[[nodiscard]] bool parseAnimXml(std::string_view text, SpriteSheetData& sheet, std::string& error);

/// The script of a sheet that brings none: its `DoAnim` shows every frame once, for 60 ms each.
std::string makeDefaultAnimScript(std::size_t frameCount);

}  // namespace kestrel::gfx
