#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "games/zephyr/scene/object.h"
#include "games/zephyr/sprites/listener.h"

namespace kestrel::games::zephyr {

class AlphaEffect;
class HoverGlow;
class TiledObject;
class VButton;

/// A location on the world map: its picture, which opens and closes with its animations, and its level buttons (the
/// globes), revealed one by one once it is open. Hovering a reachable globe shows the level's amounts in the pin's
/// info box; a globe's click posts "level_btn_%02d" to the map. Opening a pin closes the other pins of its scene.
class PushPin final : public VObject {
public:
    /// Steps of the opening and closing animation.
    enum class Phase : int { kClosed = 0, kOpening = 1, kRevealing = 2, kOpen = 3, kClosing = 4 };

    /// Tells its pin when the pointer enters or leaves one of its globes.
    class Listener final : public SpriteListener {
    public:
        explicit Listener(std::weak_ptr<PushPin> owner) : pin(std::move(owner)) {}
        void onEnter(VSprite& sprite) override;
        void onLeave(VSprite& sprite) override;

        std::weak_ptr<PushPin> pin;
    };

    explicit PushPin(script::ScriptContext& runContext);

    const char* className() const override { return "VPushPin"; }
    void loadFromTable(const StyleChain& chain) override;
    /// Shows the pin and its globes as the level records stand now, closed; an open pin replays its opening.
    void finishLoad() override;
    void tick(bool paused) override;
    void onClick() override;

    void setOpen(bool shouldOpen);
    bool isOpen() const { return open_; }
    Phase phase() const { return phase_; }
    void showLevelInfo(bool entering, int level);
    /// Null when the location has no globe of that level.
    VButton* globe(int level) const;
    const std::map<int, std::shared_ptr<VButton>>& globes() const { return globes_; }
    VButton* currentGlobe() const { return currentGlobe_.get(); }
    TiledObject* box() const { return box_.get(); }
    void setGlobesVisible(bool on);
    void setGlobesMouse(bool on);

    int baseLevel = 0;
    float movex = 0;
    float movey = 0;

    /// Where a globe's table position moves, so that its picture stands on the pin.
    static constexpr float kGlobeOffsetX = -67;
    static constexpr float kGlobeOffsetY = -125;

private:
    void addGlobe(const std::string& key, const StyleChain& chain);
    void showGlobe(int level, VButton& button, int status, int next);
    void moveTexts(bool opening);
    void revealStep();
    void playNamed(const char* animation);
    VButton* globeAt(std::int64_t level) const;

    bool open_ = false;
    Phase phase_ = Phase::kClosed;
    double revealTime_ = 0;
    /// Wide, as it runs past the location's last level.
    std::int64_t nextGlobe_ = 0;
    std::map<int, std::shared_ptr<VButton>> globes_;
    std::shared_ptr<VButton> currentGlobe_;
    std::shared_ptr<TiledObject> box_;
    std::shared_ptr<AlphaEffect> boxFade_;
    std::shared_ptr<Listener> listener_;
    std::shared_ptr<HoverGlow> pinGlow_;
    std::map<std::string, gfx::PointF> textHome_;
};

std::shared_ptr<PushPin> makePushPin(script::ScriptContext& context);

}  // namespace kestrel::games::zephyr
