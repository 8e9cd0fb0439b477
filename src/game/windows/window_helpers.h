#pragma once

#include <memory>
#include <string_view>

#include "gfx/geometry.h"
#include "ui/window.h"

namespace kestrel::gfx {
class Renderer;
struct Texture;
}  // namespace kestrel::gfx

/// Small services for the game windows that fill and draw themselves.
namespace kestrel::game {

using ui::setWindowLabel;

/// For a picture that a game's data need not have: null, and no message, when it is missing.
std::shared_ptr<gfx::Texture> optionalTexture(const ui::Window& window, std::string_view name);

/// Draws all of a texture, which may be null, scaled and turned about its centre.
void drawCentred(gfx::Renderer& renderer, const gfx::Texture* texture, gfx::PointF centre, float scale,
                 const gfx::Color& color, float degrees = 0);

}  // namespace kestrel::game
