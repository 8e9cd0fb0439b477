#pragma once

#include <optional>

#include "base/frame_time.h"

namespace kestrel::game {

/// Tells when a fixed step is due. It never catches up: the next step is a whole interval after the frame of the last.
class StepTimer {
public:
    explicit StepTimer(double intervalMs) : intervalMs_(intervalMs) {}

    void start(double nowMs) { dueMs_ = nowMs + intervalMs_; }
    void stop() { dueMs_.reset(); }
    bool isRunning() const { return dueMs_.has_value(); }

    /// True when a step is due, which starts the wait for the next one.
    bool takeStep(double nowMs) {
        if (!dueMs_ || *dueMs_ > nowMs + kClockSlackMs) return false;
        start(nowMs);
        return true;
    }

private:
    double intervalMs_;
    std::optional<double> dueMs_;
};

}  // namespace kestrel::game
