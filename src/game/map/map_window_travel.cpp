/*
 * Runs the one travel of a map: it creates the vehicle sprite, leaves timing and movement to
 * Travel, and carries out what Travel asks for through callbacks. A tick may thus swap the
 * vehicle's sheet, add dots to the root sprite and run script handlers. The arrival is noted in
 * arrived_, right after the last handler or, for a travel without events, at the end of the tick
 * that finishes it.
 */
#include "base/format.h"
#include "game/map/map_window.h"
#include "game/scene/scene_sprites.h"
#include "gfx/sprite_sheet_cache.h"
#include "ui/script_sink.h"
#include "ui/window_manager.h"

namespace kestrel::game {
namespace {

constexpr std::size_t kMaxStartLine = 199;
constexpr std::size_t kMaxDumpLine = 159;

// Mode "travel_air" becomes "image/travel_air.xml". A name with a slash keeps its own folder, and
// one with a dot anywhere gets no extension.
std::string vehicleSheetName(const std::string& mode) {
    const std::string name = mode.find('/') == std::string::npos ? "image/" + mode : mode;
    return name.find('.') == std::string::npos ? name + ".xml" : name;
}

std::string startLine(const Travel& travel) {
    const std::vector<gfx::PointF>& route = travel.path().points();
    const gfx::PointF from = route.empty() ? gfx::PointF() : route.front();
    const gfx::PointF to = route.empty() ? gfx::PointF() : route.back();
    return format("[travel] started (%.0f,%.0f) -> (%.0f,%.0f) %.0f ms, %zu events", from.x, from.y, to.x, to.y,
                  travel.durationMs(), travel.eventCount())
        .substr(0, kMaxStartLine);
}

}  // namespace

bool MapWindow::initiateTravel(TravelRequest request, double nowMs) {
    if (travel_) return false;
    if (!currentPort_) {
        manager.logError("[map] InitiateTravel with no current port marker: starting from the route's first point");
    }
    // The vehicle has to exist before the Travel, whose constructor already calls setVehicleSheet.
    // The route's first point is also read here, before the request is moved away.
    vehicle_ = addPicture(*root_, kVehicleLayer, "vehicle", nullptr, currentPort_.value_or(request.path.pointAt(0)));
    travel_ = std::make_unique<Travel>(std::move(request), *vehicle_, depth_, nowMs,
                                       [this](const std::string& mode) { setVehicleSheet(mode); });
    manager.logError(startLine(*travel_));
    return true;
}

void MapWindow::pauseTravel() {
    if (isTravelling()) travel_->pause();
}

void MapWindow::resumeTravel(double nowMs) {
    // A paused travel still counts as travelling, so it gets through; a finished or absent one is
    // left alone.
    if (isTravelling()) travel_->resume(nowMs);
}

void MapWindow::tickTravel(double nowMs) {
    if (!isTravelling()) return;
    travel_->tick(nowMs, {.modeChanged = [this](const std::string& mode) { setVehicleSheet(mode); },
                          .trailDot = [this](gfx::PointF position) { addTrailDot(position); },
                          .event = [this](const TravelEvent& event) { return runTravelEvent(event); }});
    if (travel_->isFinished() && !arrived_) arrive();
}

void MapWindow::setVehicleSheet(const std::string& mode) {
    if (!env_.sprites.sheets) return;
    const std::string sheetName = vehicleSheetName(mode);
    // When the sheet cannot be loaded, the vehicle keeps the one it had.
    if (auto sheet = env_.sprites.sheets->loadSheet(sheetName)) {
        vehicle_->setSheet(std::move(sheet));
    } else {
        manager.logError("[map] no vehicle sheet '" + sheetName + "'");
    }
}

void MapWindow::addTrailDot(gfx::PointF position) {
    if (!dotPicture_) dotPicture_ = manager.loadTexture("image/traveldot");
    addPicture(*root_, kDotLayer, "dot", *dotPicture_, position);
}

bool MapWindow::runTravelEvent(const TravelEvent& event) {
    // Travel counts an event before it runs it, so the first of three reads 1/3.
    const std::string handler = format("[travel] event %zu/%zu handler ", travel_->eventsRun(), travel_->eventCount());
    manager.logError(handler + "start");
    // An event without an action does nothing here, but it is still logged and can still be the
    // one that brings the arrival.
    if (event.action && manager.scriptSink) manager.scriptSink->runInMain(event.action);
    manager.logError(handler + "returned");
    // The arrival usually closes the map, and that must not count as a cancelled travel.
    if (travel_->eventsRun() == travel_->eventCount()) arrive();
    // The handler may have closed this map. False then makes Travel leave the step without
    // touching the vehicle again.
    return manager.findWindow(id) != nullptr;
}

void MapWindow::arrive() {
    arrived_ = true;
    manager.logError("[travel] arrived");
}

std::string MapWindow::describe() const {
    if (!travel_) return {};
    return format("\n    travel t=%.2f time=%.0f paused=%d events=%zu/%zu dots=%d mode=%s", travel_->progress(),
                  travel_->elapsedMs(), travel_->isPaused() ? 1 : 0, travel_->eventsRun(), travel_->eventCount(),
                  travel_->dots(), travel_->mode().c_str())
        .substr(0, kMaxDumpLine);
}

}  // namespace kestrel::game
