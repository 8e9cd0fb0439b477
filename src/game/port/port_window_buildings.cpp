/*
 * Turns a port's building specs into sprites under the root sprite, each with a child highlight
 * and, where a child window bears its name, a label. buildBuildings settles each picture and
 * place, then addBuilding stores the finished record that hover and press pointers refer to.
 * Outside pulse mode, pulseHighlight fades and swells the highlight under the pointer; in pulse
 * mode, advance moves two clocks and updatePulses sets the glows from them.
 */
#include <algorithm>
#include <cmath>

#include "game/port/port_window.h"
#include "game/port/pulse_sprite.h"
#include "game/scene/scene_sprites.h"
#include "gfx/texture.h"
#include "ui/window_manager.h"

namespace kestrel::game {
namespace {

constexpr std::string_view kPlaceholderPicture = "ports/temp_building";
constexpr gfx::PointF kFirstPlaceholderSpot{50, 100};

constexpr int kHighlightLayer = -1;
/// A highlight grows by a fifth, but by no more pixels than this.
constexpr float kLargestHighlightScale = 1.2F;
constexpr float kLargestHighlightGrowth = 50;
constexpr double kHighlightPeriodMs = 3000;
constexpr double kStrongestHighlight = 0.8;

constexpr double kGlowPeriodMs = 1300;
// Three whole glow periods, so a glow that started at clock 0 ends at the low point of its wave.
constexpr double kAllGlowForMs = 3900;

/// Buildings without a picture stand in sloping rows.
gfx::PointF nextPlaceholderSpot(gfx::PointF spot) {
    constexpr gfx::PointF kStride{100, 20};
    constexpr float kLastX = 500;
    constexpr float kRowGap = 120;
    // The first row runs (50,100), (150,120) and so on to (450,180); the next x would be 550, so
    // the spot wraps to (50,300).
    return spot.x + kStride.x > kLastX ? gfx::PointF{kFirstPlaceholderSpot.x, spot.y + kRowGap} : spot + kStride;
}

float pulseAmountOf(const gfx::Texture* picture) {
    if (!picture || picture->width < 1 || picture->height < 1) return 0;
    const auto longerSide = static_cast<float>(std::max(picture->width, picture->height));
    // A side of 100 gives min(1.2, 1.5) - 1 = 0.2, one of 500 gives 1.1 - 1 = 0.1; the pixel limit
    // takes over above 250.
    return std::min(kLargestHighlightScale, (longerSide + kLargestHighlightGrowth) / longerSide) - 1;
}

/// From 0 to 1 and back in each period.
double triangleWave(double clockMs, double periodMs) {
    // With a period of 1300, clock 325 gives 0.5, 650 gives 1 and 975 gives 0.5 again. The clock
    // must not be negative, or the result drops below 0.
    return 1 - std::abs(std::fmod(clockMs, periodMs) / (periodMs / 2) - 1);
}

}  // namespace

void PortWindow::buildBuildings(PortSpec& port) {
    // These point at elements of buildings_, so they are dropped before the list changes.
    hovered_ = pressed_ = pulses_.hovered = nullptr;
    gfx::PointF placeholderSpot = kFirstPlaceholderSpot;
    for (BuildingSpec& spec : port.buildings) {
        if (!spec.texture) {
            spec.texture =
                manager.loadTexture(spec.image.empty() ? "ports/" + port.name + "/" + spec.name : spec.image);
        }
        if (!spec.texture) {
            warnOnce(spec.name,
                     "[port] no picture for building '" + spec.name + "'; using " + std::string(kPlaceholderPicture));
            spec.texture = manager.loadTexture(kPlaceholderPicture);
            // The placeholder spot replaces the spec's own before addBuilding runs, so a label
            // placed by default follows it.
            spec.x = placeholderSpot.x;
            spec.y = placeholderSpot.y;
            placeholderSpot = nextPlaceholderSpot(placeholderSpot);
        }
        addBuilding(std::move(spec));
    }
}

void PortWindow::addBuilding(BuildingSpec spec) {
    PortBuilding building;
    building.sprite = addPicture(*root_, spec.layer, "building:" + spec.name, spec.texture, {spec.x, spec.y});
    building.sprite->scale = spec.scale;
    building.highlight = addHighlight(*building.sprite, spec.name);
    building.highlight->visible = false;
    building.pulseAmount = pulseAmountOf(spec.texture.get());
    building.labelId = placeLabel(spec);
    // Comes after the calls above because they still read spec.
    building.spec = std::move(spec);
    buildings_.push_back(std::move(building));
}

sdk::Sprite* PortWindow::addHighlight(sdk::Sprite& building, const std::string& buildingName) {
    if (!options_.pulseMode) {
        return addPicture(building, kHighlightLayer, "highlight:" + buildingName, building.texture);
    }

    sdk::Sprite* glow = building.addChild(std::make_unique<PulseSprite>(kHighlightLayer, "pulse:" + buildingName));
    if (manager.textures && building.texture) glow->texture = makePulseTexture(*manager.textures, *building.texture);
    // Without a readable alpha the glow uses the building's own picture, in its own colours
    // instead of white.
    if (!glow->texture) glow->texture = building.texture;
    return glow;
}

ui::WindowId PortWindow::placeLabel(const BuildingSpec& spec) {
    const auto found = std::ranges::find_if(children, [&](const auto& child) { return child->name == spec.name; });
    if (found == children.end()) return ui::kNoWindow;

    gfx::RectI& label = (*found)->rect;
    const int wantedX = saturate(spec.labelx.value_or(spec.x - static_cast<float>(label.w) / 2));
    // The upper limit is applied last and wins when the label is wider than the window: widths 300
    // and 400 give x = -100.
    label.x = std::min(std::max(wantedX, 0), saturatingSub(rect.w, label.w));
    const int pictureHeight = spec.texture ? spec.texture->height : 0;
    label.y = saturate(spec.labely.value_or(spec.y + static_cast<float>(pictureHeight) / 4));
    return (*found)->id;
}

void PortWindow::showLabel(const PortBuilding& building, float opacity) {
    if (Window* label = manager.findWindow(building.labelId)) {
        label->setVisible(true);
        label->setAlphaTree(opacity);
    }
}

void PortWindow::pulseHighlight() {
    hoverPhaseMs_ = std::fmod(hoverPhaseMs_ + kStepMs, kHighlightPeriodMs);
    const double swell = triangleWave(hoverPhaseMs_, kHighlightPeriodMs);
    // hovered_ must be set here. Opacity stays at 0.8 until swell passes 0.4, 600 ms into the
    // period, then falls to 0.5 as the scale peaks.
    hovered_->highlight->alpha = static_cast<float>(std::min(kStrongestHighlight, 1 - swell / 2));
    hovered_->highlight->scale = static_cast<float>(swell * hovered_->pulseAmount + 1);
}

void PortWindow::advance(double dtMs) {
    pulses_.allClockMs += dtMs;
    pulses_.hoveredClockMs += dtMs;
    if (pulses_.showAll && pulses_.allClockMs >= kAllGlowForMs) hideBuildingLabels();
    updatePulses();
}

void PortWindow::hideBuildingLabels() {
    pulses_.showAll = false;
    // Ends the glow under the pointer too. hovered_ is kept, so onMouseMove revives it only after
    // the pointer has left the building.
    pulses_.hovered = nullptr;
    if (Window* labels = findByName("buildinglabels")) labels->setVisible(false);
    updatePulses();
}

void PortWindow::updatePulses() {
    for (const PortBuilding& building : buildings_) {
        auto* glow = dynamic_cast<PulseSprite*>(building.highlight);
        // Outside pulse mode the highlights are plain sprites, so this loop changes nothing.
        if (!glow) continue;
        const bool hovered = &building == pulses_.hovered;
        const double clockMs = hovered ? pulses_.hoveredClockMs : pulses_.allClockMs;
        glow->visible = (hovered || pulses_.showAll) && building.spec.command;
        if (glow->visible) glow->pulse = static_cast<float>(triangleWave(clockMs, kGlowPeriodMs));
    }
}

}  // namespace kestrel::game
