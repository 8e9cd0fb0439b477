/*
 * Works out where the supply bars of a production display go, how tall they are and what colour
 * they have. Each supply is divided by the level that counts as full at the player's rank, and
 * that fraction sets both height and colour. The results keep the order of the supplies.
 */
#include "game/ledger/supply_bars.h"

#include <algorithm>
#include <iterator>

namespace kestrel::game {
namespace {

constexpr float kFullLevelByRank[] = {4, 6, 8, 8, 8, 10, 10};

constexpr gfx::Color kPlenty = gfx::rgb(50, 205, 30);
constexpr gfx::Color kEnough = gfx::rgb(255, 252, 15);
constexpr gfx::Color kScarce = gfx::rgb(255, 14, 14);

// Ranks outside the table use its nearest end: -1 counts as 0 and needs 4, while 9 counts as 6 and
// needs 10.
float fullLevel(int rank) {
    return kFullLevelByRank[std::clamp(rank, 0, static_cast<int>(std::size(kFullLevelByRank)) - 1)];
}

gfx::Color levelColor(float fraction) {
    if (fraction >= 0.75F) return kPlenty;
    return fraction >= 0.5F ? kEnough : kScarce;
}

int wholePixels(float position) {
    return saturate(std::max(position, 0.0F));
}

// Sizes are differences of whole-pixel edges. With centre 63, slot 21, bottom 58 and height 21,
// the bar spans 55 to 72 across and 34 to 55 down. A height of 0 gives an empty rectangle.
gfx::RectI barRect(float centre, float slotWidth, float bottom, float height) {
    const int left = wholePixels(centre - slotWidth / 2 + 2.5F);
    const int top = wholePixels(bottom - height - 3);
    const gfx::PointF corner = gfx::toPointF(left, top);
    return {left, top, wholePixels(corner.x + slotWidth - 4) - left, wholePixels(corner.y + height) - top};
}

}  // namespace

float supplySlotWidth(int windowWidth) {
    return static_cast<float>(windowWidth) / kSupplySlots;
}

std::vector<SupplyBar> supplyBars(std::span<const double> supplies, int rank, int windowWidth, int ingredientY,
                                  int barHeight) {
    const float slot = supplySlotWidth(windowWidth);
    // Centres the row: two supplies in a window of 126 have slots of 21 and centres at 52.5 and
    // 73.5, either side of 63.
    const float firstCentre = (static_cast<float>(windowWidth) - static_cast<float>(supplies.size()) * slot + slot) / 2;
    const auto fullHeight = static_cast<float>(barHeight);

    std::vector<SupplyBar> bars;
    bars.reserve(supplies.size());
    for (const double supply : supplies) {
        const float fraction = static_cast<float>(supply) / fullLevel(rank);
        // Only the height is limited; the colour uses the raw fraction, so an overfull store stays
        // `kPlenty` and a negative one `kScarce`.
        const float height = std::max(0.0F, std::min(fraction * fullHeight, fullHeight));
        const float centre = firstCentre + static_cast<float>(bars.size()) * slot;
        bars.push_back({barRect(centre, slot, static_cast<float>(ingredientY), height), levelColor(fraction), centre});
    }
    return bars;
}

}  // namespace kestrel::game
