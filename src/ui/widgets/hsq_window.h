#pragma once

#include <memory>
#include <string>

#include "ui/window.h"

namespace kestrel::gfx {
struct SpriteSheet;
}

namespace kestrel::ui {

/// The games' panel: a fill, and a border from a sprite sheet around the outside. The alpha of its colour is the
/// opacity of everything in it, so a panel without a "color" is invisible.
class HSQWindow : public Window {
public:
    explicit HSQWindow(WindowManager& owner);

    std::string_view typeName() const override { return "HSQWindow"; }
    void postChildrenInit(const Style& style) override;
    void draw(DrawContext& context) override;
    bool hasUnclippedLayer() const override { return frameSheet_ != nullptr; }
    void drawUnclipped(DrawContext& context) override;
    bool acceptsAlpha() const override { return true; }
    bool onMouseDown(int, int) override { return swallowMouse_; }
    bool onMouseUp(int, int) override { return swallowMouse_; }
    bool onMouseMove(int, int) override { return swallowMouse_; }
    std::string describe() const override;

protected:
    void setFill(bool fill) { fill_ = fill; }

private:
    void loadFrame(const std::string& frameName);

    bool swallowMouse_ = false;
    bool fill_ = true;
    gfx::Color color_{1, 1, 1, 0};
    std::shared_ptr<gfx::SpriteSheet> frameSheet_;
};

}  // namespace kestrel::ui
