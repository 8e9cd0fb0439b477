/*
 * Moves, fades and zooms windows by the fraction of each transition's duration that has passed.
 * Each update applies all running transitions in turn, so of two that set the same property of a
 * window the later one wins. Finished ones are erased, and their end functions are called after
 * the walk.
 */
#include "ui/manager/transition_list.h"

#include <cmath>

#include "base/numbers.h"
#include "ui/script_sink.h"
#include "ui/window_manager.h"

namespace kestrel::ui {
namespace {

float fractionAt(const Transition& transition, double elapsedMs) {
    // Time advances in whole steps: with steps of 50 and a duration of 200, 130 ms count as 100
    // and give 0.5.
    if (transition.stepMs > 0) elapsedMs = std::floor(elapsedMs / transition.stepMs) * transition.stepMs;
    return static_cast<float>(elapsedMs / transition.durationMs);
}

int interpolate(int start, int end, float fraction) {
    // The difference is taken in 64 bits, because two far apart ints can overflow their own type.
    return saturate(static_cast<float>(std::int64_t{end} - start) * fraction + static_cast<float>(start));
}

void apply(const Transition& transition, float fraction, Window& window) {
    switch (transition.kind) {
        case Transition::Kind::kFadeIn: window.setAlphaTree(fraction * transition.alpha, transition.rectFactor); break;
        case Transition::Kind::kFadeOut:
            window.setAlphaTree((1 - fraction) * transition.alpha, transition.rectFactor);
            break;
        case Transition::Kind::kMove:
            window.rect.x = interpolate(transition.startX, transition.endX, fraction);
            window.rect.y = interpolate(transition.startY, transition.endY, fraction);
            break;
        case Transition::Kind::kPath: {
            const gfx::PointF point = transition.path.pointAt(fraction);
            window.rect.x = saturate(point.x + 0.5f);
            window.rect.y = saturate(point.y + 0.5f);
            break;
        }
        case Transition::Kind::kZoom: window.onZoom(fraction); break;
    }
}

}  // namespace

void TransitionList::update(double nowMs) {
    // The end functions run last, because they may start transitions.
    std::vector<script::LuaRef> endFunctions;
    for (auto transition = running_.begin(); transition != running_.end();) {
        if (advance(*transition, nowMs)) {
            ++transition;
            continue;
        }
        // Moved out first, as erasing the transition destroys what it holds.
        if (transition->onEnd) endFunctions.push_back(std::move(transition->onEnd));
        transition = running_.erase(transition);
    }
    for (const script::LuaRef& function : endFunctions) {
        if (manager_.scriptSink) manager_.scriptSink->call(function);
    }
}

bool TransitionList::advance(const Transition& transition, double nowMs) const {
    Window* window = manager_.findWindow(transition.windowId);
    if (!window) {
        // A transition whose window is gone ends at once, whatever its duration, and its end
        // function still runs, so a script waiting for it goes on.
        if (transition.onEnd) {
            manager_.logError("[transition] target window " + formatWindowId(transition.windowId) +
                              " is gone; ending it and running onend");
        }
        return false;
    }

    const double elapsedMs = nowMs - transition.startMs;
    const bool done = transition.durationMs <= elapsedMs;
    // Shown on every update, fade-outs included; a finished fade-out leaves the window visible
    // with an alpha of 0.
    window->setVisible(true);
    // The last update applies exactly 1, so the end is reached even if the duration is no multiple
    // of the step.
    apply(transition, done ? 1.0f : fractionAt(transition, elapsedMs), *window);
    return !done;
}

}  // namespace kestrel::ui
