#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Which game a user folder belongs to. The first game that writes into a folder without a record makes it its own,
/// and another game given that folder keeps its files in one of its own inside it.
namespace kestrel::sdk {

/// The name that the folder's record gives, or nothing when it has none, or an empty one.
std::optional<std::string> readFolderGame(const std::string& folder);

/// Replaces the record atomically.
[[nodiscard]] bool writeFolderGame(const std::string& folder, std::string_view game);

}  // namespace kestrel::sdk
