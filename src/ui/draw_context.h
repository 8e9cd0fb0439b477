#pragma once

#include "gfx/geometry.h"

namespace kestrel::gfx {
class Renderer;
}

namespace kestrel::ui {

/// Where a window draws. The defaults are those of the root of the tree.
struct DrawContext {
    static constexpr int kUnbounded = 1 << 20;

    gfx::Renderer* renderer = nullptr;
    /// The window's top-left corner on the canvas.
    float originX = 0;
    float originY = 0;
    /// The window's own opacity: that of its ancestors does not count.
    float alpha = 1;
    /// The part of the canvas on which the window can be seen.
    gfx::RectI clip{0, 0, kUnbounded, kUnbounded};

    gfx::PointF origin() const { return {originX, originY}; }

    /// A rectangle of the window, on the canvas.
    gfx::RectF onCanvas(const gfx::RectI& local) const {
        const gfx::RectF rect = gfx::toRectF(local);
        return {originX + rect.x, originY + rect.y, rect.w, rect.h};
    }
};

}  // namespace kestrel::ui
