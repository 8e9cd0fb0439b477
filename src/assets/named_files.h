#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::assets {

class AssetStore;

/// Gives the name under which a literal's file is known, or nothing when the literal names no such file.
using NameResolver = std::function<std::optional<std::string>(std::string_view literal)>;

/// The files that a script names in string literals, and those named by the scripts that it names in turn, one level
/// deep: what the first screen will ask for, found before any script runs. In the order first named, each once, at
/// most `most` of them. Names that are built at run time are not seen.
std::vector<std::string> filesNamedBy(const AssetStore& store, std::string_view scriptPath, const NameResolver& resolve,
                                      std::size_t most);

}  // namespace kestrel::assets
