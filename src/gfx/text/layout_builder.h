#pragma once

#include <string_view>
#include <vector>

#include "gfx/text/layout.h"

namespace kestrel::gfx::text {

/// Reads the markup and wraps the text. The lines come without their place in the box (`x`, `top` and `bottom`).
std::vector<LayoutLine> breakIntoLines(std::string_view text, const TextStyle& style, int boxWidth);

}  // namespace kestrel::gfx::text
