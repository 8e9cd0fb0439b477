#pragma once

#include <memory>

#include "gfx/geometry.h"
#include "gfx/text/layout.h"

namespace kestrel::gfx {
class Renderer;
}

namespace kestrel::app {

/// The note in a corner of a game that has just started, which tells how to switch to another.
class SwitchBadge {
public:
    static constexpr gfx::RectI kRect{466, 14, 320, 40};
    static constexpr double kShownMs = 10000;

    SwitchBadge();

    /// Draws with the installed font cache.
    void draw(gfx::Renderer& renderer) const;

private:
    std::unique_ptr<gfx::text::Layout> layout_;
};

}  // namespace kestrel::app
