#pragma once

#include <vector>

#include "gfx/image.h"

namespace kestrel::game::orv2 {

/// The map picture with an alpha channel made of the masks of the visited ports. Composed by the first map of a run
/// that has visited ports, and kept until the script asks for a new one.
struct ColorMaskCache {
    gfx::ImageData image;
    bool built = false;

    void reset() {
        image = {};
        built = false;
    }
};

/// Clears the alpha of `map` and then raises it to each mask's alpha where they overlap. A buffer smaller than its
/// size says leaves `map` alone, and such a mask is skipped.
void composeColorMask(gfx::ImageData& map, const std::vector<gfx::ImageData>& masks);

}  // namespace kestrel::game::orv2
