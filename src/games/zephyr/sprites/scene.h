#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/zephyr/sprites/draw_state.h"

namespace kestrel::gfx {
class Renderer;
struct Texture;
}  // namespace kestrel::gfx
namespace kestrel::script {
struct ScriptContext;
}
namespace kestrel::ui {
struct KeyPress;
}

namespace kestrel::games::zephyr {

class SpriteEffect;
class VSprite;

/// The root sprites of one sprite window: ticks them and their effects on the window's clock, draws them in a stable
/// depth order, follows the sprite under the pointer and the pressed one, routes mouse events to them (optionally only
/// to a whitelist, or to none), removes the sprites that asked to go, and shows two debug overlays.
///
/// Lists are copied or taken out before they are walked, so callbacks may add and remove sprites and effects during a
/// tick or a draw. Main thread only.
class SpriteScene {
public:
    struct TextureSize {
        int width = 0;
        int height = 0;
    };

    static constexpr int kNoPointer = -10000;
    static constexpr int kDebugMemory = 1;
    static constexpr int kDebugTrace = 2;

    /// `context` outlives the scene.
    explicit SpriteScene(script::ScriptContext& context);
    ~SpriteScene();
    SpriteScene(const SpriteScene&) = delete;
    SpriteScene& operator=(const SpriteScene&) = delete;

    /// Adding a sprite twice lists it twice.
    void addSprite(const std::shared_ptr<VSprite>& sprite);
    /// Nothing for a sprite that is not a root.
    void removeSprite(VSprite* sprite);
    void clear();
    void reset();
    /// The sprite leaves at the start of the next tick.
    void queueRemoval(VSprite& sprite);
    void registerEffect(const std::shared_ptr<SpriteEffect>& effect);
    /// Given to every root, now and later.
    void addSceneEffect(const std::shared_ptr<SpriteEffect>& effect);
    void allowInput(const std::shared_ptr<VSprite>& sprite);
    VSprite* findSprite(const std::string& spriteName) const;
    /// The first false ends the walk.
    void forEachSprite(const std::function<bool(VSprite&)>& visit, bool recursive) const;
    /// The window of the scene's name in the top modal; 0 when none.
    int ownerWindowId() const;

    void tick();
    void draw(gfx::Renderer& renderer, float originX, float originY, float scale);
    void drawDebug(gfx::Renderer& renderer, float originX, float originY);

    /// Points are window-local; true when the event was used.
    bool mouseDown(PointI point);
    bool mouseMove(PointI point);
    bool mouseUp(PointI point);
    /// Ctrl+T and Ctrl+S switch the overlays. Always false, so the key goes on.
    bool debugKey(const ui::KeyPress& key, bool ctrl);
    bool updateHover(PointI point);
    /// Whether the sprite may be hovered, pressed and released now.
    bool mayReceiveInput(const VSprite* sprite) const;

    /// Called by the sprites that it draws.
    void noteTexture(const gfx::Texture& texture);
    std::string debugText();
    std::string memoryReport();
    /// How many effects the scene still updates.
    std::size_t registeredEffectCount() const;

    script::ScriptContext& context;
    std::shared_ptr<VSprite> hoveredSprite;
    std::shared_ptr<VSprite> pressedSprite;
    /// While not empty, only these sprites receive mouse events. A single empty entry matches none.
    std::vector<std::shared_ptr<VSprite>> inputWhitelist;
    int mouseX = kNoPointer;
    int mouseY = kNoPointer;
    double hoverTime = 0;
    bool hoverDirty = false;
    /// With an empty whitelist, no sprite receives mouse events.
    bool inputBlocked = false;
    /// The owning window's.
    std::string name;
    /// Set by the owner before every tick.
    double clock = 0;
    double lastClock = 0;
    bool clockValid = false;
    bool paused = false;
    std::vector<std::shared_ptr<VSprite>> roots;
    std::vector<std::shared_ptr<VSprite>> pendingRemovals;
    std::vector<std::shared_ptr<SpriteEffect>> sceneEffects;
    /// Held weakly: the sprites own their effects, and an effect of a sprite that is gone is no longer updated.
    std::vector<std::weak_ptr<SpriteEffect>> registeredEffects;
    int debugFlags = 0;
    std::string traceName;
    bool traceSet = false;
    std::map<const gfx::Texture*, TextureSize> frameTextures;
    std::map<const gfx::Texture*, TextureSize> everTextures;
    std::int64_t peakBytes = 0;

private:
    void updateEffects();
    void removePending();
    void detachRoot(const std::shared_ptr<VSprite>& root);
};

/// "1023 bytes", "1.00 kB", "1.00 MB".
std::string formatBytes(std::int64_t count);

}  // namespace kestrel::games::zephyr
