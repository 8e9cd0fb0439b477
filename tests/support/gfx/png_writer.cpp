/*
 * Builds PNG files byte by byte and takes finished ones apart again. writePng filters the
 * picture's rows, wraps them in a zlib stream of stored blocks and cuts that stream into IDAT
 * chunks, with appendChunk adding length and checksum around each body. chunksOf walks a file by
 * its chunk lengths, and zlibStreamOf uses that walk to join the IDAT bodies into the stream
 * again.
 */
#include "support/gfx/png_writer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>

namespace kestrel::test {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// CRC-32 with the lowest bit first, as PNG asks. The subtraction yields a mask of all ones when
// the lowest bit is set and 0 otherwise, so no branch is needed. The four bytes of "IEND" give
// 0xAE426082.
std::uint32_t crcOf(ByteView bytes) {
    constexpr std::uint32_t kPolynomial = 0xEDB88320U;
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (kPolynomial & (0U - (crc & 1U)));
    }
    return ~crc;
}

std::uint32_t adlerOf(ByteView bytes) {
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t low = 1;
    std::uint32_t high = 0;
    // Reducing at each step keeps both sums below 65521, so each fits its 16-bit half of the
    // result. The single byte 97 gives 98 in both: 0x00620062.
    for (const std::uint8_t byte : bytes) {
        low = (low + byte) % kModulus;
        high = (high + low) % kModulus;
    }
    return high << 16 | low;
}

void appendBigEndian(Bytes& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length counts the body alone, but the checksum covers name and body, so those two are joined
// first. A body of 13 bytes takes 25 in the file.
void appendChunk(Bytes& file, std::string_view type, ByteView body) {
    appendBigEndian(file, static_cast<std::uint32_t>(body.size()));
    Bytes named(type.begin(), type.end());
    named.insert(named.end(), body.begin(), body.end());
    file.insert(file.end(), named.begin(), named.end());
    appendBigEndian(file, crcOf(named));
}

// Ties go to left, then up, then upLeft, and a decoder must break them the same way. For 50, 60
// and 40 the estimate is 70, at distances 20, 10 and 30, so up wins.
int paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    if (toUp <= toUpLeft) return up;
    return upLeft;
}

/// Each row's filter byte and its bytes less their prediction.
Bytes filteredRows(const PngPicture& picture) {
    const int stride = picture.alpha ? 4 : 3;
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * stride;
    Bytes rows;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t filter = picture.filters.at(static_cast<std::size_t>(y));
        rows.push_back(filter);
        const std::uint8_t* row = picture.pixels.data() + y * rowBytes;
        const std::uint8_t* above = y > 0 ? row - rowBytes : nullptr;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // Predictions use the unfiltered bytes, a whole pixel back so that channels match.
            // Neighbours outside the picture count as 0.
            const int left = i >= static_cast<std::size_t>(stride) ? row[i - stride] : 0;
            const int up = above ? above[i] : 0;
            const int upLeft = above && i >= static_cast<std::size_t>(stride) ? above[i - stride] : 0;
            int prediction = 0;
            switch (filter) {
                case 1: prediction = left; break;
                case 2: prediction = up; break;
                case 3: prediction = (left + up) / 2; break;
                case 4: prediction = paeth(left, up, upLeft); break;
                default: break;
            }
            // Wraps modulo 256: 5 less a prediction of 10 is stored as 251.
            rows.push_back(static_cast<std::uint8_t>(row[i] - prediction));
        }
    }
    return rows;
}

Bytes storedZlib(ByteView data, std::size_t blockSize) {
    Bytes stream{0x78, 0x01};
    std::size_t done = 0;
    // Runs once even for empty data, as the stream needs a final block. Ten bytes with a blockSize
    // of 4 give blocks of 4, 4 and 2. The size must lie between 1 and 65535 to fit the 16-bit
    // length.
    do {
        const std::size_t length = std::min(blockSize, data.size() - done);
        const bool last = done + length == data.size();
        stream.push_back(last ? 1 : 0);
        stream.push_back(static_cast<std::uint8_t>(length));
        stream.push_back(static_cast<std::uint8_t>(length >> 8));
        // The complement of the length follows it, low byte first as well: 300 is written as 2C 01
        // D3 FE.
        stream.push_back(static_cast<std::uint8_t>(~length));
        stream.push_back(static_cast<std::uint8_t>(~length >> 8));
        stream.insert(stream.end(), data.begin() + static_cast<std::ptrdiff_t>(done),
                      data.begin() + static_cast<std::ptrdiff_t>(done + length));
        done += length;
    } while (done < data.size());
    appendBigEndian(stream, adlerOf(data));
    return stream;
}

}  // namespace

Bytes writePng(const PngPicture& picture, const PngWriting& writing) {
    Bytes file(kSignature.begin(), kSignature.end());
    Bytes header;
    appendBigEndian(header, static_cast<std::uint32_t>(picture.width));
    appendBigEndian(header, static_cast<std::uint32_t>(picture.height));
    const std::uint8_t colourType = picture.alpha ? 6 : 2;
    header.insert(header.end(), {8, colourType, 0, 0, 0});
    appendChunk(file, "IHDR", header);
    for (const PngChunk& chunk : writing.beforeData) appendChunk(file, chunk.type, chunk.body);

    const Bytes stream = storedZlib(filteredRows(picture), writing.blockSize);
    // The cuts pay no heed to block borders, so a reader must join the bodies before inflating.
    // dataChunkSize must be above 0 for the loop to advance.
    for (std::size_t done = 0; done < stream.size(); done += writing.dataChunkSize) {
        const std::size_t length = std::min(writing.dataChunkSize, stream.size() - done);
        appendChunk(file, "IDAT", ByteView(stream).subspan(done, length));
    }
    appendChunk(file, "IEND", {});
    return file;
}

PngPicture randomPicture(int width, int height, bool alpha, const std::vector<std::uint8_t>& filters,
                         std::uint32_t seed, int levels) {
    PngPicture picture{width, height, alpha};
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> level(0, levels - 1);
    picture.pixels.resize(static_cast<std::size_t>(width) * height * (alpha ? 4 : 3));
    // Spreads the levels over 0 to 255: three levels give 0, 127 and 255. With one level the max
    // keeps the divisor from being 0.
    for (std::uint8_t& value : picture.pixels)
        value = static_cast<std::uint8_t>(level(random) * 255 / std::max(1, levels - 1));
    for (int y = 0; y < height; ++y)
        picture.filters.push_back(filters.at(static_cast<std::size_t>(y) % filters.size()));
    return picture;
}

// The names are views into the file's bytes, so the file must outlive the result.
std::vector<ChunkPlace> chunksOf(const Bytes& file) {
    std::vector<ChunkPlace> chunks;
    std::size_t offset = kSignature.size();
    while (offset + 8 <= file.size()) {
        std::size_t length = 0;
        for (int i = 0; i < 4; ++i) length = length << 8 | file[offset + i];
        const std::string_view type(reinterpret_cast<const char*>(file.data() + offset + 4), 4);
        chunks.push_back({offset, length, type});
        // Length, name and checksum take 4 bytes each around the body. A header chunk at 8 with 13
        // bytes puts the next chunk at 33.
        offset += 12 + length;
    }
    return chunks;
}

Bytes zlibStreamOf(const Bytes& file) {
    Bytes stream;
    for (const ChunkPlace& chunk : chunksOf(file)) {
        if (chunk.type != "IDAT") continue;
        const auto body = file.begin() + static_cast<std::ptrdiff_t>(chunk.offset + 8);
        stream.insert(stream.end(), body, body + static_cast<std::ptrdiff_t>(chunk.length));
    }
    return stream;
}

}  // namespace kestrel::test
