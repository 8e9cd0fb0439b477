/*
 * Unpacks a zlib stream into a buffer whose size is known beforehand. `inflateZlib` checks the
 * header and takes the blocks in turn: a stored block is copied as bytes, the others are decoded
 * through two prefix codes, one for literals and lengths and one for distances. One `BitReader`
 * and one `Output` serve all the blocks, so a match can reach back into an earlier block. A read
 * past the end marks the reader as failed for good, so several reads can share one check of
 * `ok()`.
 */
#include "gfx/inflate.h"

#include <array>
#include <cstring>

namespace kestrel::gfx {
namespace {

constexpr int kLongestCode = 15;
constexpr int kLengthCodes = 286;
constexpr int kDistanceCodes = 30;
constexpr int kCodeLengthCodes = 19;
constexpr int kEndOfBlock = 256;
constexpr int kFirstLengthCode = 257;
/// Codes of up to this many bits are found with one look in a table; longer ones, which are rare, a bit at a time.
constexpr int kFastBits = 10;

constexpr std::array<std::uint16_t, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, kDistanceCodes> kDistanceBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, kDistanceCodes> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                                  6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr std::array<std::uint8_t, kCodeLengthCodes> kCodeLengthOrder{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                      11, 4,  12, 3, 13, 2, 14, 1, 15};

/// The stream's bits, first bit lowest, read ahead a word at a time. A read of bits that the stream does not have
/// fails the reader.
class BitReader {
public:
    explicit BitReader(ByteView bytes) : next_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    bool ok() const { return ok_; }

    /// At least 56 bits held, unless the stream ends first.
    void refill() {
        if (end_ - next_ >= 8) {
            // The whole word is merged, but only the bytes that fit whole are counted. With 10
            // bits held, `next_` moves (63 - 10) >> 3 = 6 bytes and the count becomes 10 | 56 =
            // 58. Part of the seventh byte then lies above the count; the next refill merges the
            // same bits at the same place, which changes nothing.
            std::uint64_t word = 0;
            for (int i = 7; i >= 0; --i) word = word << 8 | next_[i];
            held_ |= word << count_;
            next_ += (63 - count_) >> 3;
            count_ |= 56;
            return;
        }
        while (count_ <= 56 && next_ < end_) {
            held_ |= static_cast<std::uint64_t>(*next_++) << count_;
            count_ += 8;
        }
    }

    /// The next bits without taking them; those the stream lacks are zeros.
    std::uint32_t peek(int count) const {
        return static_cast<std::uint32_t>(held_ & ((std::uint64_t{1} << count) - 1));
    }

    void drop(int count) {
        if (count > count_) {
            ok_ = false;
            count = count_;
        }
        held_ >>= count;
        count_ -= count;
    }

    std::uint32_t take(int count) {
        if (count_ < count) refill();
        const std::uint32_t value = peek(count);
        drop(count);
        return value;
    }

    int held() const { return count_; }

    /// Gives back the whole bytes read ahead, after dropping the bits to the next byte boundary, and so hands the
    /// rest of the stream over as bytes.
    ByteView restAtByteBoundary() {
        drop(count_ % 8);
        // The counted bits are whole bytes by now, so `next_` steps back over just those: 58 bits
        // held lose 2, and 56 / 8 gives back 7 bytes.
        next_ -= count_ / 8;
        // Cleared because a refill may have left bits above the count, which would mix with the
        // bytes read after a stored block.
        held_ = 0;
        count_ = 0;
        return {next_, static_cast<std::size_t>(end_ - next_)};
    }

    void skipBytes(std::size_t count) { next_ += count; }

private:
    const std::uint8_t* next_;
    const std::uint8_t* end_;
    std::uint64_t held_ = 0;
    int count_ = 0;
    bool ok_ = true;
};

/// A canonical prefix code, from the lengths of its symbols' codes.
class PrefixCode {
public:
    /// False unless the lengths make a complete code.
    bool build(const std::uint8_t* lengths, int symbols) {
        // The arrays have room for lengths up to 15 and for 288 symbols.
        counts_.fill(0);
        for (int symbol = 0; symbol < symbols; ++symbol) ++counts_[lengths[symbol]];
        counts_[0] = 0;
        // `left` is the number of codes still free at each length. Lengths 1, 2, 2 take it from 1
        // to 1 and then to 0, which is complete. Below zero there are more symbols than codes;
        // above zero at the end, some bits would mean nothing.
        int left = 1;
        for (int length = 1; length <= kLongestCode; ++length) {
            left = (left << 1) - counts_[length];
            if (left < 0) return false;
        }
        if (left != 0) return false;

        // A counting sort: `offsets` holds where each length begins in `sorted_`, so symbols end
        // up by length and, within one length, in rising order, which is the order of their codes.
        std::array<std::uint16_t, kLongestCode + 2> offsets{};
        for (int length = 1; length <= kLongestCode; ++length) offsets[length + 1] = offsets[length] + counts_[length];
        for (int symbol = 0; symbol < symbols; ++symbol) {
            if (lengths[symbol] != 0) sorted_[offsets[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);
        }

        fast_.fill(0);
        std::uint32_t code = 0;
        int index = 0;
        for (int length = 1; length <= kFastBits; ++length) {
            for (int i = 0; i < counts_[length]; ++i, ++code, ++index) {
                // The stream sends a code's bits from its highest, and the reader holds the first bit lowest.
                std::uint32_t reversed = 0;
                for (int bit = 0; bit < length; ++bit) reversed |= ((code >> bit) & 1U) << (length - 1 - bit);
                const auto entry = static_cast<std::uint16_t>(sorted_[index] << 4 | length);
                // An entry goes into every slot whose low bits are the code, whatever follows it:
                // a 3-bit code fills every eighth slot, 128 of 1024. Its length is never zero, so
                // a slot of zero means a code longer than `kFastBits`.
                for (std::uint32_t slot = reversed; slot < fast_.size(); slot += 1U << length) fast_[slot] = entry;
            }
            code <<= 1;
        }
        return true;
    }

    /// The next symbol, or -1 where the stream ends first.
    int decode(BitReader& in) const {
        // Fifteen bits are enough for the longest code. Near the end fewer may be held; the lookup
        // then sees zeros, and `drop` fails if the code found needs more bits than there were.
        if (in.held() < kLongestCode) in.refill();
        const std::uint16_t entry = fast_[in.peek(kFastBits)];
        if (entry != 0) {
            in.drop(entry & 0xF);
            return in.ok() ? entry >> 4 : -1;
        }
        return decodeLong(in);
    }

private:
    // Walks up the lengths, with `first` the first code of the current length and `index` its
    // place in `sorted_`. For lengths 1, 2, 2 and the bits 1, 1: code 1 is not below count 1, so
    // `index` becomes 1 and `first` 2; then code 3 is 1 past `first`, which gives `sorted_[2]`.
    int decodeLong(BitReader& in) const {
        const std::uint32_t bits = in.peek(kLongestCode);
        int code = 0;
        int first = 0;
        int index = 0;
        for (int length = 1; length <= kLongestCode; ++length) {
            code |= static_cast<int>((bits >> (length - 1)) & 1U);
            const int count = counts_[length];
            if (code - first < count) {
                in.drop(length);
                return in.ok() ? sorted_[index + code - first] : -1;
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return -1;
    }

    std::array<std::uint16_t, kLongestCode + 1> counts_{};
    std::array<std::uint16_t, 288> sorted_{};
    std::array<std::uint16_t, 1U << kFastBits> fast_{};
};

/// The output as it is written, with room to copy a few bytes past where it ends.
struct Output {
    std::uint8_t* start;
    std::uint8_t* next;
    std::uint8_t* end;
};

bool copyMatch(Output& out, std::size_t length, std::size_t distance) {
    if (distance > static_cast<std::size_t>(out.next - out.start)) return false;
    // `out.end` leaves out the slack, so the match itself must fit the output; only the rounding
    // up to a whole group goes past it, by at most 15 bytes.
    if (length > static_cast<std::size_t>(out.end - out.next)) return false;
    std::uint8_t* to = out.next;
    const std::uint8_t* from = to - distance;
    out.next += length;
    if (distance == 1) {
        std::memset(to, *from, length);
    } else if (distance >= 16) {
        // A group at a time, each from bytes that are already written; the last may run past the match.
        for (std::size_t done = 0; done < length; done += 16) std::memcpy(to + done, from + done, 16);
    } else if (distance >= 8) {
        for (std::size_t done = 0; done < length; done += 8) std::memcpy(to + done, from + done, 8);
    } else {
        // Source and target would overlap within a group here, so the bytes go one by one and
        // repeat the pattern: distance 3 and length 7 after abc write abcabca.
        for (std::size_t done = 0; done < length; ++done) to[done] = from[done];
    }
    return true;
}

bool inflateCodes(BitReader& in, Output& out, const PrefixCode& literals, const PrefixCode& distances) {
    while (true) {
        const int symbol = literals.decode(in);
        if (symbol < 0) return false;
        if (symbol < kEndOfBlock) {
            if (out.next == out.end) return false;
            *out.next++ = static_cast<std::uint8_t>(symbol);
            continue;
        }
        if (symbol == kEndOfBlock) return true;
        const int lengthCode = symbol - kFirstLengthCode;
        if (lengthCode >= static_cast<int>(kLengthBase.size())) return false;
        // Symbol 266 has index 9: base 13 and one extra bit, so a length of 13 or 14.
        const std::size_t length = kLengthBase[lengthCode] + in.take(kLengthExtra[lengthCode]);
        const int distanceCode = distances.decode(in);
        if (distanceCode < 0 || distanceCode >= kDistanceCodes) return false;
        const std::size_t distance = kDistanceBase[distanceCode] + in.take(kDistanceExtra[distanceCode]);
        if (!in.ok() || !copyMatch(out, length, distance)) return false;
    }
}

bool inflateStored(BitReader& in, Output& out) {
    const ByteView rest = in.restAtByteBoundary();
    if (rest.size() < 4) return false;
    const std::size_t length = rest[0] | rest[1] << 8;
    const std::size_t complement = rest[2] | rest[3] << 8;
    // The length comes twice, the second time with its bits inverted: 5 is stored as 05 00 FA FF,
    // and 0x0005 ^ 0xFFFA is 0xFFFF. The subtraction cannot wrap, since at least four bytes are
    // there.
    if ((length ^ complement) != 0xFFFF || length > rest.size() - 4) return false;
    if (length > static_cast<std::size_t>(out.end - out.next)) return false;
    std::memcpy(out.next, rest.data() + 4, length);
    out.next += length;
    in.skipBytes(4 + length);
    return true;
}

bool buildFixedCodes(PrefixCode& literals, PrefixCode& distances) {
    constexpr int kFixedLiterals = 288;
    constexpr int kFixedDistances = 32;
    std::array<std::uint8_t, kFixedLiterals> lengths{};
    for (int symbol = 0; symbol < kFixedLiterals; ++symbol) {
        // Symbols that `inflateCodes` refuses get lengths too, because `build` accepts complete
        // codes only: 24 codes of 7 bits, 152 of 8 and 112 of 9 fill the code exactly, as do 32
        // distances of 5 bits.
        lengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
    }
    std::array<std::uint8_t, kFixedDistances> distanceLengths{};
    distanceLengths.fill(5);
    return literals.build(lengths.data(), kFixedLiterals) && distances.build(distanceLengths.data(), kFixedDistances);
}

bool readDynamicCodes(BitReader& in, PrefixCode& literals, PrefixCode& distances) {
    const int literalCount = static_cast<int>(in.take(5)) + kFirstLengthCode;
    const int distanceCount = static_cast<int>(in.take(5)) + 1;
    const int codeLengthCount = static_cast<int>(in.take(4)) + 4;
    if (!in.ok() || literalCount > kLengthCodes || distanceCount > kDistanceCodes) return false;

    std::array<std::uint8_t, kCodeLengthCodes> codeLengthLengths{};
    for (int i = 0; i < codeLengthCount; ++i) {
        codeLengthLengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(in.take(3));
    }
    PrefixCode codeLengths;
    if (!in.ok() || !codeLengths.build(codeLengthLengths.data(), kCodeLengthCodes)) return false;

    constexpr int kRepeatPrevious = 16;
    constexpr int kRepeatZero = 17;
    // The lengths of both codes run on in one array, because a repeat may start among the literals
    // and end among the distances.
    std::array<std::uint8_t, kLengthCodes + kDistanceCodes> lengths{};
    const int total = literalCount + distanceCount;
    int filled = 0;
    while (filled < total) {
        const int symbol = codeLengths.decode(in);
        if (symbol < 0) return false;
        if (symbol < kRepeatPrevious) {
            lengths[filled++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        std::uint8_t repeated = 0;
        int count = 0;
        if (symbol == kRepeatPrevious) {
            if (filled == 0) return false;
            repeated = lengths[filled - 1];
            count = 3 + static_cast<int>(in.take(2));
        } else if (symbol == kRepeatZero) {
            count = 3 + static_cast<int>(in.take(3));
        } else {
            count = 11 + static_cast<int>(in.take(7));
        }
        if (!in.ok() || count > total - filled) return false;
        for (int i = 0; i < count; ++i) lengths[filled++] = repeated;
    }
    // Without a code for the end of the block, `inflateCodes` could stop only by failing.
    if (lengths[kEndOfBlock] == 0) return false;
    return literals.build(lengths.data(), literalCount) &&
           distances.build(lengths.data() + literalCount, distanceCount);
}

bool readZlibHeader(ByteView stream) {
    constexpr int kDeflate = 8;
    constexpr int kLargestWindow = 7;
    constexpr int kPresetDictionary = 0x20;
    if (stream.size() < 2) return false;
    const int method = stream[0];
    const int flags = stream[1];
    // The bytes 78 9C pass: 0x789C is 30876, or 31 times 996, the low half of 78 is 8, the high
    // half is 7, and bit 0x20 of 9C is clear.
    return (method << 8 | flags) % 31 == 0 && (method & 0xF) == kDeflate && method >> 4 <= kLargestWindow &&
           (flags & kPresetDictionary) == 0;
}

}  // namespace

bool inflateZlib(ByteView stream, std::span<std::uint8_t> out) {
    if (!readZlibHeader(stream)) return false;
    BitReader in(stream.subspan(2));
    Output output{out.data(), out.data(), out.data() + out.size()};
    PrefixCode literals;
    PrefixCode distances;
    bool last = false;
    while (!last) {
        last = in.take(1) != 0;
        const std::uint32_t type = in.take(2);
        if (!in.ok()) return false;
        bool inflated = false;
        switch (type) {
            case 0: inflated = inflateStored(in, output); break;
            case 1:
                inflated = buildFixedCodes(literals, distances) && inflateCodes(in, output, literals, distances);
                break;
            case 2:
                inflated = readDynamicCodes(in, literals, distances) && inflateCodes(in, output, literals, distances);
                break;
            default: return false;
        }
        if (!inflated || !in.ok()) return false;
    }
    constexpr std::size_t kChecksumBytes = 4;
    // The output must be exactly full. The bytes read ahead are given back before the rest is
    // measured, since they may include the checksum's.
    return output.next == output.end && in.restAtByteBoundary().size() >= kChecksumBytes;
}

}  // namespace kestrel::gfx
