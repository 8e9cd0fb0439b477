#include "gfx/png_decoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/byte_reader.h"
#include "base/large_blocks.h"
#include "gfx/inflate.h"
#include "gfx/png_unfilter.h"

namespace kestrel::gfx {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kHeaderLength = 13;
constexpr std::uint8_t kDepth = 8;
constexpr std::uint8_t kTruecolour = 2;
constexpr std::uint8_t kTruecolourWithAlpha = 6;
/// The general decoder's limit on each side.
constexpr std::uint32_t kLongestSide = 1U << 24;
/// The general decoder refuses a picture whose pixels, as the file stores them, take more bytes than this.
constexpr std::size_t kMostStoredPixelBytes = std::size_t{1} << 30;
/// Deflate gives at most 258 bytes for two bits, so a stream shorter than this fraction of the rows is damaged.
constexpr std::size_t kMostInflation = 1032;
/// Bytes past the stored rows that inflating may write and a row of three bytes a pixel may read.
constexpr std::size_t kRowSlack = std::max<std::size_t>(kInflateSlack, 4);
constexpr std::size_t kLargestBlock = std::numeric_limits<int>::max();

constexpr std::uint32_t chunkType(std::string_view name) {
    std::uint32_t type = 0;
    for (const char letter : name) type = type << 8 | static_cast<std::uint8_t>(letter);
    return type;
}

constexpr std::uint32_t kHeaderChunk = chunkType("IHDR");
constexpr std::uint32_t kDataChunk = chunkType("IDAT");
constexpr std::uint32_t kEndChunk = chunkType("IEND");
constexpr std::uint32_t kTransparencyChunk = chunkType("tRNS");
/// A chunk whose name starts with a small letter may be skipped by a reader that does not know it.
constexpr std::uint32_t kAncillaryBit = 1U << 29;

std::uint32_t bigEndian32(ByteReader& in) {
    std::uint32_t value = 0;
    for (const std::uint8_t byte : in.bytes(sizeof value)) value = value << 8 | byte;
    return value;
}

/// What the chunks say: the size, the stored bytes a pixel and the compressed rows, split as the file splits them.
struct PngLayout {
    int width = 0;
    int height = 0;
    int storedBytes = 0;
    std::vector<ByteView> data;
};

bool readHeader(ByteReader& in, PngLayout& layout) {
    const std::uint32_t length = bigEndian32(in);
    const std::uint32_t type = bigEndian32(in);
    const std::uint32_t width = bigEndian32(in);
    const std::uint32_t height = bigEndian32(in);
    const std::uint8_t depth = in.u8();
    const std::uint8_t colour = in.u8();
    const std::uint8_t compression = in.u8();
    const std::uint8_t filtering = in.u8();
    const std::uint8_t interlace = in.u8();
    in.skip(sizeof(std::uint32_t));
    if (!in.ok() || type != kHeaderChunk || length != kHeaderLength) return false;
    if (width == 0 || height == 0 || width > kLongestSide || height > kLongestSide) return false;
    if (depth != kDepth || (colour != kTruecolour && colour != kTruecolourWithAlpha)) return false;
    if (compression != 0 || filtering != 0 || interlace != 0) return false;
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    layout.storedBytes = colour == kTruecolour ? 3 : kBytesPerPixel;
    return true;
}

/// The compressed rows run in one unbroken series of chunks. Other chunks are those that may be skipped, save the
/// transparent colour's.
std::optional<PngLayout> readLayout(ByteView file) {
    ByteReader in(file);
    PngLayout layout;
    if (!std::ranges::equal(in.bytes(kSignature.size()), kSignature) || !readHeader(in, layout)) return std::nullopt;
    bool dataEnded = false;
    while (true) {
        const std::uint32_t length = bigEndian32(in);
        const std::uint32_t type = bigEndian32(in);
        if (!in.ok() || length > kLargestBlock) return std::nullopt;
        if (type == kEndChunk) break;
        const ByteView body = in.bytes(length);
        in.skip(sizeof(std::uint32_t));
        if (!in.ok()) return std::nullopt;
        if (type == kDataChunk) {
            if (dataEnded) return std::nullopt;
            layout.data.push_back(body);
            continue;
        }
        dataEnded = !layout.data.empty();
        if ((type & kAncillaryBit) == 0 || type == kTransparencyChunk) return std::nullopt;
    }
    if (layout.data.empty()) return std::nullopt;
    return layout;
}

LargeBlock allocateBlock(std::size_t size) {
    return LargeBlock(static_cast<std::uint8_t*>(allocateLarge(size)));
}

/// The rows as stored, each a filter byte and its pixels, inflated into `rows`, which holds their size and the slack.
bool inflateRows(const std::vector<ByteView>& data, std::uint8_t* rows, std::size_t size) {
    Bytes joined;
    ByteView stream = data.front();
    if (data.size() > 1) {
        std::size_t total = 0;
        for (const ByteView part : data) total += part.size();
        joined.reserve(total);
        for (const ByteView part : data) joined.insert(joined.end(), part.begin(), part.end());
        stream = joined;
    }
    if (stream.size() > kLargestBlock || size / kMostInflation > stream.size()) return false;
    return inflateZlib(stream, {rows, size});
}

/// Row by row, two at a time, each below the last, into `pixels`, which may be the block that holds the stored rows.
bool unfilterRows(const PngLayout& layout, const std::uint8_t* stored, std::uint8_t* pixels) {
    const std::size_t storedRow = static_cast<std::size_t>(layout.width) * layout.storedBytes + 1;
    const std::size_t pixelRow = static_cast<std::size_t>(layout.width) * kBytesPerPixel;
    const bool inPlace = stored == pixels;
    const Bytes zeros(pixelRow);
    // Where the block is shared, the lower row of a pair is written over the end of the upper one's stored bytes.
    Bytes upperCopy(inPlace ? storedRow : 0);
    const std::uint8_t* above = zeros.data();
    const auto rowAt = [&](int y) -> std::optional<FilteredRow> {
        const std::uint8_t* row = stored + static_cast<std::size_t>(y) * storedRow;
        if (row[0] >= kPngFilterCount) return std::nullopt;
        return FilteredRow{static_cast<PngFilter>(row[0]), row + 1, layout.width, layout.storedBytes};
    };
    int y = 0;
    while (y < layout.height) {
        std::optional<FilteredRow> upper = rowAt(y);
        if (!upper) return false;
        std::uint8_t* upperOut = pixels + static_cast<std::size_t>(y) * pixelRow;
        const std::optional<FilteredRow> lower = y + 1 < layout.height ? rowAt(y + 1) : std::nullopt;
        if (!lower || !pairsWell(*upper, *lower)) {
            unfilterRow(*upper, above, upperOut);
            above = upperOut;
            y += 1;
            continue;
        }
        if (inPlace) {
            std::memcpy(upperCopy.data(), upper->bytes - 1, storedRow);
            upper->bytes = upperCopy.data() + 1;
        }
        unfilterRowPair(*upper, *lower, above, upperOut, upperOut + pixelRow);
        above = upperOut + pixelRow;
        y += 2;
    }
    return true;
}

}  // namespace

DecodedImage decodeTruecolourPng(ByteView file) {
    // The general decoder refuses a file whose size an int cannot hold, so this does too.
    if (!std::in_range<int>(file.size())) return {};
    const std::optional<PngLayout> layout = readLayout(file);
    if (!layout) return {};
    const std::size_t pixelCount = static_cast<std::size_t>(layout->width) * static_cast<std::size_t>(layout->height);
    const std::size_t storedSize =
        (static_cast<std::size_t>(layout->width) * layout->storedBytes + 1) * static_cast<std::size_t>(layout->height);
    const std::size_t pixelSize = pixelCount * kBytesPerPixel;
    if (storedSize > kLargestBlock || pixelSize > kLargestBlock) return {};
    if (pixelCount * static_cast<std::size_t>(layout->storedBytes) > kMostStoredPixelBytes) return {};

    // With alpha the stored rows are a byte a row longer than the pixels, so each row is unfiltered over its own
    // stored bytes; without it the pixels are larger, and the stored rows get a block of their own.
    const bool inPlace = layout->storedBytes == kBytesPerPixel;
    LargeBlock pixels = allocateBlock(inPlace ? storedSize + kRowSlack : pixelSize);
    LargeBlock storedRows = inPlace ? nullptr : allocateBlock(storedSize + kRowSlack);
    std::uint8_t* stored = inPlace ? pixels.get() : storedRows.get();
    if (!pixels || !stored) return {};
    if (!inflateRows(layout->data, stored, storedSize) || !unfilterRows(*layout, stored, pixels.get())) return {};
    return {layout->width, layout->height, std::move(pixels)};
}

bool pngDataRunsPastTheEnd(ByteView file) {
    ByteReader in(file);
    if (!std::ranges::equal(in.bytes(kSignature.size()), kSignature)) return false;
    while (in.remaining() > 0) {
        const std::uint32_t length = bigEndian32(in);
        const std::uint32_t type = bigEndian32(in);
        if (!in.ok() || type == kEndChunk) return false;
        if (type == kDataChunk && length > in.remaining()) return true;
        in.skip(static_cast<std::uint64_t>(length) + sizeof(std::uint32_t));
    }
    return false;
}

}  // namespace kestrel::gfx
