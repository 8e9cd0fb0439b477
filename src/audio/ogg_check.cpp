#include "audio/ogg_check.h"

#include <optional>

#include "base/byte_reader.h"

namespace kestrel::audio {
namespace {

/// The only page before the comment header holds the identification header, which has a fixed size.
constexpr std::size_t kFirstPageSize = 58;
constexpr std::size_t kPageVersionToChecksumSize = 22;
constexpr std::uint8_t kFullSegmentSize = 255;
constexpr std::size_t kPacketTypeAndNameSize = 7;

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

}  // namespace kestrel::audio
