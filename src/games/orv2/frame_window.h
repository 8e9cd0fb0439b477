#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gfx/geometry.h"
#include "ui/window.h"

namespace kestrel::gfx {
struct Texture;
}

namespace kestrel::game::orv2 {

/// One picture of a frame, in the window's coordinates.
struct FramePiece {
    enum class Kind { kCorner, kTop, kLeft, kOrnament };

    Kind kind = Kind::kCorner;
    gfx::RectI place;
    bool flipX = false;
    bool flipY = false;
    /// A width of 0 means no clip.
    gfx::RectI clip;
};

/// The sizes of the corner, top, left and ornament pictures; one without a width or a height counts as missing.
using FramePictureSizes = std::array<gfx::PointI, 4>;

/// The pieces of a frame around a `width` x `height` window. Edge tiles outside `visible`, which is in the window's
/// coordinates, are left out, so that a huge window or a one-pixel tile costs no more than what can be seen.
std::vector<FramePiece> computeFramePieces(int width, int height, const FramePictureSizes& sizes,
                                           const gfx::RectI& visible);

/// A filled panel with a picture frame around it, built from four pictures that are tiled and mirrored.
class FrameWindow final : public ui::Window {
public:
    using Window::Window;

    std::string_view typeName() const override { return "Frame"; }
    void init(const ui::Style& style) override;
    void draw(ui::DrawContext& context) override;
    bool hasUnclippedLayer() const override;
    void drawUnclipped(ui::DrawContext& context) override;
    std::string describe() const override;

private:
    void drawFrame(const ui::DrawContext& context) const;

    gfx::Color color_{1, 1, 1, 1};
    bool empty_ = false;
    float frameAlpha_ = 1;
    /// Corner, top, left, ornament: the order of `FramePiece::Kind`.
    std::array<std::string, 4> pictureNames_;
    std::array<std::shared_ptr<gfx::Texture>, 4> pictures_;
};

}  // namespace kestrel::game::orv2
