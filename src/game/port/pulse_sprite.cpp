/*
 * Makes a white copy of a picture's alpha and draws it as a glow that swells about its centre.
 * makePulseTexture keeps the copy in the texture cache under a name derived from the source, and
 * PulseSprite::draw stretches whatever texture the sprite holds.
 */
#include "game/port/pulse_sprite.h"

#include <cmath>

#include "gfx/texture_cache.h"

namespace kestrel::game {
namespace {

constexpr float kFullGrowth = 20;
constexpr float kOpacity = 0.75F;
constexpr std::uint8_t kFullChannel = 255;

gfx::ImageData whiteWithAlpha(const gfx::ImageData& plane) {
    gfx::ImageData image{plane.width, plane.height, Bytes(plane.pixelCount() * gfx::kBytesPerPixel, kFullChannel)};
    for (std::size_t i = 0; i < plane.pixelCount(); ++i) {
        // The plane has one byte per pixel, which goes into the last byte of each output pixel: at
        // four bytes a pixel, i = 1 writes byte 7.
        image.pixels[(i + 1) * gfx::kBytesPerPixel - 1] = plane.pixels[i];
    }
    return image;
}

}  // namespace

void PulseSprite::draw(gfx::Renderer& renderer, const sdk::SpriteTransform& parentTransform) {
    if (!isShown() || !texture) return;
    const auto grown = [&](int side) {
        const float scaled = static_cast<float>(side) * std::abs(parentTransform.scale * scale);
        // Growth is in pixels and not scaled: side 100 at scale 0.5 and full pulse gives 70. A
        // side of 0 stays 0.
        return scaled > 0 ? scaled + kFullGrowth * pulse : scaled;
    };
    const gfx::PointF size{grown(texture->width), grown(texture->height)};
    const gfx::PointF centre = position() * parentTransform.scale + gfx::PointF{parentTransform.x, parentTransform.y};
    const gfx::PointF corner = centre - size * 0.5F;
    renderer.drawTexture(texture.get(), gfx::kWholeTexture, gfx::rectAt(corner, size),
                         gfx::kWhite.faded(alpha * parentTransform.alpha * kOpacity));
}

std::shared_ptr<gfx::Texture> makePulseTexture(gfx::TextureCache& cache, const gfx::Texture& texture) {
    const std::string name = "$pulse:" + texture.path + "|" + texture.maskPath;
    // A picture that the game computed can change under its name; one from a file cannot.
    if (auto known = cache.findCreated(name); known && !cache.findCreated(texture.path)) return known;

    const gfx::ImageData* plane = cache.alphaMask(texture);
    return plane ? cache.createFromPixels(name, whiteWithAlpha(*plane)) : nullptr;
}

}  // namespace kestrel::game
