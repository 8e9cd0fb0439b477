#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "gfx/inflate.h"

// The first two bytes are the size to inflate to, the rest a zlib stream. What our inflater takes, stb's must take too
// and inflate to the same bytes: our PNG decoder leaves a picture to stb only where ours refuses it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    if (size < 2) return 0;
    const std::size_t wanted = data[0] | data[1] << 8;
    const ByteView stream(data + 2, size - 2);
    std::vector<std::uint8_t> ours(wanted + gfx::kInflateSlack);
    if (!gfx::inflateZlib(stream, {ours.data(), wanted})) return 0;
    std::vector<char> theirs(wanted + 1);
    const int inflated =
        stbi_zlib_decode_buffer(theirs.data(), static_cast<int>(wanted), reinterpret_cast<const char*>(stream.data()),
                                static_cast<int>(stream.size()));
    if (inflated < 0 || static_cast<std::size_t>(inflated) != wanted) std::abort();
    if (!std::equal(ours.begin(), ours.begin() + static_cast<std::ptrdiff_t>(wanted), theirs.begin(),
                    [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); })) {
        std::abort();
    }
    return 0;
}
