#include <algorithm>
#include <array>
#include <cstdlib>

#include "gfx/image.h"

// Our own decoder takes the commonest PNG pictures and leaves every other file to stb, so the two must agree on
// every PNG file: the same pixels, or both refusing it. Other files go to stb as they always did.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const ByteView file(data, size);
    if (size < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), data)) return 0;
    const gfx::DecodedImage ours = gfx::decodePixels(file);
    const gfx::DecodedImage theirs = gfx::decodeWithStb(file);
    if (static_cast<bool>(ours) != static_cast<bool>(theirs)) std::abort();
    if (!theirs) return 0;
    if (ours.width != theirs.width || ours.height != theirs.height) std::abort();
    if (!std::ranges::equal(ours.pixels(), theirs.pixels())) std::abort();
    return 0;
}
