#pragma once

#include <vector>

#include "ui/transition.h"

namespace kestrel::ui {

class WindowManager;

/// The running transitions, applied in the order in which they were started.
class TransitionList {
public:
    explicit TransitionList(WindowManager& manager) : manager_(manager) {}

    void add(Transition transition) { running_.push_back(std::move(transition)); }
    void update(double nowMs);
    std::size_t size() const { return running_.size(); }

private:
    /// False once the transition is over.
    bool advance(const Transition& transition, double nowMs) const;

    WindowManager& manager_;
    std::vector<Transition> running_;
};

}  // namespace kestrel::ui
