#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gfx/texture.h"

namespace kestrel::gfx {

/// A place on a frame where another sprite can be attached.
struct FramePoint {
    std::string name;
    int x = 0;
    int y = 0;

    friend bool operator==(const FramePoint&, const FramePoint&) = default;
};

struct SpriteFrame {
    /// The rectangle in the sheet's image.
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    /// The anchor, from the frame's top-left corner.
    int regx = 0;
    int regy = 0;
    std::vector<FramePoint> points;
    float alpha = 1;
    bool hasTransform = false;
    /// a, b, c, d, tx, ty, where x' = a x + c y + tx and y' = b x + d y + ty.
    std::array<float, 6> transform{1, 0, 0, 1, 0, 0};

    RectF source() const { return toRectF({x, y, w, h}); }

    friend bool operator==(const SpriteFrame&, const SpriteFrame&) = default;
};

/// An image cut into frames, and the Lua text that animates them. A loaded sheet has an image and at least one frame.
struct SpriteSheet {
    std::shared_ptr<Texture> image;
    std::vector<SpriteFrame> frames;
    std::string script;
    /// The resolved asset path of the sheet's file.
    std::string path;
    std::array<int, 2> headerValues{};
};

}  // namespace kestrel::gfx
