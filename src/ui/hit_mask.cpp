/*
 * Scales a point from window to mask coordinates and compares the brightest of that pixel's three
 * bytes with a threshold.
 */
#include "ui/hit_mask.h"

#include <algorithm>

#include "base/numbers.h"

namespace kestrel::ui {
namespace {

constexpr int kMaskThreshold = 19;
constexpr std::size_t kMaskBytesPerPixel = 3;

}  // namespace

bool maskHitTest(const gfx::HitMask& mask, float px, float py, float w, float h) {
    const bool inWindow = px >= 0 && px < w && py >= 0 && py < h;
    // Passing the window test implies that `w` and `h` are positive, so the divisions below are
    // never by zero.
    if (!inWindow || mask.width < 1 || mask.height < 1) return false;

    // With a mask 64 wide and a window 200 wide, x = 50 gives column 16.
    const int column = saturate(static_cast<float>(mask.width) * px / w);
    const int row = saturate(static_cast<float>(mask.height) * py / h);
    // Rounding in float can bring the quotient up to `mask.width` itself.
    if (column >= mask.width || row >= mask.height) return false;

    const std::size_t offset = (static_cast<std::size_t>(row) * mask.width + column) * kMaskBytesPerPixel;
    if (offset + kMaskBytesPerPixel > mask.rgb.size()) return false;
    return std::max({mask.rgb[offset], mask.rgb[offset + 1], mask.rgb[offset + 2]}) > kMaskThreshold;
}

}  // namespace kestrel::ui
