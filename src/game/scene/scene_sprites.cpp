/*
 * Builds the sprite trees that windows show, and draws them. The caller owns the root from
 * makeSceneRoot; each added child belongs to its parent, and the pointer handed back is only for
 * setting it up further. An animated sprite needs its sheet before startAnimation is called.
 * Positions in the tree count from the window's corner, since drawScene supplies the window's
 * origin.
 */
#include "game/scene/scene_sprites.h"

#include "gfx/texture_cache.h"
#include "ui/draw_context.h"
#include "ui/window_manager.h"

namespace kestrel::game {

std::unique_ptr<sdk::Sprite> makeSceneRoot(const ui::WindowManager& manager, const std::string& background) {
    auto root = std::make_unique<sdk::Sprite>(0, "bg");
    root->topLeftAnchor = true;
    // Without a background the root has no texture but still serves as the parent of the scene.
    if (!background.empty()) root->texture = manager.loadTexture(background);
    return root;
}

sdk::Sprite* addPicture(sdk::Sprite& parent, int layer, std::string name, std::shared_ptr<gfx::Texture> texture,
                        gfx::PointF position) {
    // Keeps a plain pointer because ownership has moved to the parent; it must not be used once
    // the parent has dropped its children.
    sdk::Sprite* sprite = parent.addChild(std::make_unique<sdk::Sprite>(layer, std::move(name)));
    sprite->texture = std::move(texture);
    sprite->setPosition(position);
    return sprite;
}

sdk::Sprite* addAnimation(sdk::Sprite& parent, int layer, std::string name, std::shared_ptr<gfx::SpriteSheet> sheet,
                          gfx::PointF position) {
    // Starts without a texture, as the sheet set next provides the picture.
    sdk::Sprite* sprite = addPicture(parent, layer, std::move(name), nullptr, position);
    sprite->setSheet(std::move(sheet));
    return sprite;
}

gfx::PointF pictureSize(const sdk::Sprite& sprite) {
    const gfx::RectI rect = sprite.localRect();
    return gfx::toPointF(rect.w, rect.h);
}

void startAnimation(sdk::Sprite& sprite, const sdk::SpriteScriptEnv& env, double nowMs) {
    if (env.sheets && env.generators && env.logger) sprite.runScript("DoAnim", env, nowMs);
}

void drawScene(sdk::Sprite& root, const ui::DrawContext& context, float alpha) {
    root.draw(*context.renderer, {.x = context.originX, .y = context.originY, .alpha = alpha});
}

}  // namespace kestrel::game
