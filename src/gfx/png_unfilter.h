#pragma once

#include <cstdint>

namespace kestrel::gfx {

/// How a row of a PNG picture predicts each byte from its neighbours: the left pixel, the one above and the one above
/// and to the left. The stored byte is the difference from the prediction, modulo 256.
enum class PngFilter : std::uint8_t { kNone, kSub, kUp, kAverage, kPaeth };

inline constexpr int kPngFilterCount = 5;

/// One row of filtered 8-bit pixels, `storedBytes` each (3 for red, green and blue, 4 with alpha).
struct FilteredRow {
    PngFilter filter = PngFilter::kNone;
    const std::uint8_t* bytes = nullptr;
    int width = 0;
    int storedBytes = 4;
};

/// Whether `unfilterRow` has vector instructions on this processor. Without them it is no faster than the general
/// decoder's own unfiltering.
bool unfiltersWithVectors();

/// Undoes a row's filter into four bytes a pixel, alpha 255 where the row has none. `above` is the row above as this
/// wrote it, or zeros for the first row. `out` may lie over the stored bytes as long as it starts before them: each
/// pixel is read before anything is written over it. A row of three bytes a pixel may read one byte past its end.
void unfilterRow(const FilteredRow& row, const std::uint8_t* above, std::uint8_t* out);

/// Whether `unfilterRowPair` does the two rows faster than `unfilterRow` one after the other.
bool pairsWell(const FilteredRow& upper, const FilteredRow& lower);

/// Undoes the filters of two rows of the same size, `lower` right below `upper`, as `unfilterRow` would one after the
/// other, but faster where both predict from all three neighbours. `lowerOut` must not lie over the stored bytes of
/// `upper`; otherwise each output may lie over its own row's stored bytes as `unfilterRow` allows.
void unfilterRowPair(const FilteredRow& upper, const FilteredRow& lower, const std::uint8_t* above,
                     std::uint8_t* upperOut, std::uint8_t* lowerOut);

/// The same a byte at a time, for processors without vector instructions; `unfilterRow` is it where they are missing.
void unfilterRowPlain(const FilteredRow& row, const std::uint8_t* above, std::uint8_t* out);

}  // namespace kestrel::gfx
