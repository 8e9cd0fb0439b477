#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sdk/sprite/sprite.h"

namespace kestrel::ui {
class WindowManager;
}

/// What the windows that draw a sprite tree of their own have in common.
namespace kestrel::game {

/// The function of a sheet's script that plays its frames.
inline constexpr std::string_view kAnimationFunction = "DoAnim";

/// Through the manager's texture cache; null when it has none.
std::shared_ptr<gfx::Texture> loadTexture(const ui::WindowManager& manager, std::string_view name);

/// The root of a scene: the picture `background`, which may be empty, from the window's top-left corner.
std::unique_ptr<sdk::Sprite> makeSceneRoot(const ui::WindowManager& manager, const std::string& background);

/// Adds a plain sprite that shows `texture`, which may be null.
sdk::Sprite* addPicture(sdk::Sprite& parent, int layer, std::string name, std::shared_ptr<gfx::Texture> texture,
                        gfx::PointF position = {});

}  // namespace kestrel::game
