/*
 * Works out where the sprites of a tree land on the screen and which one a point hits.
 * combineState folds a sprite's transform, alpha, flips and blend into its parent's state, and the
 * result serves as the parent state of its children. imageRectOf picks the picture and its
 * registration point, on which localBounds and the per-pixel test in hitTestSelf build. hitTest
 * answers yes or no for a subtree, while findAt returns the sprite that takes the point. Code that
 * changes a sprite's place, scale or rotation must set matrixDirty, or combineState keeps the
 * cached matrix.
 */
#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "games/zephyr/sprites/image_rect.h"
#include "games/zephyr/sprites/scene.h"
#include "games/zephyr/sprites/sprite.h"
#include "gfx/texture_cache.h"
#include "script/script_context.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {

namespace {

constexpr double kSingular = 1e-12;
constexpr double kPixelCentre = 0.5;

/// Only a box that is flat both ways is empty: one squashed to a line still counts.
bool noBox(const gfx::RectF& box) {
    return box.w <= 0 && box.h <= 0;
}

// An empty box is left out, as its position means nothing: joining {0, 0, 0, 0} with {50, 50, 10,
// 10} would otherwise give a box of 60 by 60.
gfx::RectF joinBounds(const gfx::RectF& a, const gfx::RectF& b) {
    if (noBox(a)) return b;
    if (noBox(b)) return a;
    const float left = std::min(a.x, b.x);
    const float top = std::min(a.y, b.y);
    const float right = std::max(a.x + a.w, b.x + b.w);
    const float bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

// Floats rather than the rectangle's own test: the box comes from a transform.
bool insideBox(PointI point, const gfx::RectF& box) {
    const auto px = static_cast<float>(point.x);
    const auto py = static_cast<float>(point.y);
    return px >= box.x && px < box.x + box.w && py >= box.y && py < box.y + box.h;
}

}  // namespace

bool imageRectOf(const VSprite& sprite, int flips, ImageRect& out) {
    out = {};
    if (sprite.sheetRef) {
        const gfx::SpriteFrame* frame = sprite.currentFrameRecord();
        if (!frame || !sprite.sheetRef->image) return false;
        out.texture = sprite.sheetRef->image.get();
        out.source = frame->source();
        out.width = static_cast<float>(frame->w);
        out.height = static_cast<float>(frame->h);
        if (sprite.hasRegPoint) {
            out.regX = sprite.regX;
            out.regY = sprite.regY;
        } else {
            out.regX = static_cast<float>(frame->regx);
            out.regY = static_cast<float>(frame->regy);
            // Mirrors the frame's own point, so that it stays on the same spot of the picture:
            // regx 10 in a frame 40 wide becomes 30. A point set on the sprite itself is used as
            // it is.
            if ((flips & kFlipHorizontal) != 0) out.regX = out.width - out.regX;
            if ((flips & kFlipVertical) != 0) out.regY = out.height - out.regY;
        }
    } else {
        if (!sprite.image) return false;
        out.texture = sprite.image.get();
        out.width = static_cast<float>(sprite.image->width);
        out.height = static_cast<float>(sprite.image->height);
        out.source = {0, 0, out.width, out.height};
        out.regX = sprite.hasRegPoint ? sprite.regX : out.width * 0.5F;
        out.regY = sprite.hasRegPoint ? sprite.regY : out.height * 0.5F;
    }
    return out.width > 0 && out.height > 0;
}

SpriteDrawState VSprite::combineState(const SpriteDrawState& parentState) {
    if (matrixDirty) {
        // The scale multiplies the terms that feed each output axis, so it acts after the
        // rotation, along the parent's axes. The position is added last and is not scaled.
        localMatrix = rotation;
        localMatrix.at(0, 0) *= scaleX;
        localMatrix.at(1, 0) *= scaleX;
        localMatrix.at(0, 1) *= scaleY;
        localMatrix.at(1, 1) *= scaleY;
        localMatrix.at(2, 0) += x;
        localMatrix.at(2, 1) += y;
        matrixDirty = false;
    }
    SpriteDrawState own;
    own.matrix = localMatrix.multiply(parentState.matrix);
    own.alpha = alpha * parentState.alpha;
    // Exclusive or, so a flip on both parent and child cancels out.
    own.flips = ((vflip ? kFlipVertical : 0) | (hflip ? kFlipHorizontal : 0)) ^ (parentState.flips & 3);
    own.blend = blend != kNoBlend ? blend : parentState.blend;
    return own;
}

// Takes the sprite's combined state, not its parent's. All four corners are transformed, as any of
// them may end up outermost: a 40 by 20 image turned by 90 degrees gives a box 20 wide and 40
// high.
gfx::RectF VSprite::localBounds(const SpriteDrawState& ownState) {
    ImageRect shown;
    if (!imageRectOf(*this, ownState.flips, shown)) return {};
    const gfx::PointF corners[] = {{-shown.regX, -shown.regY},
                                   {shown.width - shown.regX, -shown.regY},
                                   {shown.width - shown.regX, shown.height - shown.regY},
                                   {-shown.regX, shown.height - shown.regY}};
    gfx::PointF low = ownState.matrix.apply(corners[0]);
    gfx::PointF high = low;
    for (const gfx::PointF corner : corners) {
        const gfx::PointF p = ownState.matrix.apply(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

gfx::RectF VSprite::bounds(const SpriteDrawState& parentState, int depth) {
    const SpriteDrawState own = combineState(parentState);
    gfx::RectF box = selfDrawn ? localBounds(own) : gfx::RectF{};
    if (depth == 0) return box;
    for (const auto& child : children) {
        if (child->visible) box = joinBounds(box, child->bounds(own, sdk::childDepth(depth)));
    }
    return box;
}

bool VSprite::hitTestSelf(PointI point, const SpriteDrawState& ownState, int threshold) {
    const gfx::RectF box = localBounds(ownState);
    if (box.empty() || !insideBox(point, box)) return false;
    if (threshold < 0) return true;

    ImageRect shown;
    // The result needs no check: without a picture localBounds gives a box of no size, which has
    // been rejected above, so shown.texture is set here.
    imageRectOf(*this, ownState.flips, shown);
    gfx::TextureCache* cache = context.windows.textures;
    const gfx::ImageData* mask = cache ? cache->alphaMask(*shown.texture) : nullptr;
    if (!mask || mask->pixelCount() == 0) return true;

    const auto& m = ownState.matrix;
    const double det = double{m.at(0, 0)} * m.at(1, 1) - double{m.at(0, 1)} * m.at(1, 0);
    if (std::abs(det) < kSingular) return false;
    // Applies the inverse matrix to the middle of the screen pixel. Adding the registration point
    // then makes the position relative to the picture's top left corner.
    const double px = point.x + kPixelCentre - m.at(2, 0);
    const double py = point.y + kPixelCentre - m.at(2, 1);
    const double lx = (px * m.at(1, 1) - py * m.at(1, 0)) / det + shown.regX;
    const double ly = (py * m.at(0, 0) - px * m.at(0, 1)) / det + shown.regY;
    if (lx < 0 || ly < 0 || lx >= shown.width || ly >= shown.height) return false;
    const double ux = (ownState.flips & kFlipHorizontal) != 0 ? shown.width - lx : lx;
    const double uy = (ownState.flips & kFlipVertical) != 0 ? shown.height - ly : ly;

    const int textureWidth = shown.texture->width;
    const int textureHeight = shown.texture->height;
    // The mask may differ in size from the texture. With a mask 64 wide for a texture 128 wide,
    // position 50.5 falls in column 25.
    const double sx = textureWidth < 1 ? 1.0 : static_cast<double>(mask->width) / textureWidth;
    const double sy = textureHeight < 1 ? 1.0 : static_cast<double>(mask->height) / textureHeight;
    const auto column = saturate<long long>(std::floor((shown.source.x + ux) * sx));
    const auto row = saturate<long long>(std::floor((shown.source.y + uy) * sy));
    int value = 0;
    if (column >= 0 && row >= 0 && column < mask->width && row < mask->height) {
        value = static_cast<unsigned char>(mask->pixels[static_cast<std::size_t>(row * mask->width + column)]);
    }
    // There is half a step of slack: 255 at alpha 0.5 and full tint gives 127.5, which passes a
    // threshold of 128. A position outside the mask counts as 0.
    return static_cast<float>(value) * ownState.alpha * tint.a >= static_cast<float>(threshold) - 0.5F;
}

bool VSprite::hitTest(PointI point, const SpriteDrawState& parentState, int threshold, int depth) {
    if (!visible || !(mouse || leaf)) return false;
    const SpriteDrawState own = combineState(parentState);
    if (selfDrawn && hitTestSelf(point, own, threshold)) return true;
    if (depth == 0) return false;
    // bounds combines the sprite's own transform itself, so it gets the parent's state; passing
    // own would apply the transform twice.
    if (!insideBox(point, bounds(parentState, depth))) return false;
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->hitTest(point, own, threshold, sdk::childDepth(depth))) return true;
    }
    return false;
}

std::shared_ptr<VSprite> VSprite::findAt(PointI point, const SpriteDrawState& parentState, int threshold) {
    const std::shared_ptr<VSprite> self = shared_from_this();
    const SpriteDrawState own = combineState(parentState);
    const std::vector<std::shared_ptr<VSprite>> held = children;

    std::shared_ptr<VSprite> hit;
    bool fromChild = false;
    // Relies on children being ordered by layer, negative ones first. From the end, those at layer
    // 0 or above are asked first, then the sprite's own picture, and the same iterator then
    // carries on through the rest.
    auto child = held.rbegin();
    for (; child != held.rend() && (*child)->layer >= 0; ++child) {
        if (!(*child)->visible) continue;
        if ((hit = (*child)->findAt(point, own, threshold))) break;
    }
    if (hit) {
        fromChild = true;
    } else if (selfDrawn && hitTest(point, parentState, threshold, 0)) {
        return self;
    } else {
        for (; child != held.rend(); ++child) {
            if (!(*child)->visible) continue;
            if ((hit = (*child)->findAt(point, own, threshold))) {
                fromChild = true;
                break;
            }
        }
    }
    if (!fromChild) return nullptr;
    if (scene) {
        scene->traceName = name;
        scene->traceSet = true;
    }
    // A leaf does not take the hit itself: its parent is returned in its place.
    return hit->leaf ? self : hit;
}

}  // namespace kestrel::games::zephyr
