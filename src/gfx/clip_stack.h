#pragma once

#include <vector>

#include "gfx/geometry.h"

namespace kestrel::gfx {

/// The nested clip rectangles of a renderer.
class ClipStack {
public:
    void push(const RectI& rect) { rects_.push_back(intersection(rect, rects_.empty() ? rect : rects_.back())); }

    void pop() {
        if (!rects_.empty()) rects_.pop_back();
    }

    /// Null when nothing is clipped.
    const RectI* top() const { return rects_.empty() ? nullptr : &rects_.back(); }

    bool hidesEverything() const { return !rects_.empty() && rects_.back().empty(); }

private:
    std::vector<RectI> rects_;
};

}  // namespace kestrel::gfx
