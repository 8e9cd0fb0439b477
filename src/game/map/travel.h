#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "game/map/travel_request.h"
#include "game/scene/depth_scale.h"
#include "game/scene/step_timer.h"

namespace kestrel::sdk {
class Sprite;
}

namespace kestrel::game {

/// What a step of a travel sets off. Any of them may be empty.
struct TravelCallbacks {
    using ModeChanged = std::function<void(const std::string& mode)>;

    ModeChanged modeChanged;
    std::function<void(gfx::PointF position)> trailDot;
    /// False ends the step at once.
    std::function<bool(const TravelEvent& event)> event;
};

/// Moves a vehicle along its route in steps of 30 ms, and tells when to change it, to drop a dot and to run an event.
class Travel {
public:
    enum class Result { kRunning, kFinished, kStoppedByEvent };

    /// Keeps a route of absurd length from hanging the engine.
    static constexpr int kMaxDots = 10'000;

    /// `vehicle` outlives the travel, and is hidden until the first step. `modeChanged` is told the first mode.
    Travel(TravelRequest request, sdk::Sprite& vehicle, const DepthScale& depth, double nowMs,
           const TravelCallbacks::ModeChanged& modeChanged);

    /// Takes at most one step. An event may pause or resume the travel; the other events that are due still run.
    Result tick(double nowMs, const TravelCallbacks& callbacks);

    void pause();
    /// The time since the last step does not count as travel, whether or not it was paused.
    void resume(double nowMs);

    bool isPaused() const { return !steps_.isRunning(); }
    bool isFinished() const { return finished_; }

    const gfx::BezierPath& path() const { return request_.path; }
    const std::string& mode() const { return mode_; }
    double elapsedMs() const { return elapsedMs_; }
    float durationMs() const { return durationMs_; }
    /// From 0 to 1.
    float progress() const { return progress_; }
    int dots() const { return dots_; }
    /// An event that is running counts.
    std::size_t eventsRun() const { return nextEvent_; }
    std::size_t eventCount() const { return request_.events.size(); }

private:
    static constexpr double kStepMs = 30;

    void dropDots(float previousProgress, const TravelCallbacks& callbacks);
    void changeModes(const TravelCallbacks& callbacks);
    void poseVehicle();
    bool runDueEvents(const TravelCallbacks& callbacks);

    TravelRequest request_;
    sdk::Sprite& vehicle_;
    DepthScale depth_;
    StepTimer steps_{kStepMs};
    std::string mode_{kDefaultTravelMode};
    std::size_t nextMode_ = 0;
    std::size_t nextEvent_ = 0;
    double lastStepMs_ = 0;
    double elapsedMs_ = 0;
    float durationMs_ = 0;
    float progress_ = 0;
    int dots_ = 0;
    bool finished_ = false;
};

}  // namespace kestrel::game
