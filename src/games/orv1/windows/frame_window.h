#pragma once

#include <array>
#include <memory>
#include <vector>

#include "gfx/geometry.h"
#include "ui/window.h"

namespace kestrel::gfx {
struct Texture;
}
namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game::orv1 {

/// The six pictures of a frame, in this order.
enum class FrameSlot : int { kUpperLeft, kUpperRight, kLowerLeft, kLowerRight, kHorizontal, kVertical };
inline constexpr std::size_t kFrameSlots = 6;

/// One picture of the border, in the window's coordinates.
struct FramePiece {
    FrameSlot piece{};
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool operator==(const FramePiece&) const = default;
};

/// The border of a `w` by `h` window from pictures of these sizes, corners last over the edges. Edge tiles are laid
/// only where they meet `visible`, so a huge window or a tiny tile costs no more than what shows.
std::vector<FramePiece> layoutFrame(int w, int h, const std::array<gfx::PointI, kFrameSlots>& sizes,
                                    const gfx::RectI& visible);

/// A panel with a tinted fill and a border of four corners and two edge tiles, which dialogs put behind their contents.
class FrameWindow final : public ui::Window {
public:
    FrameWindow(ui::WindowManager& owner, script::ScriptContext& context);
    ~FrameWindow() override;

    std::string_view typeName() const override { return "Frame"; }
    void init(const ui::Style& style) override;
    void draw(ui::DrawContext& context) override;
    std::string describe() const override;

private:
    script::ScriptContext& context_;
    gfx::Color color_;
    bool hollow_ = false;
    std::array<std::shared_ptr<gfx::Texture>, kFrameSlots> pieces_;
};

}  // namespace kestrel::game::orv1
