#include <cstdlib>

#include "assets/string_table.h"
#include "assets/xml_document.h"

// Plain XML passes through the same loader, which lets the fuzzer reach the workbook reader.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    const ByteView file(data, size);
    assets::decodeZxmlText(file);

    assets::XmlDocument document;
    if (document.loadBytes(file) != document.error().empty()) std::abort();
    assets::xmlNodeText(document.root());
    assets::readSpreadsheetRows(document);
    return 0;
}
