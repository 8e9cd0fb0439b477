/*
 * Builds sprite trees for windows to draw. `makeSceneRoot` hands its caller an owned root, and
 * `addPicture` hangs sprites below a parent with a texture that the caller has already fetched,
 * for instance through `loadTexture`.
 */
#include "game/scene_sprites.h"

#include "gfx/texture_cache.h"
#include "ui/window_manager.h"

namespace kestrel::game {

std::shared_ptr<gfx::Texture> loadTexture(const ui::WindowManager& manager, std::string_view name) {
    return manager.textures ? manager.textures->loadTexture(name) : nullptr;
}

std::unique_ptr<sdk::Sprite> makeSceneRoot(const ui::WindowManager& manager, const std::string& background) {
    auto root = std::make_unique<sdk::Sprite>(0, "bg");
    root->topLeftAnchor = true;
    if (!background.empty()) root->texture = loadTexture(manager, background);
    return root;
}

sdk::Sprite* addPicture(sdk::Sprite& parent, int layer, std::string name, std::shared_ptr<gfx::Texture> texture,
                        gfx::PointF position) {
    // The parent owns the new sprite, so the returned pointer is borrowed and must not outlive it.
    sdk::Sprite* sprite = parent.addChild(std::make_unique<sdk::Sprite>(layer, std::move(name)));
    sprite->texture = std::move(texture);
    sprite->setPosition(position);
    return sprite;
}

}  // namespace kestrel::game
