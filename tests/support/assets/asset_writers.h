#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "support/assets/test_assets.h"

namespace kestrel::test {

using TextPairs = std::vector<std::pair<std::string, std::string>>;

/// An `assets.twp` archive: the directory, then the data in the same order.
Bytes writeTwp(const std::vector<TestFile>& files);

/// An AUR archive whose first entry is the symbol table. Only contents that begin with "OggS" count as sounds.
Bytes writeAur(const std::vector<TestFile>& sounds);
/// The same with a symbol table of the caller's own.
Bytes writeAur(const std::vector<TestFile>& sounds, std::string_view symbolText);

/// `text` in a zlib stream behind a ZXML header.
Bytes writeZxml(std::string_view text);
Bytes writeZxml(std::string_view text, std::uint32_t statedRawLength);

/// A SpreadsheetML workbook with a (key, text) row for each pair.
std::string writeSpreadsheet(const TextPairs& rows);

/// A `settings.xml` with an element for each (name, text).
std::string writeSettings(const TextPairs& entries);

}  // namespace kestrel::test
