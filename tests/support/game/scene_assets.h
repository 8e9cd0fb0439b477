#pragma once

#include <vector>

#include "support/assets/test_assets.h"

namespace kestrel::test {

/// The background "image/world", the pictures that a map window asks for by itself, and the vehicles "travel_air" and
/// "travel_sea", whose 8 frames point clockwise from straight up.
std::vector<TestFile> mapAssets();

/// The port "harbour" with its background "ports/harbour/bg". Its buildings are "shop" (red, 100 x 80), "market"
/// (green, 100 x 80) and "tower" (a blue disc, 100 x 100). Its sprites are "ships/brig" (a sheet like the vehicles',
/// with the mask "ships/sail"), "ships/flag.xml" (4 frames) and "ships/buoy" (a picture, 16 x 16).
std::vector<TestFile> portAssets();

}  // namespace kestrel::test
