#include <algorithm>
#include <cstdlib>

#include "gfx/image.h"

// Our own decoder takes the commonest PNG pictures and leaves every other file to stb, so the two must agree on
// every file: the same pixels, or both refusing it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    const ByteView file(data, size);
    const gfx::DecodedImage ours = gfx::decodePixels(file);
    const gfx::DecodedImage theirs = gfx::decodeWithStb(file);
    if (static_cast<bool>(ours) != static_cast<bool>(theirs)) std::abort();
    if (!theirs) return 0;
    if (ours.width != theirs.width || ours.height != theirs.height) std::abort();
    if (!std::ranges::equal(ours.pixels(), theirs.pixels())) std::abort();
    return 0;
}
