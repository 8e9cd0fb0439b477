#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/map/ports.h"
#include "game/map/travel.h"
#include "game/scene/depth_scale.h"
#include "sdk/sprite/sprite.h"
#include "ui/window.h"

namespace kestrel::game {

class CloudBand;
class World;

/// What a map needs of the run. Each pointer may be null.
struct MapEnv {
    sdk::SpriteScriptEnv sprites;
    World* world = nullptr;
};

/// The third game's world map: clouds, a marker with a label and a popup for each port, and the player's journey.
/// It shows the globals `_AllPorts` and `Player` as they were when it was built.
class MapWindow final : public ui::Window {
public:
    MapWindow(ui::WindowManager& windows, const MapEnv& env);
    ~MapWindow() override;

    /// Once a frame.
    void tick(double nowMs);
    /// Stops the clouds in the background. A travel goes on there.
    void setActive(bool active, double nowMs);

    /// A map holds one travel in its life: false when it has one, even one that has arrived.
    bool initiateTravel(TravelRequest request, double nowMs);
    void pauseTravel();
    void resumeTravel(double nowMs);
    /// Null before `initiateTravel`.
    const Travel* travel() const { return travel_.get(); }
    /// Where the marker of the player's port is, when it has one.
    std::optional<gfx::PointF> currentPortPosition() const { return currentPort_; }

    std::string_view typeName() const override { return "MapWindow"; }
    void init(const ui::Style& style) override;
    void postChildrenInit(const ui::Style& style) override;
    void draw(ui::DrawContext& context) override;
    bool onTimer() override;
    sdk::Sprite* rootSprite() override { return root_.get(); }
    std::string describe() const override;

private:
    static constexpr int kRingLayer = 0;
    static constexpr int kDotLayer = 1;
    static constexpr int kMarkerLayer = 2;
    static constexpr int kLabelLayer = 3;
    static constexpr int kVehicleLayer = 10;
    static constexpr int kCloudLayer = 11;

    void addClouds(const ui::Style& style);

    // map_window_markers.cpp
    void buildMarkers(const std::vector<PortInfo>& ports, const PlayerPorts& player);
    void addMarker(const PortInfo& port, std::string_view state);
    void addLabel(const PortInfo& port);
    void addRollover(const PortInfo& port);

    // map_window_travel.cpp
    bool isTravelling() const { return travel_ && !travel_->isFinished(); }
    void tickTravel(double nowMs);
    void setVehicleSheet(const std::string& mode);
    void addTrailDot(gfx::PointF position);
    bool runTravelEvent(const TravelEvent& event);
    void arrive();

    MapEnv env_;
    DepthScale depth_;
    std::unique_ptr<sdk::Sprite> root_;
    CloudBand* clouds_ = nullptr;
    sdk::Sprite* vehicle_ = nullptr;
    std::optional<gfx::PointF> currentPort_;
    /// Looked up for the first dot; null inside when the game has none.
    std::optional<std::shared_ptr<gfx::Texture>> dotPicture_;
    std::unique_ptr<Travel> travel_;
    bool arrived_ = false;
};

/// Adds "MapWindow" to the built-in types, so that a game can still put its own in its place.
void registerMapWindow(ui::WindowManager& windows, const MapEnv& env);

}  // namespace kestrel::game
