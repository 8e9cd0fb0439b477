/*
 * Compares inflateZlib with stb's inflater on the same zlib streams, whole and damaged. The size
 * of a stream is first learnt from stb, then both inflaters are asked for exactly that many bytes.
 * Ours may refuse a damaged stream that stb accepts, but whatever it does accept must match stb
 * byte for byte.
 */
#include "gfx/inflate.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <optional>
#include <string>
#include <vector>

#include "base/files.h"
#include "support/base/project_paths.h"
#include "support/gfx/images.h"
#include "support/gfx/png_writer.h"

namespace kestrel::test {
namespace {

/// What stb's inflater gives for the stream, where it gives exactly `size` bytes.
std::optional<Bytes> stbInflate(const Bytes& stream, std::size_t size) {
    // The extra byte keeps the buffer from being empty when size is 0; stb is told of size bytes
    // only.
    std::vector<char> out(size + 1);
    const int inflated =
        stbi_zlib_decode_buffer(out.data(), static_cast<int>(size), reinterpret_cast<const char*>(stream.data()),
                                static_cast<int>(stream.size()));
    // A negative count is stb's failure, and a smaller one means the stream ended early; both
    // count as no result.
    if (inflated < 0 || static_cast<std::size_t>(inflated) != size) return std::nullopt;
    return Bytes(out.begin(), out.begin() + inflated);
}

std::optional<Bytes> ourInflate(const Bytes& stream, std::size_t size) {
    // The span handed over covers size bytes only. The slack behind it is part of the same
    // allocation and is cut off before the result is compared.
    Bytes out(size + gfx::kInflateSlack);
    if (!gfx::inflateZlib(stream, {out.data(), size})) return std::nullopt;
    out.resize(size);
    return out;
}

// Lets stb allocate as it goes, to learn a size nobody has stated. A refused stream gives 0.
std::size_t stbSizeOf(const Bytes& stream) {
    int size = 0;
    char* out =
        stbi_zlib_decode_malloc(reinterpret_cast<const char*>(stream.data()), static_cast<int>(stream.size()), &size);
    stbi_image_free(out);
    return out ? static_cast<std::size_t>(size) : 0;
}

/// Streams of the three kinds of block: stored by our writer, fixed codes by stb's, and a sample's dynamic codes.
std::vector<std::pair<std::string, Bytes>> goodStreams() {
    // The channels stay within a byte: at most 36 * 7 = 252 and 22 * 11 = 242.
    const gfx::ImageData gradient = paintImage(37, 23, [](int x, int y) {
        return Rgba{x * 7, y * 11, (x * y) % 256, 255 - x};
    });
    return {{"stored", zlibStreamOf(writePng(randomPicture(9, 5, true, {4, 1}, 2), {.blockSize = 50}))},
            {"fixed", zlibStreamOf(gfx::encodePng(gradient))},
            {"dynamic", zlibStreamOf(readWholeFile(sourcePath("samples/orv2/image/button_up.png")).value())}};
}

TEST(Inflate, GivesWhatStbGivesForEachKindOfBlock) {
    for (const auto& [kind, stream] : goodStreams()) {
        const std::size_t size = stbSizeOf(stream);
        ASSERT_GT(size, 0U) << kind;
        const std::optional<Bytes> ours = ourInflate(stream, size);
        ASSERT_TRUE(ours) << kind;
        EXPECT_EQ(*ours, stbInflate(stream, size).value()) << kind;
        // Exactly the size, and the checksum's four bytes there.
        EXPECT_FALSE(ourInflate(stream, size - 1)) << kind;
        EXPECT_FALSE(ourInflate(stream, size + 1)) << kind;
        EXPECT_FALSE(ourInflate(Bytes(stream.begin(), stream.end() - 1), size)) << kind;
    }
}

TEST(Inflate, TakesNoDamagedStreamThatStbWouldRefuseOrInflateOtherwise) {
    for (const auto& [kind, stream] : goodStreams()) {
        const std::size_t size = stbSizeOf(stream);
        int taken = 0;
        const auto check = [&](const Bytes& damaged, const std::string& what) {
            const std::optional<Bytes> ours = ourInflate(damaged, size);
            // A refusal ends the check, even where stb would accept the damage.
            if (!ours) return;
            ++taken;
            EXPECT_EQ(ours, stbInflate(damaged, size)) << kind << ": " << what;
        };
        // Up to 160 bytes with eight flips each, so at most 1280 damaged copies of a stream.
        const std::size_t reach = std::min<std::size_t>(stream.size(), 160);
        for (std::size_t at = 0; at < reach; ++at) {
            for (int bit = 0; bit < 8; ++bit) {
                Bytes damaged = stream;
                damaged[at] ^= static_cast<std::uint8_t>(1U << bit);
                check(damaged, "byte " + std::to_string(at) + " bit " + std::to_string(bit));
            }
        }
        // Runs from the empty stream to one byte short of the whole.
        for (std::size_t length = 0; length < stream.size(); ++length) {
            check(Bytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(length)),
                  "cut to " + std::to_string(length));
        }
        // Flips in stored bytes and in the checksum change nothing that either reads.
        EXPECT_GT(taken, 0) << kind;
    }
}

}  // namespace
}  // namespace kestrel::test
