#pragma once

#include <memory>
#include <string>

#include "ui/window.h"

namespace kestrel::gfx {
struct Texture;
}

namespace kestrel::ui {

/// A knob on a rail, for a value from 0 to 1. Its messages reach its parent at once, not through the queue.
class SliderWindow : public Window {
public:
    using Window::Window;

    float value() const { return value_; }
    /// Clamps the value; NaN becomes 1. Sends `kSliderValChanged` unless `silent` or there is no knob.
    void setValue(float value, bool silent);
    gfx::RectI knobRect() const;

    std::string_view typeName() const override { return "Slider"; }
    void init(const Style& style) override;
    void draw(DrawContext& context) override;
    bool onMouseDown(int x, int y) override;
    bool onMouseUp(int x, int y) override;
    bool onMouseMove(int x, int y) override;
    void onMouseLeave() override;
    std::string describe() const override;

private:
    using Image = std::shared_ptr<gfx::Texture>;

    Image loadStyleImage(const Style& style, const char* key) const;
    int scaledWidth(const Image& image) const;
    int scaledHeight(const Image& image) const;
    int thickness() const;
    int length() const { return horizontal_ ? rect.w : rect.h; }
    void drawRail(const DrawContext& context, const Image& image, int offset, int pieceLength) const;
    void notifyParent(int type);

    /// The rail's images stand upright; a horizontal slider turns them.
    Image railTop_;
    Image railMiddle_;
    Image railBottom_;
    Image knob_;
    Image knobRollover_;
    bool horizontal_ = true;
    bool dragging_ = false;
    bool hover_ = false;
    float value_ = 0;
    double scale_ = 1;
    int crossOffset_ = 0;
};

}  // namespace kestrel::ui
