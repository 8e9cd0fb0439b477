#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// The engine holds every path as UTF-8. These convert where it meets the operating system, and never throw on
/// malformed text.
namespace kestrel {

std::filesystem::path hostPath(std::string_view utf8);

/// Keeps the path's own separators.
std::string utf8Path(const std::filesystem::path& path);

/// An environment variable as UTF-8; nothing when it is not set.
std::optional<std::string> environmentValue(const char* name);

/// Where programs keep a user's data: APPDATA, and off Windows else XDG_DATA_HOME, else ~/.local/share.
/// Empty when there is none.
std::string applicationDataFolder();

}  // namespace kestrel
