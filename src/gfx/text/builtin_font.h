#pragma once

#include <memory>
#include <string>

namespace kestrel::gfx::text {

class Font;

/// The name that asks for the built-in font.
inline constexpr char kBuiltinFontName[] = "__DEFAULT";

/// A block font that needs no file. It has digits, letters (all drawn as capitals), the space and . ! ? - ' + / : " ,
const std::shared_ptr<Font>& builtinFont();

/// A font without ink in which every printable ASCII character has the same advance.
std::shared_ptr<Font> makeBlankFont(std::string name, float advance);

}  // namespace kestrel::gfx::text
