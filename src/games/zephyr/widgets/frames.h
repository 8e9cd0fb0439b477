#pragma once

#include <array>
#include <memory>
#include <string>

#include "gfx/geometry.h"
#include "ui/widgets/layered_window.h"
#include "ui/window.h"

namespace kestrel::gfx {
struct Texture;
}

namespace kestrel::games::zephyr {

/// A nine-slice frame: the image's corners keep their size, its edges and centre stretch over the window.
class KSplit9Image : public ui::Window {
public:
    struct Slice {
        gfx::RectI source;
        gfx::RectI destination;
    };

    using ui::Window::Window;

    std::string_view typeName() const override { return "KSplit9Image"; }
    /// Takes `w` and `h` as they stand: without them the frame is 0 by 0.
    void postChildrenInit(const ui::Style& style) override;
    void draw(ui::DrawContext& context) override;
    bool isLoaded() const override { return texture != nullptr; }
    std::string describe() const override;

    std::string imageName;
    std::shared_ptr<gfx::Texture> texture;
    int x1 = 0;
    int x2 = 0;
    int y1 = 0;
    int y2 = 0;
    int sliceWidth = 0;
    int sliceHeight = 0;
    /// Top-left, top, top-right, left, centre, right, bottom-left, bottom, bottom-right.
    std::array<Slice, 9> slices{};
};

/// A layered window of three layers that starts on layer 0.
class BLayeredWindow : public ui::LayeredWindow {
public:
    static constexpr int kLayers = 3;

    explicit BLayeredWindow(ui::WindowManager& owner) : ui::LayeredWindow(owner, kLayers) {}

    std::string_view typeName() const override { return "BLayeredWindow"; }
    void postChildrenInit(const ui::Style& style) override;
    std::string describe() const override;
};

}  // namespace kestrel::games::zephyr
