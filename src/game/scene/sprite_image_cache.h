#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "base/once.h"

namespace kestrel::app {
struct Logger;
}
namespace kestrel::gfx {
struct SpriteSheet;
struct Texture;
}  // namespace kestrel::gfx
namespace kestrel::ui {
class WindowManager;
}

namespace kestrel::game {

/// One window's memory of its pictures by name. A missing one is null, and is looked for and reported only once.
class SpriteImageCache {
public:
    /// `log` may be null.
    SpriteImageCache(ui::WindowManager& manager, app::Logger* log) : manager_(manager), log_(log) {}

    /// For a picture that need not exist: it reports nothing.
    std::shared_ptr<gfx::Texture> findTexture(const std::string& name);
    std::shared_ptr<gfx::Texture> texture(const std::string& name);
    std::shared_ptr<gfx::SpriteSheet> sheet(const std::string& name);
    void warnMissing(const std::string& name);

private:
    ui::WindowManager& manager_;
    app::Logger* log_;
    std::unordered_map<std::string, std::shared_ptr<gfx::Texture>> textures_;
    std::unordered_map<std::string, std::shared_ptr<gfx::SpriteSheet>> sheets_;
    OncePerKey warned_;
};

}  // namespace kestrel::game
