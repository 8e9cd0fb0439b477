#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/asset_store.h"

/// The third game's content lies in XML files of fixed names. Every file of such a name counts, in whatever folder.
/// A file that cannot be read adds to `messages` and is skipped.
namespace kestrel::game {

/// The name and the text of each node in one element, in order. A name may repeat, and loose text has none.
using ContentRecord = std::vector<std::pair<std::string, std::string>>;

std::vector<ContentRecord> readContentRecords(const assets::AssetStore& store, std::string_view fileName,
                                              const char* elementName, assets::ErrorList& messages);

/// The canonical names of the Lua scripts that the elements name.
std::vector<std::string> readScriptList(const assets::AssetStore& store, std::string_view fileName,
                                        const char* elementName, assets::ErrorList& messages);

/// Where the scripts of a list file lie: its path up to the first slash after four bytes, and that slash.
std::string contentBaseFolder(std::string_view path);

}  // namespace kestrel::game
