#pragma once

#include <string>
#include <utility>
#include <vector>

#include "assets/asset_store.h"

namespace kestrel::assets {

/// (name, text) in document order, duplicates kept.
using Settings = std::vector<std::pair<std::string, std::string>>;

/// The children of the root element of the mounted `settings.xml`. None when it is missing or malformed.
Settings loadSettings(const AssetStore& store, ErrorList* errors = nullptr);

}  // namespace kestrel::assets
