/*
 * Offers PNG writing with one success flag for every failure.
 */
#pragma once

#include <string>

#include "gfx/image.h"

namespace kestrel::app {

[[nodiscard]] bool savePng(const gfx::ImageData& image, const std::string& path);

}  // namespace kestrel::app
