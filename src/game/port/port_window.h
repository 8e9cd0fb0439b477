#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/once.h"
#include "base/random.h"
#include "game/port/port_music.h"
#include "game/port/port_spec.h"
#include "game/scene/step_timer.h"
#include "sdk/sprite/sprite.h"
#include "ui/widgets/popup_window.h"

namespace kestrel::game {

class PathSprite;
class World;

/// The defaults are the third game's.
struct PortOptions {
    /// The scene brightens over its first two seconds, and the buildings' labels fade out in the second one.
    bool fadeIn = true;
    bool music = true;
    /// A building with a command glows, at the start and under the pointer, and the pointer leaves its label alone.
    /// The subclass drives the glow with `advance`.
    bool pulseMode = false;
};

/// A port: a background, buildings to hover over and click, and still and moving scenery, all in one sprite tree.
/// A child window with the name of a building is that building's label.
class PortWindow : public ui::Window, public ui::PopupClickTarget {
public:
    /// Keeps a path time of absurd length from hanging the engine.
    static constexpr int kMaxRandomStartSteps = 100'000;

    /// `world` may be null.
    PortWindow(ui::WindowManager& windows, RandomEngines& random, app::Logger& log, World* world,
               const PortOptions& options = {});
    ~PortWindow() override;

    /// Once a frame.
    void tick(double nowMs);
    /// Either stops the fade, the moving sprites and the changes of music, but not the sprites' own scripts.
    void setActive(bool active, double nowMs);
    void setPaused(bool paused);

    /// In pulse mode, runs the clocks of the glows.
    void advance(double dtMs);
    /// Ends every glow, and hides the descendant "buildinglabels".
    void hideBuildingLabels();

    std::string_view typeName() const override { return "PortWindow"; }
    void init(const ui::Style& style) override;
    /// Builds the scene.
    void postChildrenInit(const ui::Style& style) override;
    void draw(ui::DrawContext& context) override;
    bool onMouseDown(int x, int y) override;
    bool onMouseUp(int x, int y) override;
    bool onMouseMove(int x, int y) override;
    sdk::Sprite* rootSprite() override { return root_.get(); }
    std::string describe() const override;

    void onPopupClick() override;
    bool keepsPopupOpen(int x, int y) override;

protected:
    /// Reads the table "port" of the window's description.
    virtual PortSpec readPortSpec(const ui::Style& style);

private:
    static constexpr float kStepMs = 50;

    struct PortBuilding {
        BuildingSpec spec;
        sdk::Sprite* sprite = nullptr;
        /// A `PulseSprite` in pulse mode.
        sdk::Sprite* highlight = nullptr;
        ui::WindowId labelId = ui::kNoWindow;
        /// What the highlight adds to its scale at its largest.
        float pulseAmount = 0;
    };

    /// The glows of pulse mode.
    struct Pulses {
        bool showAll = false;
        double allClockMs = 0;
        const PortBuilding* hovered = nullptr;
        double hoveredClockMs = 0;
    };

    void step(double nowMs);
    void fadeIn(double sinceStartMs);
    void setSceneTint(float brightness);
    void warnOnce(const std::string& key, const std::string& line);

    // port_window_buildings.cpp
    void buildBuildings(PortSpec& port);
    void addBuilding(BuildingSpec spec);
    sdk::Sprite* addHighlight(sdk::Sprite& building, const std::string& buildingName);
    ui::WindowId placeLabel(const BuildingSpec& spec);
    void showLabel(const PortBuilding& building, float opacity);
    void pulseHighlight();
    void updatePulses();

    // port_window_input.cpp
    const PortBuilding* buildingAt(gfx::PointF point) const;
    void beginHover(const PortBuilding& building);
    void clearHover();
    void openPopup(const PortBuilding& building);
    void closePopup();
    void clickBuilding(const PortBuilding& building);

    // port_window_scenery.cpp
    void addSceneSprite(const PortSpec& port, const SceneSpriteSpec& spec);
    PathSprite* addMovingSprite(const PortSpec& port, const SceneSpriteSpec& spec, const std::string& image);
    sdk::Sprite* addStillSprite(const SceneSpriteSpec& spec, const std::string& image);
    sdk::Sprite* addOverlay(sdk::Sprite& sprite, const SceneSpriteSpec& spec, const std::string& image,
                            const std::string& mask);
    void startAtRandom(PathSprite& sprite);
    void runDoAnim(sdk::Sprite& sprite);
    void warnCannotLoad(const std::string& image);

    PortOptions options_;
    RandomEngines& random_;
    app::Logger& log_;
    World* world_;

    std::unique_ptr<sdk::Sprite> root_;
    /// Complete before anything points into it.
    std::vector<PortBuilding> buildings_;
    std::vector<sdk::Sprite*> scenery_;
    std::vector<PathSprite*> paths_;

    const PortBuilding* hovered_ = nullptr;
    const PortBuilding* pressed_ = nullptr;
    ui::WindowId popupId_ = ui::kNoWindow;
    double hoverPhaseMs_ = 0;
    Pulses pulses_;

    StepTimer steps_{kStepMs};
    /// Set until the fade is over.
    std::optional<double> fadeStartMs_;
    std::optional<PortMusic> music_;
    bool paused_ = false;
    bool ready_ = false;
    OncePerKey warned_;
};

}  // namespace kestrel::game
