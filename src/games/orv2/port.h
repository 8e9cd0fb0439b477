#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/once.h"
#include "game/minigames/firework.h"
#include "game/port/port_window.h"
#include "games/orv2/logo_image.h"
#include "sdk/sprite/sprite.h"

namespace kestrel::gfx {
class TextureCache;
}

namespace kestrel::game::orv2 {

/// One firework over the harbour, in the port's sprite tree.
class FireworkSprite final : public sdk::Sprite {
public:
    FireworkSprite(int layer, std::unique_ptr<Firework> firework);

    void draw(gfx::Renderer& renderer, const sdk::SpriteTransform& parentTransform) override;
    /// Finds the picture of the firework's colour, once; `textures` may be null.
    void loadParticleTexture(gfx::TextureCache* textures);

    Firework& firework() { return *firework_; }
    const std::shared_ptr<gfx::Texture>& particleTexture() const { return particleTexture_; }

private:
    std::unique_ptr<Firework> firework_;
    std::shared_ptr<gfx::Texture> particleTexture_;
};

/// The second game's port. Its scene is not read from its description but collected from the "hsqAddSprite" calls
/// that the description makes while the port is built, the company sign among them; fireworks may join it.
class Port final : public PortWindow {
public:
    /// `world` may be null.
    Port(ui::WindowManager& manager, RandomEngines& random, app::Logger& log, World* world);
    ~Port() override;

    std::string_view typeName() const override { return "Port"; }
    void init(const ui::Style& style) override;
    void postChildrenInit(const ui::Style& style) override;
    bool onTimer() override;

    /// The port being built, else the first open one from the top modal down.
    static Port* current(const ui::WindowManager& manager);
    /// The port on the way from the creation parent up.
    static Port* building(const ui::WindowManager& manager);

    /// Adds one description to the scene; after the build only warns.
    void addSprite(const ui::Style& description);
    /// Adds five fireworks to the scene; after the build only warns.
    void startFireworks();

    const std::vector<FireworkSprite*>& fireworks() const { return fireworks_; }
    int layoutCounter() const { return layoutCounter_; }

protected:
    PortSpec readPortSpec(const ui::Style& style) override;

private:
    int imageWidth(const std::string& image) const;
    /// The company sign as a texture; null, and logged, when none could be made.
    std::shared_ptr<gfx::Texture> renderSign(const LogoSpec& logo);
    void fitBuildingLabels();

    app::Logger& log_;
    RandomEngines& random_;
    std::vector<std::unique_ptr<FireworkSprite>> pendingFireworks_;
    std::vector<FireworkSprite*> fireworks_;
    int firstFireworkItem_ = -1;
    OncePerKey onceKeys_;
    std::optional<LogoImages> logoImages_;
    bool built_ = false;
    std::vector<BuildingSpec> buildings_;
    std::vector<SceneSpriteSpec> sprites_;
    float yFar_ = 0;
    float scaleFar_ = 1;
    float scaleNear_ = 1;
    int layoutCounter_ = 0;
    float xOffset_ = 0;
    float yOffset_ = 0;
};

}  // namespace kestrel::game::orv2
