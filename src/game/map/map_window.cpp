/*
 * Runs the world map's window: its scene, its port markers, its drifting clouds and the journey
 * across it. `init` builds the scene, and `postChildrenInit` then reads the ports from the
 * scripts, places the markers and starts the cloud timer. From there the timer moves the clouds,
 * while `tick` drives the sprite scripts and the travel.
 */
#include "game/map/map_window.h"

#include "base/log.h"
#include "game/map/cloud_band.h"
#include "game/scene/scene_sprites.h"
#include "game/world.h"
#include "ui/script_sink.h"
#include "ui/style_values.h"
#include "ui/window_manager.h"

namespace kestrel::game {
namespace {

// Both the timer's interval and the time that the clouds advance at each call, so the two must
// stay equal for the drift to keep its speed.
constexpr double kCloudStepMs = 30;
constexpr double kDefaultCloudCrossingMs = 20000;
constexpr float kDefaultCloudY = 360;
constexpr float kDefaultYNear = 400;

}  // namespace

MapWindow::MapWindow(ui::WindowManager& windows, const MapEnv& env) : Window(windows), env_(env) {}

// A journey still under way when the window goes is logged as cancelled; one that has arrived is
// not.
MapWindow::~MapWindow() {
    if (travel_ && !arrived_) app::writeLogLines("[travel] cancelled\n");
}

void MapWindow::init(const ui::Style& style) {
    Window::init(style);
    depth_ = {.yFar = ui::readFloat(style, "yFar"),
              .yNear = ui::readFloat(style, "yNear", kDefaultYNear),
              .farScale = ui::readFloat(style, "farScale", 1),
              .nearScale = ui::readFloat(style, "nearScale", 1)};
    // The root must exist before the clouds, which are added as its child.
    root_ = makeSceneRoot(manager, style.string("background").value_or(""));
    addClouds(style);
}

void MapWindow::addClouds(const ui::Style& style) {
    clouds_ = root_->addChild(std::make_unique<CloudBand>(kCloudLayer, manager.loadTexture("image/worldmap_clouds"),
                                                          style.number("cloudTime").value_or(kDefaultCloudCrossingMs)));
    clouds_->y = ui::readFloat(style, "cloudY", kDefaultCloudY);
    if (env_.sprites.generators) clouds_->startAtRandom(env_.sprites.generators->choices());
    // A step of no time puts the clouds where the random clock says, before the first timer call.
    clouds_->advance(0, rect.w);
}

void MapWindow::postChildrenInit(const ui::Style& style) {
    Window::postChildrenInit(style);
    std::vector<PortInfo> ports;
    PlayerPorts player;
    if (ui::ScriptSink* scripts = manager.scriptSink) {
        // The ports come first because reading the player's ports needs them. Without scripts both
        // stay empty, and the markers are built from that.
        scripts->withTable("_AllPorts", [&](const ui::Style* table) { ports = parsePorts(table); });
        scripts->withTable("Player", [&](const ui::Style* table) { player = readPlayerPorts(table, ports); });
    }
    buildMarkers(ports, player);
    manager.addTimer(id, kCloudStepMs, false);
    if (env_.world) env_.world->mapWindowId = id;
}

void MapWindow::tick(double nowMs) {
    root_->updateScripts(nowMs);
    tickTravel(nowMs);
}

void MapWindow::setActive(bool active, double nowMs) {
    if (!active) {
        manager.removeTimer(id);
        return;
    }
    manager.addTimer(id, kCloudStepMs, false);
    // A journey that was paused stays so when the window becomes active again; another is resumed
    // with the present time.
    if (isTravelling() && !travel_->isPaused()) travel_->resume(nowMs);
}

bool MapWindow::onTimer() {
    clouds_->advance(kCloudStepMs, rect.w);
    return true;
}

void MapWindow::draw(ui::DrawContext& context) {
    if (root_) drawScene(*root_, context, context.alpha);
}

void registerMapWindow(ui::WindowManager& windows, const MapEnv& env) {
    // The factory function holds its own copy of `env`, so the caller's need not outlive this
    // call.
    windows.registerBuiltinType(
        "MapWindow", [env](ui::WindowManager& manager) { return std::make_unique<MapWindow>(manager, env); });
}

}  // namespace kestrel::game
