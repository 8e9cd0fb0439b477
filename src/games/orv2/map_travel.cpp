/*
 * Moves a vehicle sprite along a curved path and leaves dots behind it. startLeg stores the path
 * and prepares a hidden vehicle, travelOneWeek shows it and starts a timer, and each tick of
 * onTimer advances the leg, adds the dots that fell due and moves the vehicle. The leg's own state
 * decides position and progress; the sprites only follow it. A leg must be started before a week
 * can be travelled, and the window must be built before a leg can start.
 */
#include "games/orv2/map_travel.h"

#include "audio/audio.h"
#include "base/format.h"
#include "game/scene/heading.h"
#include "game/scene/scene_sprites.h"
#include "games/orv2/sound_path.h"
#include "gfx/texture_cache.h"
#include "script/script_context.h"
#include "ui/draw_context.h"
#include "ui/style.h"
#include "ui/window_manager.h"
#include "ui/window_search.h"

namespace kestrel::game::orv2 {
namespace {

constexpr double kTimerMs = 40;
constexpr int kDotLayer = 1;
constexpr int kVehicleLayer = 10;
constexpr std::size_t kLeastControlPoints = 4;
constexpr std::size_t kLongestDescription = 199;

}  // namespace

MapTravel::MapTravel(ui::WindowManager& windowManager, script::ScriptContext& context)
    : Window(windowManager), context_(context) {}

MapTravel::~MapTravel() = default;

MapTravel* MapTravel::current(const ui::WindowManager& manager) {
    return ui::findFirstOf<MapTravel>(manager);
}

void MapTravel::init(const ui::Style& style) {
    Window::init(style);
    xOffset_ = static_cast<float>(style.number("xOffset").value_or(0));
    yOffset_ = static_cast<float>(style.number("yOffset").value_or(0));
}

void MapTravel::postChildrenInit(const ui::Style& style) {
    Window::postChildrenInit(style);
    // startLeg refuses to work until this root exists. The root owns the vehicle sprite, so the
    // plain pointer to it is cleared along with the change of root.
    root_ = std::make_unique<sdk::Sprite>(0, "travel");
    root_->topLeftAnchor = true;
    vehicle_ = nullptr;
    if (manager.textures) dotTexture_ = manager.textures->loadTexture("image/traveldot");
}

void MapTravel::draw(ui::DrawContext& context) {
    if (!root_) return;
    // Dots are added while the vehicle is already a child, so the children are put in layer order
    // before each draw.
    root_->sortChildren();
    root_->draw(*context.renderer,
                {.x = context.originX + xOffset_, .y = context.originY + yOffset_, .alpha = context.alpha});
}

bool MapTravel::startLeg(const std::vector<gfx::PointF>& points, int weeks, const std::string& vehicle) {
    if (points.size() < kLeastControlPoints) {
        context_.log.log("[orv2] InitiateTravel: a leg needs at least 4 control points, got " +
                         std::to_string(points.size()));
        return false;
    }
    if (!root_) return false;
    // Only the old vehicle is taken out; the dots of earlier legs stay on the map.
    if (vehicle_) root_->removeChild(vehicle_);
    auto sprite = std::make_unique<sdk::Sprite>(kVehicleLayer, "vehicle");
    sprite->visible = false;
    vehicle_ = root_->addChild(std::move(sprite));
    // The sprite and the path must both be in place by now: setVehicleImage gives its texture to
    // the sprite, and updateVehicle reads the position from the path.
    leg_.setPath(gfx::BezierPath(points), weeks);
    setVehicleImage(vehicle);
    updateVehicle();
    return true;
}

void MapTravel::setVehicleImage(const std::string& vehicle) {
    vehicleName_ = vehicle;
    if (!vehicle_) return;
    // Cleared first, so that a vehicle without an image does not keep the icon of the one before
    // it.
    vehicle_->texture.reset();
    if (!manager.textures) return;
    const std::string image = "image/icon_" + vehicle;
    if (!manager.textures->resolveImage(image).path.empty()) {
        vehicle_->texture = manager.textures->loadTexture(image);
    } else if (!warnedNoImage_) {
        warnedNoImage_ = true;
        context_.log.log("[orv2] MapTravel: no vehicle image '" + image + "'; the trip is drawn without one");
    }
}

void MapTravel::updateVehicle() {
    if (!vehicle_) return;
    gfx::PointF direction{};
    vehicle_->setPosition(leg_.path.pointAt(leg_.t, &direction));
    // A zero direction says nothing about the heading, so the sprite keeps the way it last faced.
    if (direction.x != 0 || direction.y != 0) vehicle_->flipX = headingNeedsMirror(direction);
}

void MapTravel::playVehicleAudio(const std::string& vehicle) {
    const VehicleAudio sounds = vehicleAudio(vehicle, lastVehicle_);
    // Recorded even when there is no audio, since the next choice of sounds depends on the vehicle
    // before.
    lastVehicle_ = vehicle;
    if (!context_.audio) return;
    if (sounds.ambience) context_.audio->setAmbient(*sounds.ambience);
    if (!sounds.sound.empty()) context_.audio->playFile(script::orv2SoundPath(sounds.sound));
}

bool MapTravel::travelOneWeek(const std::string& vehicle) {
    if (leg_.weeks == 0) {
        context_.log.log("[orv2] TravelOneWeek: no leg was started with InitiateTravel");
        return false;
    }
    if (vehicle != vehicleName_) setVehicleImage(vehicle);
    playVehicleAudio(vehicle);
    // The start of the week and every tick read the same window clock, so progress is measured on
    // one time base.
    if (!leg_.beginWeek(manager.windowClock(*this))) return false;
    if (vehicle_) vehicle_->visible = true;
    updateVehicle();
    manager.addTimer(id, kTimerMs, false);
    return true;
}

bool MapTravel::onTimer() {
    // One tick may yield no dot or several; each becomes its own sprite, and all share one
    // texture.
    std::vector<gfx::PointF> dots;
    const bool moving = leg_.advance(manager.windowClock(*this), dots);
    if (root_) {
        for (const gfx::PointF& point : dots) {
            auto dot = std::make_unique<sdk::Sprite>(kDotLayer, "dot");
            dot->texture = dotTexture_;
            dot->setPosition(point);
            root_->addChild(std::move(dot));
        }
    }
    updateVehicle();
    // The vehicle is hidden between weeks; travelOneWeek shows it again.
    if (!moving && vehicle_) vehicle_->visible = false;
    return moving;
}

std::string MapTravel::describe() const {
    // A train halfway through the path might read " leg=train week=2/4 t=0.500 travelling=1
    // dots=9", with " noicon" added when there is no vehicle sprite or it has no texture.
    std::string text = format(" leg=%s week=%d/%d t=%.3f travelling=%d dots=%d%s",
                              vehicleName_.empty() ? "-" : vehicleName_.c_str(), leg_.week, leg_.weeks, leg_.t,
                              leg_.moving ? 1 : 0, leg_.dots, vehicle_ && vehicle_->texture ? "" : " noicon");
    if (text.size() > kLongestDescription) text.resize(kLongestDescription);
    return text;
}

}  // namespace kestrel::game::orv2
