#pragma once

#include <string>
#include <string_view>

namespace kestrel::app {

/// The folder of that name in the application-data folder; empty when the system has none.
std::string defaultUserFolder(std::string_view name);

/// What paths are compared by: absolute, normalised, in lower case, with forward slashes and none at the end.
/// The file system is not asked, so the path need not exist.
std::string pathKey(std::string_view path);

bool isSameFolder(std::string_view a, std::string_view b);

/// A folder counts as inside itself.
bool isPathInside(std::string_view path, std::string_view folder);

bool pathHasSegment(std::string_view path, std::string_view name);

}  // namespace kestrel::app
