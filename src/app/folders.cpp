/*
 * Normalises paths and compares them as text, by a key that ignores case, the direction of slashes
 * and a separator at the end.
 */
#include "app/folders.h"

#include <algorithm>

#include "base/paths.h"
#include "base/text.h"

namespace kestrel::app {

std::string defaultUserFolder(std::string_view name) {
    const std::string parent = applicationDataFolder();
    return parent.empty() ? parent : utf8Path(hostPath(parent) / hostPath(name));
}

std::filesystem::path absolutePath(std::string_view path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(hostPath(path), error);
    // If no absolute path can be made, the path is normalised as it was given.
    full = (error ? hostPath(path) : full).lexically_normal();
    // A path such as /games/a/ has no file name, and its parent is /games/a.
    return full.has_filename() ? full : full.parent_path();
}

std::string pathKey(std::string_view path) {
    std::string key = asciiLower(utf8Path(absolutePath(path)));
    std::replace(key.begin(), key.end(), '\\', '/');
    return key;
}

bool isSameFolder(std::string_view a, std::string_view b) {
    return pathKey(a) == pathKey(b);
}

bool isPathInside(std::string_view path, std::string_view folder) {
    const std::string inner = pathKey(path);
    const std::string outer = pathKey(folder);
    // The added slash keeps /games/ab from counting as inside /games/a; a root already ends with
    // one.
    return inner == outer || inner.starts_with(outer.ends_with('/') ? outer : outer + '/');
}

bool pathHasSegment(std::string_view path, std::string_view name) {
    const std::string key = pathKey(path);
    return std::ranges::any_of(split(key, '/'), [&](auto segment) { return equalsIgnoreCase(segment, name); });
}

}  // namespace kestrel::app
