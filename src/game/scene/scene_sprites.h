#pragma once

#include <memory>
#include <string>

#include "sdk/sprite/sprite.h"

namespace kestrel::ui {
class WindowManager;
struct DrawContext;
}  // namespace kestrel::ui

/// What the windows that draw a sprite tree of their own have in common.
namespace kestrel::game {

/// The root of a scene: the picture `background`, which may be empty, from the window's top-left corner.
std::unique_ptr<sdk::Sprite> makeSceneRoot(const ui::WindowManager& manager, const std::string& background);

/// Adds a plain sprite that shows `texture`, which may be null.
sdk::Sprite* addPicture(sdk::Sprite& parent, int layer, std::string name, std::shared_ptr<gfx::Texture> texture,
                        gfx::PointF position = {});

/// The same for one that shows a sheet.
sdk::Sprite* addAnimation(sdk::Sprite& parent, int layer, std::string name, std::shared_ptr<gfx::SpriteSheet> sheet,
                          gfx::PointF position = {});

/// The size of a sprite's frame or texture.
gfx::PointF pictureSize(const sdk::Sprite& sprite);

/// Starts the function "DoAnim" of the sprite's sheet. Does nothing without a sheet, or when `env` lacks a service.
void startAnimation(sdk::Sprite& sprite, const sdk::SpriteScriptEnv& env, double nowMs);

/// Draws a sprite tree from the window's top-left corner.
void drawScene(sdk::Sprite& root, const ui::DrawContext& context, float alpha);

}  // namespace kestrel::game
