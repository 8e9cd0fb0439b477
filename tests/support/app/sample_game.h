#pragma once

#include <string_view>
#include <vector>

#include "support/assets/test_assets.h"

namespace kestrel::test {

/// The tree of a sample game under `samples/`, with its font.
std::vector<TestFile> sampleGameFiles(std::string_view game = "orv3");

/// The same tree as a game ships: an AUR archive with the sounds of `aurel/audio/`, if any, and an `assets.twp` with the rest,
/// its scripts precompiled and its XML packed. Only `settings.xml` stays loose.
std::vector<TestFile> packAsShipped(const std::vector<TestFile>& files);

}  // namespace kestrel::test
