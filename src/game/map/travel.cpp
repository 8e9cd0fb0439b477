/*
 * Turns clock time into progress along a route, and progress into dots, mode changes, vehicle
 * poses and script events. The constructor fixes the duration and tells the first mode; tick does
 * the rest, in a set order. Modes come before the pose because a new sheet may have another number
 * of frames, and events come last because a handler may end the step.
 */
#include "game/map/travel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/scene/heading.h"
#include "gfx/sprite_sheet.h"
#include "sdk/sprite/sprite.h"

namespace kestrel::game {
namespace {

constexpr int kDotSpacing = 12;

}  // namespace

Travel::Travel(TravelRequest request, sdk::Sprite& vehicle, const DepthScale& depth, double nowMs,
               const TravelCallbacks::ModeChanged& modeChanged)
    : request_(std::move(request)), vehicle_(vehicle), depth_(depth) {
    // Without events the duration stays 0, and the first step goes straight to progress 1.
    for (const TravelEvent& event : request_.events) durationMs_ = std::max(durationMs_, event.time);
    vehicle_.visible = false;
    // The first mode applies from the start, whatever its "at" says.
    if (!request_.modes.empty()) mode_ = request_.modes[nextMode_++].mode;
    if (modeChanged) modeChanged(mode_);
    resume(nowMs);
}

void Travel::pause() {
    steps_.stop();
}

void Travel::resume(double nowMs) {
    lastStepMs_ = nowMs;
    steps_.start(nowMs);
}

Travel::Result Travel::tick(double nowMs, const TravelCallbacks& callbacks) {
    if (finished_) return Result::kFinished;
    if (!steps_.takeStep(nowMs)) return Result::kRunning;

    const float previousProgress = progress_;
    // Adds the time that really passed, not a fixed 30 ms: a step at 1045 after one at 1000 adds
    // 45, so slow frames do not slow the journey.
    elapsedMs_ += nowMs - std::exchange(lastStepMs_, nowMs);
    progress_ = durationMs_ > elapsedMs_ ? static_cast<float>(elapsedMs_ / durationMs_) : 1;

    dropDots(previousProgress, callbacks);
    changeModes(callbacks);
    poseVehicle();
    if (!runDueEvents(callbacks)) return Result::kStoppedByEvent;

    vehicle_.visible = true;
    finished_ = progress_ >= 1;
    return finished_ ? Result::kFinished : Result::kRunning;
}

void Travel::dropDots(float previousProgress, const TravelCallbacks& callbacks) {
    const float length = path().length();
    // With a length of 100, progress 0.5 gives 50 / 12 = 4, so dots 0 to 3 are due, at 0, 12, 24
    // and 36. A length of 0 gives no dots, so the division by it below is not reached.
    const auto dotsPassedAt = [length](float progress) { return saturate(length * progress) / kDotSpacing; };
    const int end = dotsPassedAt(progress_);
    for (int dot = dotsPassedAt(previousProgress); dot < end && dots_ < kMaxDots; ++dot, ++dots_) {
        if (callbacks.trailDot) callbacks.trailDot(path().pointAt(static_cast<float>(dot * kDotSpacing) / length));
    }
}

void Travel::changeModes(const TravelCallbacks& callbacks) {
    while (nextMode_ < request_.modes.size() && progress_ >= request_.modes[nextMode_].at) {
        mode_ = request_.modes[nextMode_++].mode;
        if (callbacks.modeChanged) callbacks.modeChanged(mode_);
    }
}

/// The frames of the vehicle's sheet show it turning clockwise from straight up.
void Travel::poseVehicle() {
    gfx::PointF direction;
    vehicle_.setPosition(path().pointAt(progress_, &direction));

    const gfx::SpriteSheet* sheet = vehicle_.sheet();
    const auto frames = static_cast<double>(sheet ? std::max<std::size_t>(sheet->frames.size(), 1) : 1);
    const double degreesPerFrame = gfx::kFullTurn / frames;
    const double heading = headingOf(direction);
    // With 8 frames of 45 degrees, heading 350 rounds to frame 8, which wraps to 0. The rotation
    // uses the number before the wrap: 350 - 360 = -10.
    const double nearestFrame = std::floor(heading / degreesPerFrame + 0.5);
    vehicle_.frame = saturate(std::fmod(nearestFrame, frames));

    // A vehicle seen in perspective would look wrong if it were turned.
    const bool seenFromAbove = depth_.isFlat();
    vehicle_.scale = seenFromAbove ? 1 : depth_.scaleAt(vehicle_.y);
    vehicle_.rotation = seenFromAbove ? static_cast<float>(heading - nearestFrame * degreesPerFrame) : 0;
}

bool Travel::runDueEvents(const TravelCallbacks& callbacks) {
    // Events run in list order: one with a later time holds back those behind it, until progress 1
    // makes the rest due.
    while (nextEvent_ < eventCount() && (elapsedMs_ >= request_.events[nextEvent_].time || progress_ >= 1)) {
        const TravelEvent& event = request_.events[nextEvent_++];
        if (callbacks.event && !callbacks.event(event)) return false;
    }
    return true;
}

}  // namespace kestrel::game
