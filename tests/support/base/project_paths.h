#pragma once

#include <filesystem>
#include <string_view>

namespace kestrel::test {

/// A path below the root of the repository.
std::filesystem::path sourcePath(std::string_view relative);

/// A path below the build folder of this preset.
std::filesystem::path buildPath(std::string_view relative);

/// The real program of this preset.
std::filesystem::path programPath();

}  // namespace kestrel::test
