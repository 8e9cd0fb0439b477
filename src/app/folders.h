#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kestrel::app {

/// The folder of that name in the application-data folder; empty when the system has none.
std::string defaultUserFolder(std::string_view name);

/// Normalised, and with no separator at its end. The file system is not asked, so the path need not exist.
std::filesystem::path absolutePath(std::string_view path);

/// What paths are compared by: the absolute path in lower case and with forward slashes.
std::string pathKey(std::string_view path);

bool isSameFolder(std::string_view a, std::string_view b);

/// A folder counts as inside itself.
bool isPathInside(std::string_view path, std::string_view folder);

bool pathHasSegment(std::string_view path, std::string_view name);

}  // namespace kestrel::app
