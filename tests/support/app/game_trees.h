#pragma once

#include <string>
#include <string_view>

#include "support/base/temp_folder.h"

namespace kestrel::test {

/// A main script whose Main waits for ever.
inline constexpr char kIdleMain[] = "return function() while true do WaitForMessage() end end";

/// Writes the fewest files that make `assets`, below `folder`, a playable tree of the variant.
void writeGameTree(const TempFolder& folder, const std::string& assets, std::string_view variantId,
                   std::string_view mainScript = kIdleMain);

}  // namespace kestrel::test
