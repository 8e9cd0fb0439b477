#pragma once

#include <string>
#include <string_view>

namespace kestrel::assets {

/// Begins a path that names a file in the user folder.
inline constexpr std::string_view kUserPrefix = "user:";
/// Begins a path that names a file of the host file system.
inline constexpr std::string_view kHostPrefix = "::";

/// Lower case, single forward slashes and no "." segments; either prefix stays. Empty for an invalid path: one with
/// a ".." segment (which only a host path may hold), or a "user:" path that could lead out of the user folder.
std::string normalizePath(std::string_view path);

/// False for a name that, joined to a folder, could lead out of it on any platform.
bool staysInsideFolder(std::string_view relativeName);

std::string withForwardSlashes(std::string_view path);

}  // namespace kestrel::assets
