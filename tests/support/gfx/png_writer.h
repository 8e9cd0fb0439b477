#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/bytes.h"

namespace kestrel::test {

/// An 8-bit picture as a PNG file stores it: three bytes a pixel, or four with alpha, and a filter for each row.
struct PngPicture {
    int width = 0;
    int height = 0;
    bool alpha = true;
    /// The pixels, unfiltered, rows from top to bottom.
    Bytes pixels;
    /// One filter number a row, 0 to 4; a larger one is written as it stands.
    std::vector<std::uint8_t> filters;
};

/// A chunk to add to a file: its four-letter name and body.
struct PngChunk {
    std::string_view type;
    Bytes body;
};

struct PngWriting {
    /// The compressed rows go into data chunks of at most this many bytes.
    std::size_t dataChunkSize = 1 << 16;
    /// Stored deflate blocks of at most this many bytes.
    std::size_t blockSize = 65535;
    /// Written between the header and the first data chunk.
    std::vector<PngChunk> beforeData;
};

/// A PNG file of the picture, with its rows filtered as it says and kept uncompressed in stored deflate blocks, every
/// checksum right.
Bytes writePng(const PngPicture& picture, const PngWriting& writing = {});

/// A picture of random bytes, with the filters given for its rows in turn. Fewer `levels` than 256 make neighbours
/// often equal, as in drawn art.
PngPicture randomPicture(int width, int height, bool alpha, const std::vector<std::uint8_t>& filters,
                         std::uint32_t seed, int levels = 256);

/// The chunks of a PNG file, from its signature on: where each starts, and its name.
struct ChunkPlace {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::string_view type;
};
std::vector<ChunkPlace> chunksOf(const Bytes& file);

/// The zlib stream of a PNG file: its data chunks' bodies, joined.
Bytes zlibStreamOf(const Bytes& file);

}  // namespace kestrel::test
