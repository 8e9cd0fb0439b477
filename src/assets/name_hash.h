#pragma once

#include <cstdint>
#include <string_view>

namespace kestrel::assets {

/// The key under which an AUR archive files a name.
std::uint32_t superFastHash(std::string_view name);

}  // namespace kestrel::assets
