#include "gfx/png_unfilter.h"

#include <array>
#include <cstdlib>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "gfx/image.h"

namespace kestrel::gfx {
namespace {

constexpr std::uint8_t kOpaque = 0xFF;

int paethPredictor(int left, int up, int upLeft) {
    const int toLeft = std::abs(up - upLeft);
    const int toUp = std::abs(left - upLeft);
    const int toUpLeft = std::abs(left + up - 2 * upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

template <PngFilter filter>
int predictionOf(int left, int up, int upLeft) {
    if constexpr (filter == PngFilter::kSub) return left;
    if constexpr (filter == PngFilter::kUp) return up;
    if constexpr (filter == PngFilter::kAverage) return (left + up) / 2;
    if constexpr (filter == PngFilter::kPaeth) return paethPredictor(left, up, upLeft);
    return 0;
}

/// A byte at a time, each channel from the same channel of its neighbours.
template <PngFilter filter>
void unfilterBytes(const FilteredRow& row, const std::uint8_t* above, std::uint8_t* out) {
    const int stored = row.storedBytes;
    std::array<std::uint8_t, kBytesPerPixel> pixel{};
    for (int x = 0; x < row.width; ++x) {
        const std::uint8_t* in = row.bytes + static_cast<std::ptrdiff_t>(x) * stored;
        std::uint8_t* to = out + static_cast<std::ptrdiff_t>(x) * kBytesPerPixel;
        const std::uint8_t* up = above + static_cast<std::ptrdiff_t>(x) * kBytesPerPixel;
        // The output may lie over this very pixel's stored bytes.
        std::memcpy(pixel.data(), in, static_cast<std::size_t>(stored));
        for (int channel = 0; channel < stored; ++channel) {
            const int left = x > 0 ? to[channel - kBytesPerPixel] : 0;
            const int upLeft = x > 0 ? up[channel - kBytesPerPixel] : 0;
            to[channel] = static_cast<std::uint8_t>(pixel[channel] + predictionOf<filter>(left, up[channel], upLeft));
        }
        if (stored < kBytesPerPixel) to[kBytesPerPixel - 1] = kOpaque;
    }
}

#ifdef __SSE2__

// A pixel lives in the low lanes of a register, a word a byte, so that sums have room; the words' high bytes stay
// zero, so adding them as bytes gives the sum modulo 256.

[[gnu::always_inline]] inline __m128i loadPixel(const std::uint8_t* bytes) {
    std::int32_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(word), _mm_setzero_si128());
}

void storePixel(std::uint8_t* bytes, __m128i pixel, __m128i alpha) {
    const std::int32_t word = _mm_cvtsi128_si32(_mm_or_si128(_mm_packus_epi16(pixel, pixel), alpha));
    std::memcpy(bytes, &word, sizeof word);
}

[[gnu::always_inline]] inline __m128i distance(__m128i a, __m128i b) {
    return _mm_sub_epi16(_mm_max_epi16(a, b), _mm_min_epi16(a, b));
}

[[gnu::always_inline]] inline __m128i paethStep(__m128i left, __m128i stored, __m128i up, __m128i upLeft) {
    // The distances of left + up - upLeft from each neighbour, written so that only two steps wait on the left
    // pixel, which the pixel before has only just given.
    const __m128i toLeft = distance(up, upLeft);
    const __m128i mirroredUp = _mm_sub_epi16(_mm_add_epi16(upLeft, upLeft), up);
    const __m128i toUp = distance(left, upLeft);
    const __m128i toUpLeft = distance(left, mirroredUp);
    const __m128i notLeft = _mm_or_si128(_mm_cmpgt_epi16(toLeft, toUp), _mm_cmpgt_epi16(toLeft, toUpLeft));
    const __m128i upOrUpLeft =
        _mm_xor_si128(upLeft, _mm_andnot_si128(_mm_cmpgt_epi16(toUp, toUpLeft), _mm_xor_si128(up, upLeft)));
    const __m128i prediction = _mm_or_si128(_mm_and_si128(notLeft, upOrUpLeft), _mm_andnot_si128(notLeft, left));
    return _mm_add_epi8(stored, prediction);
}

/// The row's pixels one by one, each from the one before it. `step` takes the left pixel, the stored one and those
/// above and above-left, and gives the pixel.
template <typename Step>
void unfilterEachPixel(const FilteredRow& row, const std::uint8_t* above, std::uint8_t* out, Step step) {
    // A row of three bytes a pixel loads a byte of the next pixel in the alpha lane; the store replaces it.
    const __m128i alpha =
        _mm_cvtsi32_si128(row.storedBytes == kBytesPerPixel ? 0 : static_cast<std::int32_t>(0xFF000000U));
    __m128i left = _mm_setzero_si128();
    __m128i upLeft = _mm_setzero_si128();
    const std::uint8_t* in = row.bytes;
    for (int x = 0; x < row.width; ++x, in += row.storedBytes, above += kBytesPerPixel, out += kBytesPerPixel) {
        const __m128i up = loadPixel(above);
        left = step(left, loadPixel(in), up, upLeft);
        upLeft = up;
        storePixel(out, left, alpha);
    }
}

/// A pixel of the upper row in the low half of a register and one of the lower row in the high half.
[[gnu::always_inline]] inline __m128i pairOf(__m128i upper, __m128i lower) {
    return _mm_unpacklo_epi64(upper, lower);
}

/// The lower row runs two pixels behind the upper one, so that the pixel above each of its pixels was made two steps
/// before, and the pixels of both rows wait only on their left neighbours, side by side.
template <int stored>
void unfilterPaethPair(const FilteredRow& upper, const FilteredRow& lower, const std::uint8_t* above,
                       std::uint8_t* upperOut, std::uint8_t* lowerOut) {
    constexpr int kLag = 2;
    const int width = upper.width;
    const std::uint8_t* const upperIn = upper.bytes;
    const std::uint8_t* const lowerIn = lower.bytes;
    // The lower row's pixel above is the upper row's pixel of two steps before, still in the low half of a register.
    __m128i left = _mm_setzero_si128();
    __m128i twoBack = _mm_setzero_si128();
    __m128i upLeft = _mm_setzero_si128();
    const auto step = [&](int x, __m128i storedPair, __m128i upperUp) {
        const __m128i upPair = _mm_unpacklo_epi64(upperUp, twoBack);
        twoBack = left;
        left = paethStep(left, storedPair, upPair, upLeft);
        upLeft = upPair;
        __m128i bytes = _mm_packus_epi16(left, left);
        if constexpr (stored < kBytesPerPixel) {
            bytes = _mm_or_si128(bytes, _mm_set1_epi32(static_cast<int>(0xFF000000U)));
        }
        if (x < width) {
            const std::int32_t word = _mm_cvtsi128_si32(bytes);
            std::memcpy(upperOut + static_cast<std::ptrdiff_t>(x) * kBytesPerPixel, &word, sizeof word);
        }
        if (x >= kLag) {
            const std::int32_t word = _mm_cvtsi128_si32(_mm_srli_si128(bytes, 4));
            std::memcpy(lowerOut + static_cast<std::ptrdiff_t>(x - kLag) * kBytesPerPixel, &word, sizeof word);
        }
    };
    // Lanes of a row that has not started or has ended take zeros, which keep a row that has not started at zero.
    const auto edgeStep = [&](int x) {
        __m128i upperStored = _mm_setzero_si128();
        __m128i upperUp = _mm_setzero_si128();
        __m128i lowerStored = _mm_setzero_si128();
        if (x < width) {
            upperStored = loadPixel(upperIn + static_cast<std::ptrdiff_t>(x) * stored);
            upperUp = loadPixel(above + static_cast<std::ptrdiff_t>(x) * kBytesPerPixel);
        }
        if (x >= kLag) lowerStored = loadPixel(lowerIn + static_cast<std::ptrdiff_t>(x - kLag) * stored);
        step(x, pairOf(upperStored, lowerStored), upperUp);
    };
    int x = 0;
    for (; x < kLag; ++x) edgeStep(x);
    for (; x < width; ++x) {
        const __m128i storedPair = pairOf(loadPixel(upperIn + static_cast<std::ptrdiff_t>(x) * stored),
                                          loadPixel(lowerIn + static_cast<std::ptrdiff_t>(x - kLag) * stored));
        step(x, storedPair, loadPixel(above + static_cast<std::ptrdiff_t>(x) * kBytesPerPixel));
    }
    for (; x < width + kLag; ++x) edgeStep(x);
}

/// Four pixels at a time while whole groups remain; the loads of a group come before its store, so the output may
/// lie over the stored bytes.
void unfilterUpRgba(const FilteredRow& row, const std::uint8_t* above, std::uint8_t* out) {
    constexpr int kGroup = 16;
    const int bytes = row.width * kBytesPerPixel;
    int done = 0;
    for (; done + kGroup <= bytes; done += kGroup) {
        const __m128i stored = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.bytes + done));
        const __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + done));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), _mm_add_epi8(stored, up));
    }
    for (; done < bytes; ++done) out[done] = static_cast<std::uint8_t>(row.bytes[done] + above[done]);
}

#endif

}  // namespace

void unfilterRowPlain(const FilteredRow& row, const std::uint8_t* above, std::uint8_t* out) {
    switch (row.filter) {
        case PngFilter::kNone: return unfilterBytes<PngFilter::kNone>(row, above, out);
        case PngFilter::kSub: return unfilterBytes<PngFilter::kSub>(row, above, out);
        case PngFilter::kUp: return unfilterBytes<PngFilter::kUp>(row, above, out);
        case PngFilter::kAverage: return unfilterBytes<PngFilter::kAverage>(row, above, out);
        case PngFilter::kPaeth: return unfilterBytes<PngFilter::kPaeth>(row, above, out);
    }
}

void unfilterRow(const FilteredRow& row, const std::uint8_t* above, std::uint8_t* out) {
#ifdef __SSE2__
    const bool rgba = row.storedBytes == kBytesPerPixel;
    switch (row.filter) {
        case PngFilter::kNone:
            if (rgba) {
                std::memmove(out, row.bytes, static_cast<std::size_t>(row.width) * kBytesPerPixel);
                return;
            }
            return unfilterEachPixel(row, above, out, [](__m128i, __m128i stored, __m128i, __m128i) { return stored; });
        case PngFilter::kSub:
            return unfilterEachPixel(row, above, out, [](__m128i left, __m128i stored, __m128i, __m128i) {
                return _mm_add_epi8(stored, left);
            });
        case PngFilter::kUp:
            if (rgba) return unfilterUpRgba(row, above, out);
            return unfilterEachPixel(
                row, above, out, [](__m128i, __m128i stored, __m128i up, __m128i) { return _mm_add_epi8(stored, up); });
        case PngFilter::kAverage:
            return unfilterEachPixel(row, above, out, [](__m128i left, __m128i stored, __m128i up, __m128i) {
                return _mm_add_epi8(stored, _mm_srli_epi16(_mm_add_epi16(left, up), 1));
            });
        case PngFilter::kPaeth: return unfilterEachPixel(row, above, out, paethStep);
    }
#else
    unfilterRowPlain(row, above, out);
#endif
}

bool unfiltersWithVectors() {
#ifdef __SSE2__
    return true;
#else
    return false;
#endif
}

bool pairsWell(const FilteredRow& upper, const FilteredRow& lower) {
    return unfiltersWithVectors() && upper.filter == PngFilter::kPaeth && lower.filter == PngFilter::kPaeth;
}

void unfilterRowPair(const FilteredRow& upper, const FilteredRow& lower, const std::uint8_t* above,
                     std::uint8_t* upperOut, std::uint8_t* lowerOut) {
#ifdef __SSE2__
    if (pairsWell(upper, lower)) {
        if (upper.storedBytes == kBytesPerPixel) {
            return unfilterPaethPair<kBytesPerPixel>(upper, lower, above, upperOut, lowerOut);
        }
        return unfilterPaethPair<3>(upper, lower, above, upperOut, lowerOut);
    }
#endif
    unfilterRow(upper, above, upperOut);
    unfilterRow(lower, upperOut, lowerOut);
}

}  // namespace kestrel::gfx
