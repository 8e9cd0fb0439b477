/*
 * Holds the truecolour PNG decoder and its row unfiltering to two yardsticks: stb for whole files,
 * and the plain unfilter for single rows and pairs of rows. Most tests write a small picture,
 * damage or rebuild its bytes at places found through chunksOf, and pass the result to
 * expectSameAsStb. Where a file must be taken or refused by the truecolour decoder itself,
 * decodeTruecolourPng is called directly, since agreement between decodePixels and stb would not
 * show which decoder did the work. Random pictures and rows come from fixed seeds, so a failure
 * can be repeated.
 */
#include "gfx/png_decoder.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "base/files.h"
#include "gfx/png_unfilter.h"
#include "support/base/project_paths.h"
#include "support/gfx/images.h"
#include "support/gfx/png_writer.h"

namespace kestrel::test {
namespace {

using Filters = std::vector<std::uint8_t>;

/// Both decoders give the same pixels, or both refuse the file.
void expectSameAsStb(const Bytes& file, const std::string& what) {
    const gfx::DecodedImage ours = gfx::decodePixels(file);
    const gfx::DecodedImage theirs = gfx::decodeWithStb(file);
    // Agreement on refusal is a pass as well, so the sizes and pixels are compared only when both
    // decoders gave an image. A failed assertion leaves this helper only; the calling test goes on
    // to its next case.
    ASSERT_EQ(static_cast<bool>(ours), static_cast<bool>(theirs)) << what;
    if (!theirs) return;
    ASSERT_EQ(ours.width, theirs.width) << what;
    ASSERT_EQ(ours.height, theirs.height) << what;
    ASSERT_TRUE(std::ranges::equal(ours.pixels(), theirs.pixels())) << what;
}

std::string nameOf(const PngPicture& picture, int levels) {
    std::string name = std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                       (picture.alpha ? " rgba" : " rgb") + " levels " + std::to_string(levels) + " filters";
    for (const std::uint8_t filter : picture.filters) name += " " + std::to_string(filter);
    return name;
}

TEST(TruecolourPng, DecodesEveryFilterAsTheGeneralDecoderDoes) {
    // Each filter alone first, then mixed runs in which a row follows one with another filter,
    // because up, average and Paeth read the row above.
    const Filters filterRuns[] = {{0}, {1}, {2}, {3}, {4}, {4, 4, 2, 4, 1, 4, 3, 0}, {3, 1, 4, 0, 2}};
    // The widths lie on both sides of 4, 8, 16 and 32, so rows end at different places within a
    // block of pixels.
    const int widths[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 47};
    std::uint32_t seed = 1;
    for (const bool alpha : {true, false}) {
        for (const int width : widths) {
            for (const Filters& filters : filterRuns) {
                for (const int levels : {256, 3}) {
                    // The seed moves on with every picture, so no two of them share one, while the
                    // fixed loop order gives a picture the same seed in each run.
                    const PngPicture picture = randomPicture(width, 9, alpha, filters, seed++, levels);
                    const Bytes file = writePng(picture);
                    const std::string what = nameOf(picture, levels);
                    // The general decoder is the yardstick only where this one takes the file at all.
                    ASSERT_TRUE(gfx::decodeTruecolourPng(file)) << what;
                    expectSameAsStb(file, what);
                }
            }
        }
    }
}

TEST(TruecolourPng, DecodesTheSamplesLargestPicturesAsTheGeneralDecoderDoes) {
    for (const char* path : {"samples/orv2/image/title.png", "samples/zephyr/images/menu_back.png",
                             "samples/orv1/image/fac_wheel.png", "samples/orv3/characters/captain.png"}) {
        const std::optional<Bytes> file = readWholeFile(sourcePath(path));
        ASSERT_TRUE(file) << path;
        ASSERT_TRUE(gfx::decodeTruecolourPng(*file)) << path;
        expectSameAsStb(*file, path);
    }
}

TEST(TruecolourPng, LeavesWhatItDoesNotDecodeToTheGeneralDecoderWithTheSameOutcome) {
    const PngPicture picture = randomPicture(13, 6, true, {4, 1, 2, 3, 0, 4}, 7);
    // A row takes 1 + 13 * 4 = 53 bytes, and six rows 318. That is more than one block and one
    // chunk hold, so the data spans several of both and chunks.at(2) is still a data chunk.
    const Bytes good = writePng(picture, {.dataChunkSize = 100, .blockSize = 90});
    const std::vector<ChunkPlace> chunks = chunksOf(good);
    ASSERT_EQ(chunks.front().type, "IHDR");
    // A chunk is four bytes of length, four of name, its data and four of checksum, and offset is
    // where the length starts. Hence + 8 reaches the data, + 4 the name, and + 3 the lowest byte
    // of the length.
    const std::size_t header = chunks.front().offset + 8;
    const std::size_t data = chunks.at(1).offset + 8;
    const std::size_t end = chunks.back().offset;

    struct Damage {
        std::string what;
        std::size_t at;
        std::uint8_t value;
    };
    // Header data holds width at 0, height at 4, then depth, colour type, compression, filtering
    // and interlacing at 8 to 12, with the checksum at 13. In the first data chunk two bytes of
    // zlib header and five of stored block header come before the first row, so data + 3 is in the
    // block's length and data + 7 is the row's filter. The four bytes before the end chunk are a
    // checksum, which makes end - 5 the last byte of the Adler sum.
    const Damage damages[] = {
        {"signature", 1, 'Q'},
        {"width 0", header + 3, 0},
        {"depth 16", header + 8, 16},
        {"grey", header + 9, 0},
        {"palette", header + 9, 3},
        {"grey and alpha", header + 9, 4},
        {"compression", header + 10, 1},
        {"filtering", header + 11, 1},
        {"interlaced", header + 12, 1},
        {"header checksum", header + 13, 0xEE},
        {"zlib method", data, 0x79},
        {"zlib preset dictionary", data + 1, 0x21},
        {"a filter of 5", data + 7, 5},
        {"a stored block's length", data + 3, 0xEE},
        {"data checksum", chunks.at(1).offset + 8 + chunks.at(1).length, 0xEE},
        {"adler", end - 5, 0xEE},
        {"end name", end + 4, 'X'},
        {"a data chunk's name", chunks.at(2).offset + 4, 'i'},
        {"a data chunk's length", chunks.at(2).offset + 3, 0xFF},
    };
    for (const Damage& damage : damages) {
        // A fresh copy for each entry, so that one damage at a time is judged.
        Bytes file = good;
        file.at(damage.at) = damage.value;
        expectSameAsStb(file, damage.what);
    }
    // Includes the empty file and, at the last step, the undamaged one.
    for (std::size_t length = 0; length <= good.size(); ++length) {
        expectSameAsStb(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)),
                        "cut to " + std::to_string(length));
    }

    // Chunks between the header and the data: skippable ones, the transparent colour, a palette, an unknown one.
    for (const std::string_view type : {"tEXt", "tRNS", "PLTE", "gAMA", "QQQQ", "iCCP", "sRGB", "CgBI"}) {
        // Six bytes suit both kinds that have a fixed layout: two palette entries of three bytes,
        // or a transparent colour of three 16-bit samples.
        expectSameAsStb(writePng(picture, {.beforeData = {{type, Bytes{0, 0, 1, 0, 0, 2}}}}), std::string(type));
    }
    // A chunk splitting the data, and data chunks and others after the end.
    Bytes split = good;
    // A complete chunk with one byte of text and a checksum of zeros. Placed before the second
    // data chunk, it breaks the run of data chunks.
    const Bytes text{0, 0, 0, 1, 't', 'E', 'X', 't', 'x', 0, 0, 0, 0};
    split.insert(split.begin() + static_cast<std::ptrdiff_t>(chunks.at(2).offset), text.begin(), text.end());
    expectSameAsStb(split, "data split by text");
    Bytes trailing = good;
    // Copies everything from the first data chunk up to the end chunk and puts it behind the end
    // chunk.
    trailing.insert(trailing.end(), good.begin() + static_cast<std::ptrdiff_t>(chunks.at(1).offset),
                    good.begin() + static_cast<std::ptrdiff_t>(end));
    expectSameAsStb(trailing, "data after the end");
}

TEST(PngFiles, WhoseDataRunsPastTheirEndAreRefusedBeforeAnyDecoderTakesMemoryForIt) {
    const Bytes good = writePng(randomPicture(4, 4, false, {1}, 11));
    const ChunkPlace data = chunksOf(good).at(1);
    ASSERT_EQ(data.type, "IDAT");
    EXPECT_FALSE(gfx::pngDataRunsPastTheEnd(good));
    for (const std::uint32_t claimed : {1U << 20, 0x40000000U}) {
        Bytes file = good;
        // Lengths are stored highest byte first: 1 << 20 becomes 0, 0x10, 0, 0.
        for (int i = 0; i < 4; ++i) file.at(data.offset + i) = static_cast<std::uint8_t>(claimed >> (24 - 8 * i));
        EXPECT_TRUE(gfx::pngDataRunsPastTheEnd(file)) << claimed;
        EXPECT_FALSE(gfx::decodePixels(file)) << claimed;
        // The claim of a gigabyte is not passed to stb directly, because stb would take memory for
        // it before failing.
        if (claimed > 1U << 20) continue;
        // stb refuses it too, after taking the memory.
        int width = 0;
        int height = 0;
        int channels = 0;
        stbi_uc* pixels =
            stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels, 4);
        EXPECT_EQ(pixels, nullptr);
        stbi_image_free(pixels);
    }
    // Only data chunks, and only before the end chunk.
    Bytes longHeader = good;
    // The header now claims 255 bytes, which also runs past the end of this small file, but it is
    // not a data chunk.
    longHeader.at(chunksOf(good).front().offset + 3) = 0xFF;
    EXPECT_FALSE(gfx::pngDataRunsPastTheEnd(longHeader));
    Bytes afterTheEnd = good;
    // Only a length of a gigabyte and a name, with no data behind them. The scan has to stop at
    // the end chunk before it gets here.
    afterTheEnd.insert(afterTheEnd.end(), {0x40, 0, 0, 0, 'I', 'D', 'A', 'T'});
    EXPECT_FALSE(gfx::pngDataRunsPastTheEnd(afterTheEnd));
    expectSameAsStb(afterTheEnd, "data after the end chunk");
}

TEST(TruecolourPng, RefusesSizesThatItsRowsCannotHold) {
    // A tiny stream that claims a huge picture, and sides beyond the general decoder's limit.
    const std::pair<int, int> sizes[] = {{1 << 14, 1 << 14}, {(1 << 24) + 1, 1}, {1, (1 << 24) + 1}};
    for (const auto& [width, height] : sizes) {
        // The one-pixel picture supplies a well-formed file; only the sides in its header are
        // overwritten, so the data stays far too short for them. 1 << 14 squared at four bytes a
        // pixel is exactly 1 << 30 bytes.
        PngPicture picture = randomPicture(1, 1, true, {0}, 3);
        Bytes file = writePng(picture);
        const std::size_t header = chunksOf(file).front().offset + 8;
        for (int i = 0; i < 4; ++i) {
            file.at(header + i) = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (24 - 8 * i));
            file.at(header + 4 + i) = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (24 - 8 * i));
        }
        EXPECT_FALSE(gfx::decodeTruecolourPng(file)) << width << "x" << height;
        expectSameAsStb(file, std::to_string(width) + "x" + std::to_string(height));
    }
}

/// A zlib stream that inflates to `count` zeros, a literal and then matches of 258 bytes one back in one block of
/// fixed codes, so that a picture of a gigabyte takes a few megabytes.
Bytes zlibZeros(std::size_t count) {
    Bytes stream{0x78, 0x01};
    std::uint64_t held = 0;
    int bits = 0;
    // Collects bits from the lowest up and sends each full byte. Fewer than eight bits stay held
    // between calls, so even a put of 13 fits easily.
    const auto put = [&](std::uint32_t value, int length) {
        held |= static_cast<std::uint64_t>(value) << bits;
        for (bits += length; bits >= 8; bits -= 8, held >>= 8) stream.push_back(static_cast<std::uint8_t>(held));
    };
    // Fixed codes, their bits in the order the stream sends them: a literal zero, and a length of 258 with a distance
    // of 1.
    constexpr std::uint32_t kLiteralZero = 0x0C;
    constexpr std::uint32_t kZeroRun = 0xA3;
    constexpr std::size_t kRun = 258;
    // The lowest bit marks the last block, and the two above it, 01, choose fixed codes.
    put(0b011, 3);
    std::size_t made = 0;
    // A match copies earlier output, so one literal has to come before the first run.
    if (count > 0) {
        put(kLiteralZero, 8);
        made = 1;
    }
    // made never passes count, so the unsigned difference cannot wrap. For 600 zeros: one literal,
    // two runs up to 517, then 83 literals.
    for (; count - made >= kRun; made += kRun) put(kZeroRun, 13);
    for (; made < count; ++made) put(kLiteralZero, 8);
    // The end of the block is seven zero bits; the rest of the last byte is then padded, as the
    // checksum starts on a whole byte.
    put(0, 7);
    if (bits > 0) put(0, 8 - bits);
    // Over zeros the low half of the Adler sum stays 1, and the high half gains 1 per byte, modulo
    // 65521. For 600 zeros this gives 0x02580001.
    const auto adler = static_cast<std::uint32_t>(count % 65521) << 16 | 1U;
    for (int shift = 24; shift >= 0; shift -= 8) stream.push_back(static_cast<std::uint8_t>(adler >> shift));
    return stream;
}

TEST(TruecolourPng, RefusesPicturesTooLargeForTheGeneralDecoderAsItDoes) {
    // The general decoder takes a gigabyte of stored pixels and no more, whatever their rows hold.
    struct Size {
        int width;
        int height;
        bool alpha;
        // Whether stb accepts the size when asked about the header alone.
        bool taken;
    };
    // The limit is 1 << 30 = 1073741824 bytes. 16384 * 3 * 21845 is 1073725440 and fits; one more
    // row makes 1073774592 and does not. With alpha, 16384 rows would fill it exactly, so 16385 is
    // too many.
    const Size sizes[] = {{1 << 14, 21845, false, true}, {1 << 14, 21846, false, false}, {1 << 14, 16385, true, false}};
    const Bytes fewZeros = zlibZeros(600);
    // Filled with ones, so that the count of zeros below proves the stream wrote them. This checks
    // zlibZeros before the large files rely on it.
    std::vector<char> inflated(600, 1);
    ASSERT_EQ(stbi_zlib_decode_buffer(inflated.data(), 600, reinterpret_cast<const char*>(fewZeros.data()),
                                      static_cast<int>(fewZeros.size())),
              600);
    EXPECT_EQ(std::ranges::count(inflated, 0), 600);
    for (const Size& size : sizes) {
        const std::string what = std::to_string(size.width) + "x" + std::to_string(size.height);
        const Bytes small = writePng(randomPicture(1, 1, size.alpha, {0}, 3));
        const std::vector<ChunkPlace> chunks = chunksOf(small);
        // Keeps only the signature and the header chunk of the small picture; the data and end
        // chunks are built anew below.
        Bytes file(small.begin(), small.begin() + static_cast<std::ptrdiff_t>(chunks.at(1).offset));
        const std::size_t header = chunks.front().offset + 8;
        for (int i = 0; i < 4; ++i) {
            file.at(header + i) = static_cast<std::uint8_t>(static_cast<std::uint32_t>(size.width) >> (24 - 8 * i));
            file.at(header + 4 + i) =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(size.height) >> (24 - 8 * i));
        }
        // Each row has one filter byte before its pixels. As the stream is all zeros, that byte is
        // 0, no filtering, and the data is complete for the claimed size, so its length gives no
        // reason to refuse.
        const std::size_t stored = (static_cast<std::size_t>(size.width) * (size.alpha ? 4 : 3) + 1) * size.height;
        const Bytes stream = zlibZeros(stored);
        for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<std::uint8_t>(stream.size() >> shift));
        file.insert(file.end(), {'I', 'D', 'A', 'T'});
        file.insert(file.end(), stream.begin(), stream.end());
        // The first four zeros are the data chunk's checksum, the next four the length of the
        // empty end chunk.
        file.insert(file.end(), {0, 0, 0, 0, 0, 0, 0, 0, 'I', 'E', 'N', 'D', 0, 0, 0, 0});
        int width = 0;
        int height = 0;
        int channels = 0;
        ASSERT_EQ(stbi_info_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels) != 0,
                  size.taken)
            << what;
        // The size that fits is not decoded here; its pixels alone would take more than a
        // gigabyte.
        if (size.taken) continue;
        EXPECT_FALSE(gfx::decodeTruecolourPng(file)) << what;
        EXPECT_FALSE(gfx::decodePixels(file)) << what;
    }
}

TEST(PngUnfilter, GivesWhatItsPlainFormGivesAlsoOverItsOwnStoredBytes) {
    std::mt19937 random(5);
    // Draws int values and narrows them later, because the standard distribution is not defined
    // for byte types.
    std::uniform_int_distribution<int> byte(0, 255);
    for (const int stored : {3, 4}) {
        for (const int width : {1, 2, 3, 5, 8, 19}) {
            for (int filter = 0; filter < gfx::kPngFilterCount; ++filter) {
                const std::size_t pixelBytes = static_cast<std::size_t>(width) * 4;
                // The row above is already decoded, so it has four bytes a pixel even where the
                // stored row has three.
                Bytes above(pixelBytes);
                Bytes row(static_cast<std::size_t>(width) * stored + 8);
                for (std::uint8_t& value : above) value = static_cast<std::uint8_t>(byte(random));
                for (std::uint8_t& value : row) value = static_cast<std::uint8_t>(byte(random));
                // The stored bytes start one past the buffer's start, where a filter byte would
                // stand.
                const gfx::FilteredRow filtered{static_cast<gfx::PngFilter>(filter), row.data() + 1, width, stored};
                Bytes plain(pixelBytes);
                Bytes vector(pixelBytes);
                gfx::unfilterRowPlain(filtered, above.data(), plain.data());
                gfx::unfilterRow(filtered, above.data(), vector.data());
                const std::string what = std::to_string(stored) + " bytes, width " + std::to_string(width) +
                                         ", filter " + std::to_string(filter);
                EXPECT_EQ(vector, plain) << what;
                // With four stored bytes, pixel i is written to 4i up to 4i + 3 while the next one
                // is read from 4i + 5, so writing stays behind reading. With three, pixel 1 would
                // be written up to byte 7, where pixel 2 starts, so sharing the buffer would
                // destroy input.
                if (stored != 4) continue;
                // Written one byte before its own stored bytes, as a decode into one block does.
                Bytes shared = row;
                gfx::unfilterRow({filtered.filter, shared.data() + 1, width, stored}, above.data(), shared.data());
                // The shared buffer is longer than the decoded row, so only its first pixelBytes
                // are compared.
                EXPECT_TRUE(std::equal(plain.begin(), plain.end(), shared.begin())) << what << " in place";
            }
        }
    }
}

TEST(PngUnfilter, GivesForTwoRowsWhatItGivesForOneAfterTheOther) {
    std::mt19937 random(9);
    std::uniform_int_distribution<int> byte(0, 255);
    // Upper filter first, then lower: equal pairs, mixed ones, and one whose upper row is not
    // filtered at all.
    const std::pair<int, int> filterPairs[] = {{4, 4}, {4, 2}, {1, 4}, {3, 3}, {0, 4}};
    for (const int stored : {3, 4}) {
        for (const int width : {1, 2, 3, 4, 7, 16}) {
            for (const auto& [upperFilter, lowerFilter] : filterPairs) {
                const std::size_t pixelBytes = static_cast<std::size_t>(width) * 4;
                Bytes above(pixelBytes);
                Bytes upperRow(static_cast<std::size_t>(width) * stored + 4);
                Bytes lowerRow(upperRow.size());
                for (Bytes* bytes : {&above, &upperRow, &lowerRow}) {
                    for (std::uint8_t& value : *bytes) value = static_cast<std::uint8_t>(byte(random));
                }
                const gfx::FilteredRow upper{static_cast<gfx::PngFilter>(upperFilter), upperRow.data(), width, stored};
                const gfx::FilteredRow lower{static_cast<gfx::PngFilter>(lowerFilter), lowerRow.data(), width, stored};
                Bytes expected(2 * pixelBytes);
                gfx::unfilterRowPlain(upper, above.data(), expected.data());
                // The lower row is unfiltered against the upper one's result, so the upper row has
                // to be finished first. unfilterRowPair must keep to the same dependency within a
                // single call.
                gfx::unfilterRowPlain(lower, expected.data(), expected.data() + pixelBytes);
                Bytes paired(2 * pixelBytes);
                gfx::unfilterRowPair(upper, lower, above.data(), paired.data(), paired.data() + pixelBytes);
                EXPECT_EQ(paired, expected)
                    << stored << " bytes, width " << width << ", filters " << upperFilter << " and " << lowerFilter;
            }
        }
    }
}

}  // namespace
}  // namespace kestrel::test
