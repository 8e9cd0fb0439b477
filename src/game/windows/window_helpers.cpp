/*
 * Gives windows an optional texture lookup and a centred draw that accepts its null result, so
 * callers can chain the two without a check.
 */
#include "game/windows/window_helpers.h"

#include "gfx/texture_cache.h"
#include "ui/window_manager.h"

namespace kestrel::game {

std::shared_ptr<gfx::Texture> optionalTexture(const ui::Window& window, std::string_view name) {
    gfx::TextureCache* const cache = window.manager.textures;
    return cache ? cache->loadIfPresent(name) : nullptr;
}

void drawCentred(gfx::Renderer& renderer, const gfx::Texture* texture, gfx::PointF centre, float scale,
                 const gfx::Color& color, float degrees) {
    if (!texture) return;
    const gfx::PointF size = gfx::toPointF(texture->width, texture->height) * scale;
    // Half the scaled size serves both as offset and as pivot. A 40 by 20 texture at scale 2
    // covers 80 by 40, so its corner lies (40, 20) before the centre.
    const gfx::PointF half = size * 0.5F;
    renderer.drawTexture(texture, gfx::kWholeTexture, gfx::rectAt(centre - half, size), color, gfx::BlendMode::Normal,
                         degrees, half);
}

}  // namespace kestrel::game
