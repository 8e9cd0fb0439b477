#pragma once

#include <vector>

#include "gfx/geometry.h"

namespace kestrel::gfx {

/// The nested clip rectangles of a renderer.
class ClipStack {
public:
    void push(const RectI& rect) {
        rects_.push_back(intersection(rect, rects_.empty() ? rect : rects_.back()));
        hidesEverything_ = rects_.back().empty();
    }

    void pop() {
        if (!rects_.empty()) rects_.pop_back();
        hidesEverything_ = !rects_.empty() && rects_.back().empty();
    }

    /// Null when nothing is clipped.
    const RectI* top() const { return rects_.empty() ? nullptr : &rects_.back(); }

    /// Asked of every draw, so it is kept at hand.
    bool hidesEverything() const { return hidesEverything_; }

private:
    std::vector<RectI> rects_;
    bool hidesEverything_ = false;
};

}  // namespace kestrel::gfx
