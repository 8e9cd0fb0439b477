/*
 * Moves a band of clouds sideways in an endless loop. A clock that wraps at the crossing time sets
 * the band's position, and the child tiles move with it.
 */
#include "game/map/cloud_band.h"

#include <algorithm>
#include <cmath>

#include "game/scene/scene_sprites.h"
#include "gfx/texture.h"

namespace kestrel::game {
namespace {

constexpr double kLongestCrossingMs = 4294967295;

}  // namespace

CloudBand::CloudBand(int initialLayer, const std::shared_ptr<gfx::Texture>& picture, double crossingMs)
    : Sprite(initialLayer, "clouds"), crossingMs_(std::min(crossingMs, kLongestCrossingMs)) {
    texture = picture;
    const int width = picture ? picture->width : gfx::kCanvasWidth;
    // The copies cover the space that the middle picture leaves as it moves.
    for (const int offset : {width, -width}) addPicture(*this, 0, "clouds-tile", picture, gfx::toPointF(offset, 0));
}

void CloudBand::startAtRandom(RandomEngine& random) {
    if (drifts()) clockMs_ = script::randomInt(random, 0, saturate(crossingMs_));
}

void CloudBand::advance(double dtMs, int mapWidth) {
    // This also keeps the divisor below at 1 or more.
    if (!drifts()) return;
    clockMs_ = std::fmod(clockMs_ + dtMs, crossingMs_);
    // A quarter of the way through a crossing, on a map 800 wide, the band stands at 200.
    x = static_cast<float>(clockMs_ / crossingMs_ * (mapWidth > 0 ? mapWidth : gfx::kCanvasWidth));
}

}  // namespace kestrel::game
