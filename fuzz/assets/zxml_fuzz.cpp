#include <cstdlib>

#include "assets/string_table.h"
#include "assets/xml_document.h"

// Plain XML passes through the same loader, which lets the fuzzer reach the workbook reader and the references.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    const ByteView file(data, size);
    assets::decodeZxmlText(file);

    assets::XmlDocument document;
    if (document.loadBytes(file) != document.error().empty()) std::abort();
    assets::xmlNodeText(document.root());

    const auto rows = assets::readSpreadsheetRows(document);
    assets::StringTable table;
    for (const auto& [key, text] : rows) table.set(assets::StringTarget::Game, key, text);
    if (!rows.empty()) table.get(rows.front().first);
    return 0;
}
