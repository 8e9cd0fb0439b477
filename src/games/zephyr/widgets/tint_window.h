#pragma once

#include <string>

#include "gfx/geometry.h"
#include "ui/window.h"

namespace kestrel::games::zephyr {

/// A window-sized tint, optionally fading in or out on its modal's clock; the tint-off transition reverses it.
class VTintWindow : public ui::Window {
public:
    using ui::Window::Window;

    std::string_view typeName() const override { return "VTintWindow"; }
    void init(const ui::Style& style) override;
    void draw(ui::DrawContext& context) override;
    std::string describe() const override;

    /// Turns a fade around and starts it again; nothing without a fade.
    void reverseFade();

    gfx::Color color{0, 0, 0, 1};
    bool fade = false;
    bool fadingIn = true;
    double fadeTimeMs = 500;
    double fadeStart = 0;
    bool fadeStarted = false;
};

}  // namespace kestrel::games::zephyr
