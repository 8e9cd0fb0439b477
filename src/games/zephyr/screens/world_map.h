#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/zephyr/natives/window_native_binder.h"
#include "games/zephyr/sprites/sprite_window.h"

namespace kestrel::games::zephyr {

class GlowEffect;
class PushPin;
class VObject;

/// One point of a trail on the map, in the scene's coordinates.
struct PathPoint {
    float x = 0;
    float y = 0;
    std::string state;
};

/// The screen between story levels: one pin per location with its level buttons, and trails of dots that lead to the
/// next location. A globe's press sets the level and queues "CloseWorldMap();". While a trail is drawn no sprite
/// takes the mouse. Its natives live as long as the window.
class VWorldMap final : public VSpriteWindow {
public:
    VWorldMap(ui::WindowManager& owner, script::ScriptContext& runContext);
    ~VWorldMap() override;

    std::string_view typeName() const override { return "VWorldMap"; }
    void postChildrenInit(const ui::Style& style) override;
    bool handleMessage(const ui::Message& message) override;
    bool onTimer() override;
    std::string describe() const override;

    /// Null without a world or when no pin holds the next level to play.
    PushPin* currentLocationPin() const;
    void refreshPins();
    /// A path of that exact name starts a trail; any other name leaves the map idle.
    void playTransition(const std::string& pathName);
    std::string applyCheat(int kind, int value);

    const std::map<std::string, std::shared_ptr<PushPin>>& pins() const { return pins_; }
    const std::map<std::string, std::vector<PathPoint>>& paths() const { return paths_; }
    const std::string& trail() const { return trail_; }
    int dotsPlaced() const { return dotsPlaced_; }

private:
    void loadPins(const ui::Style& table);
    void loadPaths(const ui::Style& table);
    void trailStep();
    void placeDot(const PathPoint& point);
    void finishTrail();
    /// Queues "CloseWorldMap();" once; later globes and cheats choose no level.
    void close();

    WindowNativeBinder natives_;
    std::map<std::string, std::shared_ptr<PushPin>> pins_;
    std::map<std::string, std::vector<PathPoint>> paths_;
    std::shared_ptr<VObject> dotTemplate_;
    std::shared_ptr<GlowEffect> arrivalGlow_;
    std::string trail_;
    int dotsPlaced_ = 0;
    double timeToNextDot_ = 0;
    bool closing_ = false;
};

}  // namespace kestrel::games::zephyr
