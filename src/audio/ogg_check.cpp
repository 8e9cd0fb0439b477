#include "audio/ogg_check.h"

#include <optional>
#include <string_view>

#include "base/byte_reader.h"

namespace kestrel::audio {
namespace {

/// The only page before the comment header holds the identification header, which has a fixed size.
constexpr std::size_t kFirstPageSize = 58;
constexpr std::size_t kPageVersionToChecksumSize = 22;
constexpr std::uint8_t kFullSegmentSize = 255;
constexpr std::size_t kPacketTypeAndNameSize = 7;
constexpr std::uint8_t kFirstPageFlag = 2;
constexpr std::uint8_t kLastPageFlag = 4;
constexpr std::string_view kCapturePattern = "OggS";

struct PageHeader {
    std::uint8_t flags = 0;
    std::uint32_t serial = 0;
};

/// Reads one page header and steps over its segments.
std::optional<PageHeader> readPage(ByteReader& in) {
    if (asText(in.bytes(kCapturePattern.size())) != kCapturePattern) return std::nullopt;
    PageHeader page;
    in.skip(1);
    page.flags = in.u8();
    in.skip(8);
    page.serial = in.u32();
    in.skip(8);
    std::uint64_t size = 0;
    for (const std::uint8_t segment : in.bytes(in.u8())) size += segment;
    in.skip(size);
    if (!in.ok()) return std::nullopt;
    return page;
}

/// Joins the segments of the packet that starts the next page. A segment that is not full ends a packet.
std::optional<Bytes> readPacket(ByteReader& in) {
    Bytes packet;
    while (asText(in.bytes(4)) == "OggS") {
        in.skip(kPageVersionToChecksumSize);
        for (const std::uint8_t size : in.bytes(in.u8())) {
            const ByteView segment = in.bytes(size);
            if (!in.ok()) return std::nullopt;
            packet.insert(packet.end(), segment.begin(), segment.end());
            if (size < kFullSegmentSize) return packet;
        }
    }
    return std::nullopt;
}

/// A page cut inside itself claims bytes that the next stream's pages hold, so the walk over the pages loses its way
/// there. The next stream is found again by the first page after `from` that begins a stream of another serial number.
std::optional<std::size_t> findNextStream(ByteView file, std::size_t from, std::uint32_t serial) {
    const std::string_view text = asText(file);
    for (std::size_t at = text.find(kCapturePattern, from); at != std::string_view::npos;
         at = text.find(kCapturePattern, at + 1)) {
        ByteReader in(file.subspan(at));
        const std::optional<PageHeader> page = readPage(in);
        if (page && page->serial != serial && (page->flags & kFirstPageFlag) != 0) return at;
    }
    return std::nullopt;
}

void skipText(ByteReader& in) {
    in.skip(in.u32());
}

}  // namespace

bool hasIntactComments(ByteView file) {
    ByteReader pages(file);
    pages.skip(kFirstPageSize);
    const std::optional<Bytes> packet = readPacket(pages);
    if (!packet) return false;

    ByteReader in(*packet);
    in.skip(kPacketTypeAndNameSize);
    skipText(in);
    for (std::uint32_t comments = in.u32(); comments > 0 && in.ok(); --comments) skipText(in);
    return in.ok();
}

ByteView firstLogicalStream(ByteView file) {
    ByteReader in(file);
    const std::optional<PageHeader> first = readPage(in);
    if (!first || (first->flags & kLastPageFlag) != 0) return file;
    // The page before one that cannot be read may be the one that was cut.
    std::size_t previous = 0;
    while (in.remaining() > 0) {
        const std::size_t start = in.position();
        const std::optional<PageHeader> page = readPage(in);
        if (!page) {
            const std::optional<std::size_t> next = findNextStream(file, previous + 1, first->serial);
            return next ? file.first(*next) : file;
        }
        previous = start;
        // A stream that lost its end is followed straight away by the next one.
        if (page->serial != first->serial) return file.first(start);
        if ((page->flags & kLastPageFlag) != 0) return file.first(in.position());
    }
    return file;
}

}  // namespace kestrel::audio
