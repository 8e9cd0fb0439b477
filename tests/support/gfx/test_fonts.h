#pragma once

#include <memory>

#include "base/bytes.h"
#include "gfx/text/font.h"

namespace kestrel::test {

/// The faces of DejaVu that the build found.
enum class Typeface { kSans, kSansBold, kSerif, kSerifBold };

/// The face's TrueType file. Throws when it cannot be read.
Bytes trueTypeFile(Typeface face = Typeface::kSans);

/// An MVC4 font of every character of Windows-1252 that the face has, at `kUnitsPerEm`. Throws when the file is no
/// font.
Bytes convertTrueType(ByteView trueType);
inline constexpr float kUnitsPerEm = 128;

/// The contents of a `.mvec` file with real curves.
Bytes fontFile(Typeface face = Typeface::kSans);
std::shared_ptr<gfx::text::Font> curvedFont(Typeface face = Typeface::kSans);

/// The contents of a `.mvec` file whose layouts are easy to work out by hand. At size 10 every printable ASCII
/// character advances 5 pixels, and all but the space are a solid block 4 wide and 6 high that stands on the baseline
/// at the pen ('y' reaches 2 lower). The baseline is 7.5 below the line's top.
Bytes blockFontFile();
std::shared_ptr<gfx::text::Font> blockFont();

/// A stand-in for a game's executable that carries `font` as the spin-off's does: `strayMagic` false hits of the
/// font's magic first, each followed by bytes that are no font, then the font, then more code.
Bytes executableWithFont(ByteView font, std::size_t strayMagic = 3);

}  // namespace kestrel::test
