/*
 * Gives input that starts with 'A' to the binary animation parser and the rest to the XML one;
 * success needs a frame, failure a message.
 */
#include <cstdlib>

#include "gfx/sheet_parsers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    const ByteView file(data, size);
    gfx::SpriteSheetData sheet;
    std::string error;
    const bool parsed = asText(file).starts_with('A') ? gfx::parseAnimBinary(file, sheet, error)
                                                      : gfx::parseAnimXml(asText(file), sheet, error);
    if (parsed ? sheet.frames.empty() : error.empty()) std::abort();
    return 0;
}
