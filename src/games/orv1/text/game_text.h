#pragma once

#include <string>
#include <string_view>

namespace kestrel::assets {
class StringTable;
}

namespace kestrel::game::orv1 {

/// The game string of `key`, formatted without arguments; `fallback` when neither table has the key or the string
/// cannot be formatted.
std::string gameText(const assets::StringTable& strings, std::string_view key, std::string_view fallback);

}  // namespace kestrel::game::orv1
