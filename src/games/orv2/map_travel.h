#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/orv2/travel_leg.h"
#include "sdk/sprite/sprite.h"
#include "ui/window.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game::orv2 {

/// The player's journey on the second game's map: a vehicle icon moving along a leg's path, week by week, and a
/// trail of dots behind it. The script hands it a leg and then asks for one week at a time.
class MapTravel final : public ui::Window {
public:
    MapTravel(ui::WindowManager& manager, script::ScriptContext& context);
    ~MapTravel() override;

    std::string_view typeName() const override { return "MapTravel"; }
    void init(const ui::Style& style) override;
    void postChildrenInit(const ui::Style& style) override;
    void draw(ui::DrawContext& context) override;
    bool onTimer() override;
    sdk::Sprite* rootSprite() override { return root_.get(); }
    std::string describe() const override;

    /// The first of the modals, from the top one down; null when none is open.
    static MapTravel* current(const ui::WindowManager& manager);

    /// False, and logged, for fewer than four control points; false before the window is built.
    bool startLeg(const std::vector<gfx::PointF>& points, int weeks, const std::string& vehicle);
    /// Starts the next week's move with this vehicle. False when there is no leg or it is over.
    bool travelOneWeek(const std::string& vehicle);
    /// A week's move runs.
    bool travelling() const { return leg_.moving; }
    const TravelLeg& leg() const { return leg_; }

private:
    void setVehicleImage(const std::string& vehicle);
    void updateVehicle();
    void playVehicleAudio(const std::string& vehicle);

    script::ScriptContext& context_;
    std::unique_ptr<sdk::Sprite> root_;
    sdk::Sprite* vehicle_ = nullptr;
    TravelLeg leg_;
    std::string vehicleName_;
    std::string lastVehicle_;
    float xOffset_ = 0;
    float yOffset_ = 0;
    std::shared_ptr<gfx::Texture> dotTexture_;
    bool warnedNoImage_ = false;
};

}  // namespace kestrel::game::orv2
