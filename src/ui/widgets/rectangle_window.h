#pragma once

#include "gfx/geometry.h"
#include "ui/window.h"

namespace kestrel::ui {

/// A filled rectangle that can swallow the mouse and shrink around its children.
class RectangleWindow : public Window {
public:
    using Window::Window;

    /// Its alpha is the opacity of the fill, which the window's own alpha multiplies.
    void setColor(const gfx::Color& color) { color_ = color; }

    std::string_view typeName() const override { return "Rectangle"; }
    void postChildrenInit(const Style& style) override;
    void draw(DrawContext& context) override;
    bool onMouseDown(int, int) override { return swallow_; }
    bool onMouseUp(int, int) override { return swallow_; }
    bool onMouseMove(int, int) override { return swallow_; }
    std::string describe() const override;

private:
    void shrinkAroundChildren(int pad);

    gfx::Color color_{1, 1, 1, 1};
    bool swallow_ = false;
    bool invisible_ = false;
};

}  // namespace kestrel::ui
