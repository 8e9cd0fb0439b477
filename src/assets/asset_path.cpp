/*
 * Brings asset paths into one form, so that different spellings of a name compare equal, and
 * refuses names that lead out of a folder. `normalizePath` and `staysInsideFolder` both cut a path
 * with `takeSegment`, and so agree on what a segment is.
 */
#include "assets/asset_path.h"

#include <algorithm>

#include "base/text.h"

namespace kestrel::assets {
namespace {

constexpr bool isSlash(char c) {
    return c == '/' || c == '\\';
}

/// Removes the first segment and the slash after it from `path`.
std::string_view takeSegment(std::string_view& path) {
    const std::string_view segment(path.begin(), std::ranges::find_if(path, isSlash));
    // The last segment has no slash after it, and `min` keeps the removal within the path.
    path.remove_prefix(std::min(segment.size() + 1, path.size()));
    return segment;
}

std::string_view prefixOf(std::string_view path) {
    if (path.starts_with(kHostPrefix)) return kHostPrefix;
    return startsWithIgnoreCase(path, kUserPrefix) ? kUserPrefix : std::string_view();
}

}  // namespace

// "User:Saves\.\A.XML" becomes "user:saves/a.xml". Empty segments go too, so even a host path
// loses its leading slash here.
std::string normalizePath(std::string_view path) {
    const std::string_view prefix = prefixOf(path);
    std::string result;
    result.reserve(path.size());
    result += prefix;
    path.remove_prefix(prefix.size());

    while (!path.empty()) {
        const std::string_view segment = takeSegment(path);
        if (segment.empty() || segment == ".") continue;
        if (segment == ".." && prefix != kHostPrefix) return {};
        if (result.size() > prefix.size()) result += '/';
        result += segment;
    }
    // Only ASCII letters change.
    for (char& c : result) c = asciiLower(c);

    // Dropping a slash can uncover a prefix, as in "/user:../x", so it is the result that must be checked.
    const std::string_view normalized = result;
    if (normalized.starts_with(kUserPrefix) && !staysInsideFolder(normalized.substr(kUserPrefix.size()))) return {};
    return result;
}

bool staysInsideFolder(std::string_view relativeName) {
    if (!relativeName.empty() && isSlash(relativeName.front())) return false;
    // A colon can name a drive on Windows, and a null character would cut the name short in a
    // system call.
    if (std::ranges::any_of(relativeName, [](char c) { return c == ':' || c == '\0'; })) return false;
    while (!relativeName.empty()) {
        // Whole segments are compared, so "a..b" passes.
        if (takeSegment(relativeName) == "..") return false;
    }
    return true;
}

std::string withForwardSlashes(std::string_view path) {
    std::string result(path);
    std::ranges::replace(result, '\\', '/');
    return result;
}

}  // namespace kestrel::assets
