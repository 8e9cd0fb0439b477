#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// The MVC4 file: a header, a table of glyphs in ascending order of code points, and their outline programs.
namespace kestrel::gfx::text::mvc4 {

inline constexpr std::string_view kMagic = "MVC4";
inline constexpr std::size_t kHeaderSize = 12;
inline constexpr std::size_t kGlyphRecordSize = 18;

/// Coordinates are stored as 16-bit numbers of this many steps per font unit.
inline constexpr float kStepsPerUnit = 128;

constexpr float toUnits(std::int16_t stored) {
    return static_cast<float>(stored) / kStepsPerUnit;
}

constexpr std::size_t outlineAreaStart(std::size_t glyphCount) {
    return kHeaderSize + kGlyphRecordSize * glyphCount;
}

/// Any other byte is an instruction without operands that does nothing.
enum class Opcode : std::uint8_t { kBegin = 2, kReserved = 3, kMoveTo = 4, kLineTo = 5, kCurveTo = 6, kEnd = 8 };

constexpr std::size_t operandSize(Opcode opcode) {
    switch (opcode) {
        case Opcode::kBegin:
        case Opcode::kReserved: return 1;
        case Opcode::kMoveTo:
        case Opcode::kLineTo: return 4;
        case Opcode::kCurveTo: return 8;
        default: return 0;
    }
}

}  // namespace kestrel::gfx::text::mvc4
